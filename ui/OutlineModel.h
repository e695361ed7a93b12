// The outline that the window's tree view shows: items held in the model itself, not linked to the
// trie, so that the trie can go while the outline stays.
#pragma once

#include <QAbstractItemModel>
#include <QString>

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

class TTrietree;

class TOutlineModel : public QAbstractItemModel {
    Q_OBJECT

public:
    struct Item {
        QString Text;
        Item *Parent = nullptr;
        int Row = 0;
        std::vector<Item *> Children;
        char Key = 0;           // the letter or "." the item was made with; editing Text keeps it
        std::int64_t Count = 0; // of a ".": how often its word occurs
        std::int64_t Words = 0; // counted words below the item, a "." counting as its own
        bool Marked = false;
    };

    explicit TOutlineModel(QObject *parent = nullptr);

    // Between BeginFill and EndFill items are added without telling the views item by item.
    void BeginFill();
    void EndFill();
    bool Filling() const { return InFill; }
    void Clear();
    // Adds Text as the first or the last child of Parent (none: the top level).
    Item *Add(Item *Parent, bool First, const QString &Text);
    // Copies the counts of the words from the trie the outline was made of, for the tooltips and
    // the mark; no link to the trie is kept.
    void TakeCounts(const TTrietree &Trie);

    // Marks the items of Word, from its first letter down to its ".", when the outline holds Word
    // with that count, and returns its "."; otherwise removes the mark and returns an invalid index.
    // Costs the length of the word, whatever the size of the outline.
    QModelIndex MarkWord(std::string_view Word, std::int64_t Count);
    void Unmark();

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    Item *ItemOf(const QModelIndex &index) const;
    QModelIndex IndexOf(Item &item) const;
    QString ToolTip(const Item &item) const;
    void SetMarked(Item &item, bool marked);

    Item Top;                 // stands for the top level; never shown
    std::deque<Item> Storage; // a deque keeps every item at its address, which the indexes carry
    std::vector<Item *> MarkedPath; // first letter to "."
    bool InFill = false;
};
