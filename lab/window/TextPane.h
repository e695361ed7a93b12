// The lab's text pane: a plain text edit that makes no edit past the caps a file is opened under
// (TextCaps), so that no paste, drop or key gives it a line that would hold the window at every
// keystroke, or more text than an open would take.
#pragma once

#include "TextCaps.h"

#include <QPlainTextEdit>
#include <QTextCursor>

class TTextPane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TTextPane(QWidget *Parent = nullptr);

signals:
    // An edit was refused, and the text is as it was: it would have passed Cap. Pasted tells a
    // paste or a drop from a key.
    void Refused(TextCaps::TPassed Cap, bool Pasted);

protected:
    // Every paste (keys, menu, middle button) inserts here.
    void insertFromMimeData(const QMimeData *Source) override;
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
