#include "ui/TMemo.h"

#include "text/Cp1251.h"
#include "text/TextFiles.h"
#include "ui/MemoDocument.h"
#include "ui/MessageBoxes.h"
#include "ui/ProgressSteps.h"
#include "ui/TApplication.h"
#include "ui/Texts.h"
#include "windows/PlainCopy.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <stdexcept>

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

// What ends a line of an inserted text in the pane: CR LF as one break, a lone CR or LF, or the
// separators Qt keeps between blocks.
bool EndsLine(QChar c)
{
    return c == '\r' || c == '\n' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

struct TInsertedLines {
    qsizetype First = 0;   // characters before the first break
    qsizetype Last = 0;    // after the last break
    qsizetype Longest = 0; // of the whole lines between
    qsizetype Breaks = 0;
    qsizetype Characters = 0; // in all lines, breaks not counted
};

TInsertedLines Lines(const QString &text)
{
    TInsertedLines lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!EndsLine(text[i]))
            continue;
        const qsizetype length = i - start;
        lines.Characters += length;
        if (lines.Breaks == 0)
            lines.First = length;
        else
            lines.Longest = std::max(lines.Longest, length);
        ++lines.Breaks;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.Last = text.size() - start;
    lines.Characters += lines.Last;
    return lines;
}

// The pane takes a text as far as its first zero byte, as an open does, so that what it saves
// opens again whole.
struct TTakenText {
    QString Text;
    bool Cut = false; // a zero byte ended it
};

TTakenText TakenText(const QMimeData &source)
{
    TTakenText taken{source.text()};
    if (const qsizetype zero = taken.Text.indexOf(QChar(0)); zero >= 0) {
        taken.Text.truncate(zero);
        taken.Cut = true;
    }
    return taken;
}

// Past this many line breaks a paste goes through a document made apart: Qt's own insertion costs
// a little for each line, and from about this many on it holds the window for a visible moment.
constexpr qsizetype ApartBreaks = 20000;

} // namespace

TMemo::TMemo(QWidget *parent, TMemoCapacity Capacity) : QPlainTextEdit(parent), Caps(Capacity) {}

bool TMemoCapacity::Takes(std::string_view Bytes) const
{
    if (HeldSize(Bytes) > Text)
        return false;
    for (std::size_t start = 0; start <= Bytes.size();) {
        const std::size_t end = std::min(Bytes.find("\r\n", start), Bytes.size());
        if (end - start > Line)
            return false;
        start = end + 2;
    }
    return true;
}

bool TMemo::TakesReplacing(const QTextCursor &Range, const QString &Text) const
{
    const QTextDocument &document = *this->document();
    const QTextBlock first = document.findBlock(Range.selectionStart());
    const QTextBlock last = document.findBlock(Range.selectionEnd());
    const qsizetype before = Range.selectionStart() - first.position();
    const qsizetype after = last.position() + last.length() - 1 - Range.selectionEnd();
    const TInsertedLines lines = Lines(Text);
    // A character a byte, and one for each break, as the document counts them.
    const qsizetype held = document.characterCount() - 1;
    const qsizetype size = held - (Range.selectionEnd() - Range.selectionStart()) + lines.Characters + lines.Breaks;
    const qsizetype longest = lines.Breaks == 0 ? before + Text.size() + after
                                                : std::max({before + lines.First, lines.Longest, lines.Last + after});
    return static_cast<std::size_t>(size) <= Caps.Text && static_cast<std::size_t>(longest) <= Caps.Line;
}

void TMemo::CheckEdit(const QString &Text, QTextCursor::MoveOperation Reach) const
{
    QTextCursor range = textCursor();
    if (!range.hasSelection()) {
        if (Reach == QTextCursor::PreviousCharacter && range.atBlockStart())
            range.movePosition(Reach, QTextCursor::KeepAnchor);
        else if (Reach == QTextCursor::NextCharacter && range.atBlockEnd())
            range.movePosition(Reach, QTextCursor::KeepAnchor);
    }
    // Only a deletion within a line can make no line and no text larger.
    const bool joins = range.document()->findBlock(range.selectionStart()) !=
                       range.document()->findBlock(range.selectionEnd());
    if ((joins || !Text.isEmpty()) && !TakesReplacing(range, Text))
        throw std::length_error(CapacityError);
}

void TMemo::insertFromMimeData(const QMimeData *Source)
{
    TApplication::Run([&] {
        if (!Source->hasText()) {
            QPlainTextEdit::insertFromMimeData(Source);
            return;
        }
        const auto [text, cut] = TakenText(*Source);
        if (!Dropping && !TakesReplacing(textCursor(), text))
            throw std::length_error(CapacityError);
        // Qt's own insertion costs microseconds a line, which millions of lines make seconds; a
        // drop is in the middle of Qt's own edit, which a new document would cut short.
        const TInsertedLines lines = Lines(text);
        if (LongSteps && !Dropping && lines.Breaks > ApartBreaks) {
            if (!PasteApart(text, lines.Characters + lines.Breaks))
                return; // cancelled: the pane as it was
        } else {
            QMimeData taken;
            taken.setText(text);
            QPlainTextEdit::insertFromMimeData(&taken);
        }
        if (cut)
            ShowMessage(Texts::TextCutAtZero());
    });
}

bool TMemo::PasteApart(const QString &Text, qsizetype Inserted)
{
    const QTextCursor range = textCursor();
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    const TMemoDocument shape(*this);
    std::unique_ptr<QTextDocument> pasted;
    if (!LongSteps->Run([&, held = document()->toRawText()](TProgressSteps::TReport &Report) {
            // The held text's breaks are paragraph separators, which the document takes as breaks.
            pasted = shape.Make(held.left(start) + Text + held.mid(end), Report.Step(Texts::Pasting()));
            return pasted != nullptr;
        }))
        return false;
    TakeDocument(*this, std::move(pasted), static_cast<int>(start + Inserted));
    return true;
}

bool TMemo::TakesMove(const QTextCursor &Range, int Target, const QString &Text) const
{
    const QTextDocument &document = *this->document();
    const int start = Range.selectionStart();
    const int end = Range.selectionEnd();
    // The lines from the first the move touches to the last, as they would read after it.
    const int from = document.findBlock(std::min(start, Target)).position();
    const QTextBlock last = document.findBlock(std::max(end, Target));
    QTextCursor touched = Range;
    touched.setPosition(from);
    touched.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    QString after = touched.selectedText();
    const int insertAt = Target >= end ? Target - (end - start) : std::min(Target, start);
    after.remove(start - from, end - start);
    after.insert(insertAt - from, Text);
    const TInsertedLines lines = Lines(after);
    const TInsertedLines moved = Lines(Text);
    const qsizetype size = document.characterCount() - 1 - (end - start) + moved.Characters + moved.Breaks;
    return static_cast<std::size_t>(size) <= Caps.Text &&
           static_cast<std::size_t>(std::max({lines.First, lines.Longest, lines.Last})) <= Caps.Line;
}

void TMemo::dropEvent(QDropEvent *Event)
{
    TApplication::Run([&] {
        const QMimeData &source = *Event->mimeData();
        if (!isReadOnly() && source.hasText()) {
            const QString text = TakenText(source).Text;
            const QTextCursor target = cursorForPosition(Event->position().toPoint());
            // Qt's own drags start from the viewport; a move takes the selection away first.
            const bool moved = Event->source() == viewport() && Event->dropAction() == Qt::MoveAction;
            if (moved ? !TakesMove(textCursor(), target.position(), text) : !TakesReplacing(target, text)) {
                Event->ignore();
                throw std::length_error(CapacityError);
            }
        }
        const QScopedValueRollback dropping(Dropping, true);
        QPlainTextEdit::dropEvent(Event);
    });
}

void TMemo::contextMenuEvent(QContextMenuEvent *Event)
{
    TApplication::Run([&] {
        const std::unique_ptr<QMenu> menu(createStandardContextMenu());
        // Taking a selection away joins the lines it begins and ends in.
        if (!TakesReplacing(textCursor(), {}))
            for (QAction *action : menu->actions())
                if (action->objectName() == QLatin1String("edit-cut") || action->objectName() == QLatin1String("edit-delete"))
                    action->setEnabled(false);
        menu->exec(Event->globalPos());
    });
}

void TMemo::inputMethodEvent(QInputMethodEvent *Event)
{
    TApplication::Run([&] {
        QString typed;
        for (const QChar c : Event->commitString()) {
            char code = static_cast<char>(Cp1251::ToByte(c));
            emit OnKeyPress(code);
            if (code != 0)
                typed += Cp1251::ToChar(static_cast<unsigned char>(code));
        }
        if (!typed.isEmpty())
            CheckEdit(typed, QTextCursor::NoMove);
        QInputMethodEvent filtered(Event->preeditString(), Event->attributes());
        filtered.setCommitString(typed, Event->replacementStart(), Event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&filtered);
    });
}

QMimeData *TMemo::createMimeDataFromSelection() const
{
    return PlainCopy(textCursor());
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
    TApplication::Run([&] { HandleKey(*Event); });
}

void TMemo::HandleKey(QKeyEvent &Event)
{
    const int key = Event.key();
    const Qt::KeyboardModifiers modifiers = Event.modifiers();
    const bool command = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const std::optional<char> typed = KeyChar(Event);
    if (!typed) {
        // Alt or Ctrl with a character key types nothing, and none of the edit's own bindings run.
        if (command && TypesText(key))
            return;
        if (key == Qt::Key_Delete)
            CheckEdit({}, QTextCursor::NextCharacter);
        QPlainTextEdit::keyPressEvent(&Event);
        return;
    }
    if ((modifiers & (Qt::AltModifier | Qt::MetaModifier)) && !(modifiers & Qt::ControlModifier))
        return; // Alt combinations go to the menu, never into the text
    char code = *typed;
    emit OnKeyPress(code);
    if (code == 0)
        return;
    const QString text(Cp1251::ToChar(static_cast<unsigned char>(code)));
    CheckEdit(code == '\b' ? QString() : text, code == '\b' ? QTextCursor::PreviousCharacter : QTextCursor::NoMove);
    if (code == '\b' && (key != Qt::Key_Backspace || command)) {
        textCursor().deletePreviousChar(); // Ctrl+H stands for Backspace
        return;
    }
    if (code == *typed) {
        QPlainTextEdit::keyPressEvent(&Event);
        return;
    }
    insertPlainText(text);
}
