#include "UNode.h"

#include <string>
#include <vector>

void TNodeDelete::operator()(TNode *Node) const
{
    if (Node->Pooled)
        Node->~TNode();
    else
        delete Node;
}

TNode::~TNode()
{
    Clear();
}

bool TNode::HasChildren() const
{
    for (const auto &child : Child)
        if (child)
            return true;
    return false;
}

// Post-order without recursion, so that a word of millions of letters cannot exhaust the stack:
// each subtree is taken apart depth first, children in letter order, before its node is freed.
void TNode::Clear()
{
    Count = 0;
    if (!HasChildren())
        return;
    struct Frame {
        TNodePtr Owned; // empty for this node, which stays
        TNode *Node;
        int Next;
    };
    std::vector<Frame> stack;
    stack.push_back({nullptr, this, 0});
    while (!stack.empty()) {
        Frame &top = stack.back();
        while (top.Next < LetterCount && !top.Node->Child[top.Next])
            ++top.Next;
        if (top.Next == LetterCount) {
            stack.pop_back(); // frees a node whose links are all none by now
            continue;
        }
        TNodePtr child = std::move(top.Node->Child[top.Next]);
        ++top.Next;
        child->Count = 0;
        TNode *raw = child.get();
        stack.push_back({std::move(child), raw, 0});
    }
}

TNode *TNode::GetChild(unsigned char Letter) const
{
    return IsLetter(Letter) ? Child[LetterIndex(Letter)].get() : nullptr;
}

void TNode::SetChild(unsigned char Letter, TNodePtr Node)
{
    if (!IsLetter(Letter))
        return;
    TNodePtr &link = Child[LetterIndex(Letter)];
    if (link == Node) {
        [[maybe_unused]] TNode *kept = Node.release(); // the link owns it already
        return;
    }
    link = std::move(Node); // the new node is linked before the old one is freed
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
    struct Frame {
        const TNode *Node;
        TTreeNode Item;
        int Next;
    };
    std::vector<Frame> stack;
    auto enter = [&](const TNode *node, TTreeNode item) {
        if (node->Count != 0)
            View.AddChildFirst(item, ".");
        stack.push_back({node, item, 0});
    };
    enter(this, ParentItem);
    while (!stack.empty()) {
        Frame &top = stack.back();
        while (top.Next < LetterCount && !top.Node->Child[top.Next])
            ++top.Next;
        if (top.Next == LetterCount) {
            stack.pop_back();
            continue;
        }
        const int letter = top.Next++;
        const char text = LetterAt(letter);
        const TTreeNode item = View.AddChild(top.Item, std::string_view(&text, 1));
        enter(top.Node->Child[letter].get(), item);
    }
}
