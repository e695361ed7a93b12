// An outline held in memory: the tree view that tests, fuzzers and benchmarks show a trie in.
#pragma once

#include "trie/TTreeView.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMemoryOutline : public TTreeView {
public:
    TMemoryOutline();

    void ClearItems() override;
    TTreeNode AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count) override;
    TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count) override;
    void FullExpand() override;

    std::size_t ItemCount() const { return Items.size() - 1; }
    bool AllExpanded() const { return Expanded; }

    // Visits every item in outline order with its depth (0 for the top level) and text, without recursion.
    template <typename Visit> void ForEachItem(Visit &&visit) const;
    // One item a line, two spaces of indent per level, each line ended by LF.
    std::string Text() const;
    // The same, each item followed by a space and the count it was added with.
    std::string TextWithCounts() const;

private:
    static constexpr std::size_t NoIndex = 0; // index 0 is the top level itself

    struct Item {
        std::string Text;
        std::int64_t Count = 0;
        std::size_t FirstChild = NoIndex;
        std::size_t LastChild = NoIndex;
        std::size_t NextSibling = NoIndex;
    };

    std::size_t NewItem(std::string_view Text, std::int64_t Count);
    template <typename Visit> void ForEachItemData(Visit &&visit) const;

    std::vector<Item> Items;
    bool Expanded = false;
};

template <typename Visit> void TMemoryOutline::ForEachItem(Visit &&visit) const
{
    ForEachItemData([&visit](std::size_t depth, const Item &item) { visit(depth, std::string_view(item.Text)); });
}

template <typename Visit> void TMemoryOutline::ForEachItemData(Visit &&visit) const
{
    std::vector<std::size_t> path; // the next item to visit at each level
    path.push_back(Items[NoIndex].FirstChild);
    while (!path.empty()) {
        const std::size_t index = path.back();
        if (index == NoIndex) {
            path.pop_back();
            continue;
        }
        const Item &item = Items[index];
        visit(path.size() - 1, item);
        path.back() = item.NextSibling;
        path.push_back(item.FirstChild);
    }
}
