#include "ui/MemoDocument.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>

#include <algorithm>

namespace {

// Characters inserted at a time, between two looks at the progress.
constexpr qsizetype Piece = qsizetype{1} << 16;

} // namespace

TMemoDocument::TMemoDocument(const QPlainTextEdit &Memo)
    : Font(Memo.document()->defaultFont()), Option(Memo.document()->defaultTextOption()),
      Margin(Memo.document()->documentMargin()), CursorWidth(Memo.cursorWidth()), Window(Memo.thread())
{
}

std::unique_ptr<QTextDocument> TMemoDocument::Make(const QString &Text, const TProgress &Progress) const
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false); // a new text starts with no history, as one set whole does
    document->setDefaultFont(Font);
    document->setDefaultTextOption(Option);
    document->setDocumentMargin(Margin);
    auto *layout = new QPlainTextDocumentLayout(document.get()); // owned by the document
    layout->setCursorWidth(CursorWidth);
    document->setDocumentLayout(layout);

    // Each character is counted twice: once inserted, once laid out.
    TProgressMeter meter(Progress, 2 * static_cast<std::uint64_t>(Text.size()));
    QTextCursor cursor(document.get());
    for (qsizetype at = 0; at < Text.size();) {
        qsizetype end = std::min(at + Piece, Text.size());
        if (end < Text.size() && Text[end - 1] == '\r' && Text[end] == '\n')
            ++end; // a CR LF is one break
        cursor.insertText(Text.mid(at, end - at));
        at = end;
        if (!meter.Reached(static_cast<std::uint64_t>(at)))
            return nullptr;
    }
    // The pane makes a layout for every block when it takes a document; made here, they only have
    // to be cleared on the window's thread.
    std::uint64_t laidOut = static_cast<std::uint64_t>(Text.size());
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        block.layout();
        laidOut += static_cast<std::uint64_t>(block.length());
        if (!meter.Reached(laidOut))
            return nullptr;
    }
    if (!meter.Finished())
        return nullptr;
    document->setUndoRedoEnabled(true);
    document->moveToThread(Window);
    return document;
}

void TakeDocument(QPlainTextEdit &Memo, std::unique_ptr<QTextDocument> Document, int Position)
{
    // The pane's text control deletes the document it is the parent of once another replaces it.
    Document->setParent(Memo.document()->parent());
    QTextDocument *document = Document.release();
    Memo.setDocument(document);
    QTextCursor cursor(document);
    cursor.setPosition(std::clamp(Position, 0, document->characterCount() - 1));
    Memo.setTextCursor(cursor);
}
