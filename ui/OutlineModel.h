// The outline that the window's tree view shows: items held in the model itself, not linked to the
// trie, so that the trie can go while the outline stays.
#pragma once

#include <QAbstractItemModel>
#include <QString>

#include <deque>
#include <vector>

class TOutlineModel : public QAbstractItemModel {
    Q_OBJECT

public:
    struct Item {
        QString Text;
        Item *Parent = nullptr;
        int Row = 0;
        std::vector<Item *> Children;
    };

    explicit TOutlineModel(QObject *parent = nullptr);

    // Between BeginFill and EndFill items are added without telling the views item by item.
    void BeginFill();
    void EndFill();
    bool Filling() const { return InFill; }
    void Clear();
    // Adds Text as the first or the last child of Parent (none: the top level).
    Item *Add(Item *Parent, bool First, const QString &Text);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    Item *ItemOf(const QModelIndex &index) const;

    Item Top;                 // stands for the top level; never shown
    std::deque<Item> Storage; // a deque keeps every item at its address, which the indexes carry
    bool InFill = false;
};
