#include "TMemo.h"

#include "Cp1251.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// The code that Ctrl with a key types: 1..26 for the letters, 27..31 for [ \ ] ^ _, 127 for Backspace
// and LF for Enter; with any other key it types none.
std::optional<char> ControlChar(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char>(key - Qt::Key_A + 1);
    switch (key) {
    case Qt::Key_BracketLeft: return '\x1B';
    case Qt::Key_Backslash: return '\x1C';
    case Qt::Key_BracketRight: return '\x1D';
    case Qt::Key_AsciiCircum: return '\x1E';
    case Qt::Key_Underscore: return '\x1F';
    case Qt::Key_Backspace: return '\x7F';
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\n';
    default: return std::nullopt;
    }
}

bool TypesText(int key)
{
    return key < Qt::Key_Escape; // Qt numbers every key that is not a character from there on
}

} // namespace

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent) {}

bool TMemo::Takes(std::string_view Text) const
{
    if (Text.size() > Capacity)
        return false;
    for (std::size_t start = 0; start <= Text.size();) {
        const std::size_t end = std::min(Text.find("\r\n", start), Text.size());
        if (end - start > LineCapacity)
            return false;
        start = end + 2;
    }
    return true;
}

std::optional<char> TMemo::KeyChar(const QKeyEvent &Event)
{
    const int key = Event.key();
    const Qt::KeyboardModifiers modifiers = Event.modifiers();
    if (modifiers & Qt::ControlModifier)
        return ControlChar(key);
    switch (key) {
    case Qt::Key_Backspace: return '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Escape: return '\x1B';
    default: break;
    }
    if (!TypesText(key) || Event.text().isEmpty())
        return std::nullopt;
    // Only the text knows the case that Caps Lock gives a letter.
    return static_cast<char>(Cp1251::ToByte(Event.text().front()));
}

void TMemo::keyPressEvent(QKeyEvent *Event)
{
    const int key = Event->key();
    const Qt::KeyboardModifiers modifiers = Event->modifiers();
    const bool command = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const std::optional<char> typed = KeyChar(*Event);
    if (!typed) {
        // Alt or Ctrl with a character key types nothing, and none of the edit's own bindings run.
        if (command && TypesText(key))
            return;
        QPlainTextEdit::keyPressEvent(Event);
        return;
    }
    if ((modifiers & (Qt::AltModifier | Qt::MetaModifier)) && !(modifiers & Qt::ControlModifier))
        return; // Alt combinations go to the menu, never into the text
    char code = *typed;
    emit OnKeyPress(code);
    if (code == 0)
        return;
    if (code == '\b' && (key != Qt::Key_Backspace || command)) {
        textCursor().deletePreviousChar(); // Ctrl+H stands for Backspace
        return;
    }
    if (code == *typed) {
        QPlainTextEdit::keyPressEvent(Event);
        return;
    }
    insertPlainText(QString(Cp1251::ToChar(static_cast<unsigned char>(code))));
}
