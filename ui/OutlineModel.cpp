#include "OutlineModel.h"

TOutlineModel::TOutlineModel(QObject *parent) : QAbstractItemModel(parent) {}

void TOutlineModel::BeginFill()
{
    if (InFill)
        return;
    beginResetModel();
    InFill = true;
}

void TOutlineModel::EndFill()
{
    if (!InFill)
        return;
    InFill = false;
    endResetModel();
}

void TOutlineModel::Clear()
{
    const bool wasFilling = InFill;
    BeginFill();
    Top.Children.clear();
    Storage.clear();
    if (!wasFilling)
        EndFill();
}

TOutlineModel::Item *TOutlineModel::Add(Item *Parent, bool First, const QString &Text)
{
    Item &parent = Parent ? *Parent : Top;
    const int row = First ? 0 : static_cast<int>(parent.Children.size());
    const QModelIndex parentIndex = Parent ? createIndex(Parent->Row, 0, Parent) : QModelIndex();
    if (!InFill)
        beginInsertRows(parentIndex, row, row);
    Item &item = Storage.emplace_back(Item{Text, Parent, row, {}});
    parent.Children.insert(parent.Children.begin() + row, &item);
    for (std::size_t i = static_cast<std::size_t>(row) + 1; i < parent.Children.size(); ++i)
        parent.Children[i]->Row = static_cast<int>(i);
    if (!InFill)
        endInsertRows();
    return &item;
}

TOutlineModel::Item *TOutlineModel::ItemOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Item *>(index.internalPointer()) : const_cast<Item *>(&Top);
}

QModelIndex TOutlineModel::index(int row, int column, const QModelIndex &parent) const
{
    const Item *item = ItemOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(item->Children.size()))
        return {};
    return createIndex(row, 0, item->Children[static_cast<std::size_t>(row)]);
}

QModelIndex TOutlineModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    Item *parent = ItemOf(child)->Parent;
    return parent ? createIndex(parent->Row, 0, parent) : QModelIndex();
}

int TOutlineModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(ItemOf(parent)->Children.size());
}

int TOutlineModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TOutlineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return ItemOf(index)->Text;
}

bool TOutlineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    ItemOf(index)->Text = value.toString(); // changes what is shown, never the trie
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TOutlineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
