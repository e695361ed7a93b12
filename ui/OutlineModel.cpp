/*
 * Keeps the outline as a tree of items and serves it to Qt's views, together with tooltips and a
 * highlighted word. Add builds the tree, and TakeCounts then copies the figures from the trie,
 * which the tooltips show and MarkWord compares. Each model index carries the address of its item,
 * so items are created in a container that never moves them and are released together by Clear. A
 * fill is bracketed as one model reset; outside a fill every insertion is announced by itself.
 */
#include "OutlineModel.h"

#include "Letters.h"
#include "Texts.h"
#include "UTrie.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr char WordEnd = '.';

// A tooltip shows this many letters of a longer prefix, the middle left out: a line's word can be
// thousands of letters long.
constexpr qsizetype TipLetters = 64;

char KeyOf(const QString &text)
{
    // A text of any other length gets the key '\0', as does a character outside Latin-1.
    return text.size() == 1 ? text.front().toLatin1() : '\0';
}

// The child made with Key: "." comes first, the letters follow in order, so at most 27 are looked at.
TOutlineModel::Item *ChildWithKey(const TOutlineModel::Item &parent, char key)
{
    const auto found = std::find_if(parent.Children.begin(), parent.Children.end(),
                                    [key](const TOutlineModel::Item *child) { return child->Key == key; });
    return found == parent.Children.end() ? nullptr : *found;
}

// The letters from the top level down to Item (none: the top level itself), Item's own included.
QString Spelled(const TOutlineModel::Item *item)
{
    std::string letters;
    // Parent pointers lead upwards, so the letters arrive last to first and are reversed
    // afterwards.
    for (; item; item = item->Parent)
        letters.push_back(item->Key);
    std::reverse(letters.begin(), letters.end());
    QString spelled = QString::fromLatin1(letters);
    // A prefix of 100 letters becomes its first 32, an ellipsis and its last 32. One of 64 is
    // shown whole.
    if (spelled.size() > TipLetters)
        spelled = spelled.first(TipLetters / 2) + QChar(0x2026) + spelled.last(TipLetters / 2);
    return spelled;
}

} // namespace

TOutlineModel::TOutlineModel(QObject *parent) : QAbstractItemModel(parent) {}

void TOutlineModel::BeginFill()
{
    // A second call within a fill does nothing, so the views see one matching pair of reset
    // signals.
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
    // A caller that has already begun a fill keeps it open; otherwise the clearing is a complete
    // reset of its own.
    const bool wasFilling = InFill;
    BeginFill();
    // The path and the child lists point into Storage, so they are emptied before the items are
    // destroyed.
    MarkedPath.clear();
    Top.Children.clear();
    Storage.clear();
    if (!wasFilling)
        EndFill();
}

TOutlineModel::Item *TOutlineModel::Add(Item *Parent, bool First, const QString &Text)
{
    Item &parent = Parent ? *Parent : Top;
    const int row = First ? 0 : static_cast<int>(parent.Children.size());
    // Items on the top level have a null Parent rather than the address of Top, and an invalid
    // index stands for that level.
    const QModelIndex parentIndex = Parent ? IndexOf(*Parent) : QModelIndex();
    // Qt requires this announcement before the child list changes and the matching one after it.
    if (!InFill)
        beginInsertRows(parentIndex, row, row);
    Item &item = Storage.emplace_back();
    item.Text = Text;
    item.Parent = Parent;
    item.Row = row;
    item.Key = KeyOf(Text);
    parent.Children.insert(parent.Children.begin() + row, &item);
    // Inserting in front shifts every later sibling, and IndexOf takes the row from the item, so
    // the numbers must follow. For a child added last the loop has nothing to do.
    for (std::size_t i = static_cast<std::size_t>(row) + 1; i < parent.Children.size(); ++i)
        parent.Children[i]->Row = static_cast<int>(i);
    if (!InFill)
        endInsertRows();
    return &item;
}

void TOutlineModel::TakeCounts(const TTrietree &Trie)
{
    // The outline and the trie walked side by side; a stack, not recursion, for words of any length.
    std::vector<std::pair<const Item *, const TNode *>> stack;
    // A trie without a top node leaves the counts of the "." items as they are; the word totals
    // are still computed below.
    if (Trie.Top())
        stack.emplace_back(&Top, Trie.Top());
    while (!stack.empty()) {
        const auto [item, node] = stack.back();
        stack.pop_back();
        for (Item *child : item->Children) {
            // A "." has no node of its own: its count is that of the node its parent stands for.
            // On the top level that is the root, which holds the count of the empty word.
            if (child->Key == WordEnd)
                child->Count = static_cast<std::int64_t>(node->Count);
            else if (const TNode *next = node->GetChild(static_cast<unsigned char>(child->Key)))
                stack.emplace_back(child, next);
        }
    }
    // Items are stored parents first, so from the back every item is complete before its parent.
    for (Item &item : Storage)
        item.Words = item.Key == WordEnd ? 1 : 0;
    // For the words "a" and "ab" the items are a, its ".", b and its ".". From the back, b gets 1,
    // then a gets 1 from b and 1 from its own ".", 2 in all.
    for (auto item = Storage.rbegin(); item != Storage.rend(); ++item)
        if (item->Parent)
            item->Parent->Words += item->Words;
}

QModelIndex TOutlineModel::MarkWord(std::string_view Word, std::int64_t Count)
{
    std::vector<Item *> path;
    path.reserve(Word.size() + 1);
    Item *item = &Top;
    for (const char letter : Word) {
        // A byte that is not a letter ends the search at once, as does a letter without an item,
        // and an earlier mark is then removed.
        item = IsLetter(static_cast<unsigned char>(letter)) ? ChildWithKey(*item, letter) : nullptr;
        if (!item) {
            Unmark();
            return {};
        }
        path.push_back(item);
    }
    Item *end = ChildWithKey(*item, WordEnd);
    // A different count means that the outline does not describe this word as the caller knows it,
    // so it is not marked. TakeCounts must have run before, since counts start at 0.
    if (!end || end->Count != Count) {
        Unmark();
        return {};
    }
    path.push_back(end);
    // Marking the same word again leaves the items alone and spares the views the change signals.
    if (path != MarkedPath) {
        Unmark();
        MarkedPath = std::move(path);
        for (Item *marked : MarkedPath)
            SetMarked(*marked, true);
    }
    return IndexOf(*end);
}

void TOutlineModel::Unmark()
{
    // SetMarked needs each item alive, so this must run before Storage is emptied, not after.
    for (Item *marked : MarkedPath)
        SetMarked(*marked, false);
    MarkedPath.clear();
}

void TOutlineModel::SetMarked(Item &item, bool marked)
{
    item.Marked = marked;
    const QModelIndex index = IndexOf(item);
    emit dataChanged(index, index, {Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole});
}

TOutlineModel::Item *TOutlineModel::ItemOf(const QModelIndex &index) const
{
    // Qt uses an invalid index for the invisible root, so it maps to Top, whose children are the
    // top level.
    return index.isValid() ? static_cast<Item *>(index.internalPointer()) : const_cast<Item *>(&Top);
}

QModelIndex TOutlineModel::IndexOf(Item &item) const
{
    // The row is read from the item and the item's address is stored in the index, which lets
    // parent() and data() work without a search.
    return createIndex(item.Row, 0, &item);
}

QModelIndex TOutlineModel::index(int row, int column, const QModelIndex &parent) const
{
    const Item *item = ItemOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(item->Children.size()))
        return {};
    return IndexOf(*item->Children[static_cast<std::size_t>(row)]);
}

QModelIndex TOutlineModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    Item *parent = ItemOf(child)->Parent;
    return parent ? IndexOf(*parent) : QModelIndex();
}

int TOutlineModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention for trees, just the first column has children.
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(ItemOf(parent)->Children.size());
}

int TOutlineModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QString TOutlineModel::ToolTip(const Item &item) const
{
    if (item.Key != WordEnd)
        return Texts::PrefixTip(Spelled(&item), item.Words);
    // The word is spelled from the parent, so that the "." itself is left out. A "." on the top
    // level has no parent, spells nothing and gets the text for the empty word.
    const QString word = Spelled(item.Parent);
    return Texts::WordTip(word.isEmpty() ? Texts::EmptyWord() : word, item.Count);
}

QVariant TOutlineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Item &item = *ItemOf(index);
    // Text and tooltip are answered for every item; the roles after this switch concern marked
    // items alone.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return item.Text;
    case Qt::ToolTipRole: return ToolTip(item);
    default: break;
    }
    if (!item.Marked)
        return {};
    // The palette's active colours, so that the mark shows whichever pane has the focus.
    const QPalette palette = QGuiApplication::palette();
    switch (role) {
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::BackgroundRole: return QBrush(palette.color(QPalette::Active, QPalette::Highlight));
    case Qt::ForegroundRole: return QBrush(palette.color(QPalette::Active, QPalette::HighlightedText));
    default: return {};
    }
}

bool TOutlineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Just the shown text can be edited. Key stays as it was, so MarkWord and the tooltips still
    // go by the original letter.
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
