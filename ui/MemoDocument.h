// A text pane's document made away from the window's thread: cutting a text of millions of lines
// into the pane's blocks and giving each its layout takes seconds, which the window must not wait
// for. The pane then takes the finished document in one step.
#pragma once

#include "trie/TProgress.h"

#include <QFont>
#include <QString>
#include <QTextOption>

#include <memory>

class QPlainTextEdit;
class QTextDocument;
class QThread;

class TMemoDocument {
public:
    // Takes what a document of Memo's must share with Memo's own; on the window's thread.
    explicit TMemoDocument(const QPlainTextEdit &Memo);

    // On any thread: the document of Text, its lines broken where a paste breaks them (CR LF, CR,
    // LF, the paragraph separator), ready for the window's thread; none once Progress asked to stop.
    std::unique_ptr<QTextDocument> Make(const QString &Text, const TProgress &Progress) const;

private:
    QFont Font;
    QTextOption Option;
    qreal Margin;
    int CursorWidth;
    QThread *Window;
};

// Puts Document in Memo's place of its own, which goes, with the text cursor at Position. The pane
// tells of a change, as a replaced text does.
void TakeDocument(QPlainTextEdit &Memo, std::unique_ptr<QTextDocument> Document, int Position = 0);
