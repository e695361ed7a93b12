/*
 * Runs the editing of one item's text, from the click that asks for it to the text that is kept. A
 * press and release on the current item start a timer, whose end emits EditClicked; the owner then
 * calls Open, and on Finished it calls Close with the item's own text.
 */
#include "ui/OutlineEditor.h"

#include <QApplication>
#include <QKeyEvent>

#include <utility>

TOutlineEditor::TOutlineEditor(QWidget &Viewport) : Viewport(Viewport)
{
    DelayedEdit.setSingleShot(true);
    connect(&DelayedEdit, &QTimer::timeout, this, &TOutlineEditor::EditClicked);
}

void TOutlineEditor::Forget()
{
    CancelClick();
    Close(false, QString());
    Texts.clear();
}

void TOutlineEditor::Pressed(Item I, bool OnCurrent)
{
    DelayedEdit.stop();
    PressedItem = I;
    PressedCurrent = OnCurrent;
}

void TOutlineEditor::Released(Item I, bool Left)
{
    // The wait is the double-click interval, so that a second click can still call the edit off
    // through CancelClick.
    if (PressedCurrent && I == PressedItem && Left)
        DelayedEdit.start(QApplication::doubleClickInterval());
    PressedItem = TOutlineStore::NoItem;
    PressedCurrent = false;
}

void TOutlineEditor::CancelClick()
{
    DelayedEdit.stop();
    PressedCurrent = false; // the release that follows starts no second edit
}

void TOutlineEditor::Open(Item I, const QString &Text, QRect Row)
{
    EditedItem = I;
    Line = new QLineEdit(&Viewport); // owned by the viewport, deleted when closed
    Line->setFrame(false);
    Line->setText(Text);
    Line->selectAll();
    Line->installEventFilter(this);
    connect(Line, &QLineEdit::editingFinished, this, [this] { emit Finished(true); });
    Place(Row);
    Line->show();
    Line->setFocus();
}

void TOutlineEditor::Place(QRect Row)
{
    if (!Line)
        return;
    if (Row.isEmpty()) {
        Line->hide();
        return;
    }
    // At least 40 pixels wide, so that a row holding a single letter still leaves room to type.
    Line->setGeometry(Row.left(), Row.top(), std::max(Row.width(), 40), Row.height());
}

bool TOutlineEditor::Close(bool Commit, const QString &Stored)
{
    if (!Line)
        return false;
    QLineEdit *line = Line;
    Line = nullptr; // first, as losing the focus below finishes the editing again
    const bool hadFocus = line->hasFocus();
    const Item edited = std::exchange(EditedItem, TOutlineStore::NoItem);
    if (Commit) {
        const QString text = line->text();
        // Removed first, so that typing the item's own text again undoes an earlier edit: with "a"
        // stored and "b" kept, committing "a" leaves no entry.
        Texts.remove(edited);
        if (text != Stored)
            Texts.insert(edited, text);
    }
    line->hide();
    // Deleted later, because Close may run inside a signal or event of this very line.
    line->deleteLater();
    return hadFocus;
}

bool TOutlineEditor::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Line && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Escape) {
        emit Finished(false);
        // The key is used up here and does not reach the line.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}
