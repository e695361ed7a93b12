// A multi-line text edit that, like the memo the window was designed for, hands every character a
// keystroke is about to type to OnKeyPress first; the handler may replace it by 0 to drop it.
#pragma once

#include <QPlainTextEdit>

#include <optional>

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr);

    // The character code a keystroke types: Ctrl with a letter gives 1..26, Backspace 8, Enter 13,
    // Escape 27. None for keys that type nothing (arrows, Delete, Tab, ...).
    static std::optional<char> KeyChar(const QKeyEvent &Event);

signals:
    void OnKeyPress(char &Key);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
};
