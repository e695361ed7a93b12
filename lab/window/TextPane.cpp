#include "lab/window/TextPane.h"

#include "windows/PlainCopy.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

struct TEdit {
    QTextCursor Range;
    QString Text;
};

// What a key would do to the text, as the edit's own key handling does it: the characters it
// types in place of the selection, or the selection (else the character or word beside the cursor)
// it takes away. None for a key that changes no text.
std::optional<TEdit> KeyEdit(const QKeyEvent &Event, QTextCursor Range)
{
    const auto around = [&](QTextCursor::MoveOperation Move) {
        if (!Range.hasSelection())
            Range.movePosition(Move, QTextCursor::KeepAnchor);
        return TEdit{Range, {}};
    };
    if (Event.matches(QKeySequence::InsertParagraphSeparator))
        return TEdit{Range, QStringLiteral("\n")};
    if (Event.matches(QKeySequence::InsertLineSeparator))
        return TEdit{Range, QString(QChar::LineSeparator)};
    if (Event.matches(QKeySequence::Cut))
        return TEdit{Range, {}};
    if (Event.key() == Qt::Key_Backspace && !(Event.modifiers() & ~Qt::ShiftModifier))
        return around(QTextCursor::PreviousCharacter);
    if (Event.matches(QKeySequence::Delete))
        return around(QTextCursor::NextCharacter);
    if (Event.matches(QKeySequence::DeleteStartOfWord))
        return around(QTextCursor::PreviousWord);
    if (Event.matches(QKeySequence::DeleteEndOfWord))
        return around(QTextCursor::NextWord);
    const QString typed = Event.text();
    if (!typed.isEmpty() && (typed.front().isPrint() || typed.front() == QLatin1Char('\t')))
        return TEdit{Range, typed};
    return std::nullopt;
}

QString Between(const QTextDocument &Document, int From, int To)
{
    QTextCursor range(const_cast<QTextDocument *>(&Document));
    range.setPosition(From);
    range.setPosition(To, QTextCursor::KeepAnchor);
    return range.selectedText();
}

// A drop at Target as one replacement. When it moves the pane's own Selection, Qt takes the
// selection away first and then inserts, so that what lies between the two goes with the text.
TEdit DropEdit(const QTextCursor &Selection, const QTextCursor &Target, const QString &Text, bool Moved)
{
    const int from = Selection.selectionStart();
    const int to = Selection.selectionEnd();
    const int at = Target.position();
    if (!Moved || from == to)
        return {Target, Text};
    if (at >= from && at <= to)
        return {Selection, Text}; // back where it was
    const QTextDocument &document = *Target.document();
    QTextCursor range = Target;
    if (at < from) {
        range.setPosition(to, QTextCursor::KeepAnchor);
        return {range, Text + Between(document, at, from)};
    }
    range.setPosition(from, QTextCursor::KeepAnchor);
    return {range, Between(document, to, at) + Text};
}

} // namespace

TTextPane::TTextPane(QWidget *Parent) : QPlainTextEdit(Parent) {}

QString TTextPane::Blocked(const QString &Text)
{
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QChar::LineSeparator; };
    if (std::count_if(Text.begin(), Text.end(), isBreak) < ManyLines)
        return Text;
    QString blocked(Text.size(), Qt::Uninitialized);
    QChar *to = blocked.data();
    qsizetype inBlock = 0;
    for (const QChar *from = Text.constData(), *end = from + Text.size(); from != end; ++from) {
        if (!isBreak(*from)) {
            *to++ = *from;
            ++inBlock;
            continue;
        }
        const bool ends = inBlock >= BlockLetters;
        *to++ = ends ? QChar(QLatin1Char('\n')) : QChar(QChar::LineSeparator);
        inBlock = ends ? 0 : inBlock + 1;
    }
    blocked.truncate(to - blocked.constData());
    return blocked;
}

void TTextPane::Reveal(const QTextCursor &Range)
{
    if (viewport()->rect().contains(cursorRect(Range)))
        return;
    // The pane scrolls by lines: those of the blocks before, and the cursor's line within its block.
    const QTextBlock block = Range.block();
    document()->documentLayout()->blockBoundingRect(block); // lays the block out
    const QTextLine line = block.layout()->lineForTextPosition(Range.position() - block.position());
    const int within = line.isValid() ? line.lineNumber() : 0;
    verticalScrollBar()->setValue(std::max(0, block.firstLineNumber() + within - 2));
}

void TTextPane::Mark(int Begin, int Length)
{
    QList<QTextEdit::ExtraSelection> marked;
    if (Length > 0) {
        QTextEdit::ExtraSelection word;
        word.cursor = QTextCursor(document());
        word.cursor.setPosition(Begin);
        word.cursor.setPosition(Begin + Length, QTextCursor::KeepAnchor);
        word.format.setBackground(QColor(0xff, 0xe0, 0x82));
        // and underlined, for a reader of the pane in grey
        word.format.setFontUnderline(true);
        marked.append(word);
        Reveal(word.cursor);
    }
    setExtraSelections(marked);
}

TextCaps::TPassed TTextPane::PassedReplacing(const QTextCursor &Range, const QString &Text) const
{
    const QString inserted = TextCaps::PaneBreaks(Text);
    const QTextDocument &document = *this->document();
    const QTextBlock first = document.findBlock(Range.selectionStart());
    const QTextBlock last = document.findBlock(Range.selectionEnd());
    // The lines the edit makes: what stays of the first and the last line it touches, around what
    // it puts in.
    const QString lines = first.text().left(Range.selectionStart() - first.position()) + inserted +
                          last.text().mid(Range.selectionEnd() - last.position());
    // Positions count a break as one character, as the caps do.
    const qsizetype size = document.characterCount() - 1 - (Range.selectionEnd() - Range.selectionStart()) +
                           inserted.size();
    return TextCaps::Passed(static_cast<std::size_t>(size), lines);
}

bool TTextPane::Allows(const QTextCursor &Range, const QString &Text, bool Pasted)
{
    const TextCaps::TPassed passed = PassedReplacing(Range, Text);
    if (passed != TextCaps::TPassed::None)
        emit Refused(passed, Pasted);
    return passed == TextCaps::TPassed::None;
}

void TTextPane::insertFromMimeData(const QMimeData *Source)
{
    if (!Source->hasText()) {
        QPlainTextEdit::insertFromMimeData(Source);
        return;
    }
    const QString text = Source->text();
    if (!Dropping && !Allows(textCursor(), text, true))
        return;
    const QString blocked = Blocked(text);
    if (blocked.size() == text.size() && blocked.constData() == text.constData()) {
        QPlainTextEdit::insertFromMimeData(Source);
        return;
    }
    QMimeData lines;
    lines.setText(blocked);
    QPlainTextEdit::insertFromMimeData(&lines);
}

QMimeData *TTextPane::createMimeDataFromSelection() const
{
    return PlainCopy(textCursor());
}

void TTextPane::dropEvent(QDropEvent *Event)
{
    const QMimeData *source = Event->mimeData();
    if (!isReadOnly() && source->hasText()) {
        // Qt's own drags start from the viewport.
        const bool moved = Event->source() == viewport() && Event->dropAction() == Qt::MoveAction;
        const TEdit edit =
            DropEdit(textCursor(), cursorForPosition(Event->position().toPoint()), source->text(), moved);
        if (!Allows(edit.Range, edit.Text, true)) {
            Event->ignore();
            return;
        }
    }
    // Checked whole: once Qt has taken a moved text away, refusing its insertion would lose it.
    const QScopedValueRollback dropping(Dropping, true);
    QPlainTextEdit::dropEvent(Event);
}

void TTextPane::keyPressEvent(QKeyEvent *Event)
{
    // Ctrl+Tab leaves the pane too, as it leaves a text edit where Tab types a tab: no widget takes Tab
    // with Ctrl on its way.
    if ((Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab) &&
        (Event->modifiers() & Qt::ControlModifier)) {
        focusNextPrevChild(Event->key() == Qt::Key_Tab && !(Event->modifiers() & Qt::ShiftModifier));
        return;
    }
    if (!isReadOnly())
        if (const std::optional<TEdit> edit = KeyEdit(*Event, textCursor());
            edit && !Allows(edit->Range, edit->Text, false))
            return;
    QPlainTextEdit::keyPressEvent(Event);
}

void TTextPane::inputMethodEvent(QInputMethodEvent *Event)
{
    if (!Event->commitString().isEmpty() && !Allows(textCursor(), Event->commitString(), false)) {
        Event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(Event);
}

void TTextPane::contextMenuEvent(QContextMenuEvent *Event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // Taking away a selection joins the lines it begins and ends in.
    if (PassedReplacing(textCursor(), {}) != TextCaps::TPassed::None)
        for (QAction *action : menu->actions())
            if (action->objectName() == QLatin1String("edit-cut") ||
                action->objectName() == QLatin1String("edit-delete"))
                action->setEnabled(false);
    menu->exec(Event->globalPos());
}
