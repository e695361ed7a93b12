// A multi-line text edit that hands every character a keystroke is about to type to OnKeyPress
// first, as its 8-bit code; the handler may replace it by 0 to drop it, or by another to type that.
#pragma once

#include <QPlainTextEdit>

#include <cstddef>
#include <optional>
#include <string_view>

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr);

    // The largest text, in bytes with CR LF breaks, that the pane takes from a file: 32 MiB of
    // prose loads in about 2 s and builds in 1 s.
    static constexpr std::size_t DefaultCapacity = std::size_t{32} << 20;
    // The longest line it takes: the pane lays a line out whole on every keystroke, which takes
    // about a quarter of a second for 1 MiB and grows with the length.
    static constexpr std::size_t DefaultLineCapacity = std::size_t{1} << 20;
    std::size_t Capacity = DefaultCapacity;
    std::size_t LineCapacity = DefaultLineCapacity;

    // Whether the pane can take Text, whose lines break at CR LF.
    bool Takes(std::string_view Text) const;

    // The character code a keystroke types: Ctrl with a letter gives 1..26, Backspace 8, Enter 13,
    // Escape 27. None for keys that type nothing (arrows, Delete, Tab, ...).
    static std::optional<char> KeyChar(const QKeyEvent &Event);

signals:
    void OnKeyPress(char &Key);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
};
