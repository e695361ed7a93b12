/*
 * Keeps the outline in one vector of items linked by index, with item 0 as the top level, so the
 * links survive when the vector grows. Both ways of adding append the item and then relink its
 * parent's children. The texts come from a walk over these links, so they follow outline order and
 * not the order of adding.
 */
#include "tests/support/MemoryOutline.h"

TMemoryOutline::TMemoryOutline()
{
    ClearItems();
}

void TMemoryOutline::ClearItems()
{
    Items.assign(1, Item{});
    Expanded = false;
}

std::size_t TMemoryOutline::NewItem(std::string_view Text, std::int64_t Count)
{
    Items.push_back(Item{std::string(Text), Count});
    Expanded = false;
    return Items.size() - 1;
}

TTreeNode TMemoryOutline::AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    const std::size_t index = NewItem(Text, Count);
    // Taken after NewItem, whose push_back may move the items and would leave an earlier reference
    // dangling.
    Item &parent = Items[static_cast<std::size_t>(Parent)];
    if (parent.LastChild == NoIndex)
        parent.FirstChild = index;
    else
        Items[parent.LastChild].NextSibling = index;
    parent.LastChild = index;
    return TTreeNode{index};
}

TTreeNode TMemoryOutline::AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    const std::size_t index = NewItem(Text, Count);
    Item &parent = Items[static_cast<std::size_t>(Parent)];
    Items[index].NextSibling = parent.FirstChild;
    parent.FirstChild = index;
    // The only child is the last one too: otherwise the next AddChild would take the parent for
    // empty and lose this item.
    if (parent.LastChild == NoIndex)
        parent.LastChild = index;
    return TTreeNode{index};
}

void TMemoryOutline::FullExpand()
{
    Expanded = true;
}

std::string TMemoryOutline::Text() const
{
    std::string text;
    ForEachItem([&text](std::size_t depth, std::string_view itemText) {
        text.append(2 * depth, ' ');
        text.append(itemText);
        text.push_back('\n');
    });
    return text;
}

std::string TMemoryOutline::TextWithCounts() const
{
    std::string text;
    ForEachItemData([&text](std::size_t depth, const Item &item) {
        text.append(2 * depth, ' ');
        text.append(item.Text);
        text += ' ' + std::to_string(item.Count) + '\n';
    });
    return text;
}
