// Shows a trie's outline in the window's tree view through the four operations the trie uses.
// The view hears of the items once, when they are all in; if filling stops half way, the items
// added until then are shown when this goes, not expanded.
#pragma once

#include "OutlineModel.h"
#include "TTreeView.h"

#include <QString>

#include <array>

class QTreeView;

class TTreeViewOutline : public TTreeView {
public:
    TTreeViewOutline(QTreeView &View, TOutlineModel &Model);
    ~TTreeViewOutline() override;
    TTreeViewOutline(const TTreeViewOutline &) = delete;
    TTreeViewOutline &operator=(const TTreeViewOutline &) = delete;

    void ClearItems() override;
    TTreeNode AddChild(TTreeNode Parent, std::string_view Text) override;
    TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text) override;
    void FullExpand() override;

private:
    TTreeNode Add(TTreeNode Parent, bool First, std::string_view Text);
    QString TextOf(std::string_view Text) const;

    QTreeView &View;
    TOutlineModel &Model;
    std::array<QString, 256> OneByteTexts; // shared by every item of one letter
};
