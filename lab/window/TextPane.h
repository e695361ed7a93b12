// The lab's text pane: a plain text edit that makes no edit past the caps a file is opened under
// (TextCaps), so that no paste, drop or key gives it a line that would hold the window at every
// keystroke, or more text than an open would take.
#pragma once

#include "lab/window/TextCaps.h"

#include <QPlainTextEdit>
#include <QTextCursor>

class TTextPane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TTextPane(QWidget *Parent = nullptr);

    // Scrolls the text at Range into view, where it is not, leaving the cursor where it is.
    void Reveal(const QTextCursor &Range);
    // Marks Length characters from Begin, the word a step is at, in view; none where Length is 0.
    void Mark(int Begin, int Length);

    // Text of many lines, broken as TextCaps::PaneBreaks breaks it, as the pane holds it quickly: a
    // block of the document about every BlockLetters characters, the other breaks line separators
    // within it, which show and edit as line breaks and which toPlainText gives back as LF. A document costs about a
    // microsecond a block to fill, to lay out and at each change of width, so that 3.75 million
    // short lines in as many blocks would hold the window for seconds each time. A text of fewer
    // than ManyLines lines keeps a block a line, as typed text has.
    static QString Blocked(const QString &Text);
    static constexpr qsizetype BlockLetters = 4096;
    static constexpr qsizetype ManyLines = 10000;

signals:
    // An edit was refused, and the text is as it was: it would have passed Cap. Pasted tells a
    // paste or a drop from a key.
    void Refused(TextCaps::TPassed Cap, bool Pasted);

protected:
    // Every paste (keys, menu, middle button) inserts here.
    void insertFromMimeData(const QMimeData *Source) override;
    // Every copy, cut and drag takes its text from here: the plain text alone (PlainCopy).
    QMimeData *createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;

private:
    // The cap that Text in place of Range would pass.
    TextCaps::TPassed PassedReplacing(const QTextCursor &Range, const QString &Text) const;
    // Whether Text may replace Range; if not, says so.
    bool Allows(const QTextCursor &Range, const QString &Text, bool Pasted);

    bool Dropping = false; // a drop, checked whole, inserts its text
};
