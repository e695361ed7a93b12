#include "TreeViewOutline.h"

#include "Cp1251.h"

#include <QTreeView>

TTreeViewOutline::TTreeViewOutline(QTreeView &View, TOutlineModel &Model) : View(View), Model(Model)
{
    for (std::size_t b = 0; b < OneByteTexts.size(); ++b)
        OneByteTexts[b] = QString(Cp1251::ToChar(static_cast<unsigned char>(b)));
}

TTreeViewOutline::~TTreeViewOutline()
{
    Model.EndFill();
}

void TTreeViewOutline::ClearItems()
{
    Model.BeginFill();
    Model.Clear();
}

QString TTreeViewOutline::TextOf(std::string_view Text) const
{
    if (Text.size() == 1)
        return OneByteTexts[static_cast<unsigned char>(Text.front())];
    return Cp1251::Decode(Text);
}

TTreeNode TTreeViewOutline::Add(TTreeNode Parent, bool First, std::string_view Text)
{
    Model.BeginFill();
    auto *parent = reinterpret_cast<TOutlineModel::Item *>(static_cast<std::size_t>(Parent));
    return TTreeNode{reinterpret_cast<std::size_t>(Model.Add(parent, First, TextOf(Text)))};
}

TTreeNode TTreeViewOutline::AddChild(TTreeNode Parent, std::string_view Text)
{
    return Add(Parent, false, Text);
}

TTreeNode TTreeViewOutline::AddChildFirst(TTreeNode Parent, std::string_view Text)
{
    return Add(Parent, true, Text);
}

void TTreeViewOutline::FullExpand()
{
    Model.EndFill();
    View.expandAll();
}
