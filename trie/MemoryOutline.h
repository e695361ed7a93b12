// An outline held in memory: the tree view that tests and the command-line tool show a trie in.
#pragma once

#include "TTreeView.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TMemoryOutline : public TTreeView {
public:
    TMemoryOutline();

    void ClearItems() override;
    TTreeNode AddChild(TTreeNode Parent, std::string_view Text) override;
    TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text) override;
    void FullExpand() override;

    std::size_t ItemCount() const { return Items.size() - 1; }
    bool AllExpanded() const { return Expanded; }

    // Visits every item in outline order with its depth (0 for the top level), without recursion.
    template <typename Visit> void ForEachItem(Visit &&visit) const;
    // One item a line, two spaces of indent per level, each line ended by LF.
    std::string Text() const;

private:
    static constexpr std::size_t NoIndex = 0; // index 0 is the top level itself

    struct Item {
        std::string Text;
        std::size_t FirstChild = NoIndex;
        std::size_t LastChild = NoIndex;
        std::size_t NextSibling = NoIndex;
    };

    std::size_t NewItem(std::string_view Text);

    std::vector<Item> Items;
    bool Expanded = false;
};

template <typename Visit> void TMemoryOutline::ForEachItem(Visit &&visit) const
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
        visit(path.size() - 1, std::string_view(item.Text));
        path.back() = item.NextSibling;
        path.push_back(item.FirstChild);
    }
}
