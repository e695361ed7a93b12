// A multi-line text edit that hands every character a keystroke is about to type to OnKeyPress
// first, as its 8-bit code; the handler may replace it by 0 to drop it, or by another to type that.
// Keys and pastes obey the capacity that an open does, and a paste, like an open, is taken up to
// its first zero byte.
#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstddef>
#include <optional>
#include <string_view>

// How much text a pane takes: characters, a line break counted as one (HeldSize), so that every
// file up to the size opens; lines without their breaks.
struct TMemoCapacity {
    // The whole text: as much as the window opens and builds within a few seconds (bench/RESULTS.md).
    std::size_t Text = std::size_t{32} << 20;
    // The longest line: the pane lays a line out whole on every step, and a line with no break
    // opportunity in time that grows with the square of its length: the longest whose slowest
    // step stays within the window's half second (bench-memo, figures in bench/README.md).
    std::size_t Line = std::size_t{32} << 10;

    // Whether Bytes, whose lines break at CR LF, are within the capacity.
    bool Takes(std::string_view Bytes) const;
};

class TProgressSteps;

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr, TMemoCapacity Capacity = {});

    const TMemoCapacity &Capacity() const { return Caps; }
    // For the window that holds the pane, once, before any text: a form builds its panes with
    // the default capacity.
    void SetCapacity(TMemoCapacity Capacity) { Caps = Capacity; }
    // Where a paste of many lines runs as a long step of the window's, its progress shown; without
    // it every paste goes into the pane at once.
    void SetLongSteps(TProgressSteps &Steps) { LongSteps = &Steps; }

    // What the pane raises when it refuses a text as too large for it.
    static constexpr const char *CapacityError = "Text exceeds memo capacity";

    // Whether the pane can take Text, whose lines break at CR LF.
    bool Takes(std::string_view Text) const { return Caps.Takes(Text); }

    // The character code a keystroke types: Ctrl with a letter gives 1..26, Backspace 8, Enter 13,
    // Escape 27. None for keys that type nothing (arrows, Delete, Tab, ...).
    static std::optional<char> KeyChar(const QKeyEvent &Event);

signals:
    void OnKeyPress(char &Key);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    // Every paste (keys, context menu, middle button, drop) inserts here. A paste or a key that
    // would make the pane hold more than it takes from a file is refused in the error box, and the
    // pane stays as it was. A paste with a zero byte is taken up to it, with the message of an open.
    void insertFromMimeData(const QMimeData *Source) override;
    // Every copy, cut and drag takes its text from here: the plain text alone (PlainCopy).
    QMimeData *createMimeDataFromSelection() const override;
    // A character composed by a dead key, a compose sequence or an input method comes here rather
    // than as a key: each goes to OnKeyPress and under the caps as a typed one does.
    void inputMethodEvent(QInputMethodEvent *Event) override;
    // A drop is checked whole before Qt takes a moved text away: refused afterwards, it would be lost.
    void dropEvent(QDropEvent *Event) override;
    // Cut and Delete are greyed where taking the selection away would join lines past the caps.
    void contextMenuEvent(QContextMenuEvent *Event) override;

private:
    void HandleKey(QKeyEvent &Event);
    // Whether the pane can take Text in place of Range.
    bool TakesReplacing(const QTextCursor &Range, const QString &Text) const;
    // Raises the capacity error when Text in place of the selection (with none, of the break that
    // Reach moves over from the cursor) would make the pane hold more than it takes.
    void CheckEdit(const QString &Text, QTextCursor::MoveOperation Reach) const;
    // Whether the pane can take Text moved from Range to the place Target.
    bool TakesMove(const QTextCursor &Range, int Target, const QString &Text) const;
    // Puts Text, which makes Inserted characters of the pane, in place of the selection through a
    // document made apart, as a long step; false when cancelled, the pane as it was.
    bool PasteApart(const QString &Text, qsizetype Inserted);

    TMemoCapacity Caps;
    TProgressSteps *LongSteps = nullptr;
    bool Dropping = false; // a drop, checked whole, inserts its text
};
