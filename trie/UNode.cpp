#include "UNode.h"

#include <string>
#include <vector>

void TNode::SetChild(unsigned char Letter, TNode *Node)
{
    if (IsLetter(Letter))
        Link[LetterIndex(Letter)] = Node ? static_cast<std::int32_t>(Node - this) : 0;
}

void TNode::ListWords(TStrings &Lines, const std::string &Prefix) const
{
    std::string word = Prefix;
    ForEachWord(word, [&Lines](const std::string &w, std::int64_t count) {
        if (!w.empty())
            Lines.push_back(w + '-' + std::to_string(count));
    });
}

void TNode::AddToTreeView(TTreeView &View, TTreeNode ParentItem) const
{
    std::vector<TTreeNode> items{ParentItem}; // the item of each node on the walk's path
    if (Count != 0)
        View.AddChildFirst(ParentItem, ".");
    WalkBelow(
        [&](const TNode &node, char letter) {
            const TTreeNode item = View.AddChild(items.back(), std::string_view(&letter, 1));
            if (node.Count != 0)
                View.AddChildFirst(item, ".");
            items.push_back(item);
        },
        [&items] { items.pop_back(); });
}
