// Marks in the outline the path of the word on the line where the user puts the result pane's text
// cursor, and scrolls the outline to that word's ".". A new list in the pane removes the mark.
#pragma once

#include <QObject>

class TListMemo;
class TOutlineView;

class TWordMark : public QObject {
public:
    TWordMark(TListMemo &Results, TOutlineView &View);

private:
    void MarkCursorLine();

    TListMemo &Results;
    TOutlineView &View;
};
