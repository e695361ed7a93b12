// The outline pane's in-place editor: a line over one item's row whose text, once the editing is
// finished, is what the pane shows for the item; the outline and the trie never change. As in a
// tree view, a click on the item that was current already edits it, unless a double click follows.
#pragma once

#include "ui/OutlineStore.h"

#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

class TOutlineEditor final : public QObject {
    Q_OBJECT

public:
    using Item = TOutlineStore::Item;

    // The line opens on Viewport, which owns it while it is open.
    explicit TOutlineEditor(QWidget &Viewport);

    // The texts the user gave items, only for the few edited.
    const QHash<Item, QString> &EditedTexts() const { return Texts; }
    // Drops the line, every edited text and a click waiting to edit, for a new outline.
    void Forget();

    // A press on I (none: off the rows), OnCurrent when it was the current item already and the
    // press is a left one on its text.
    void Pressed(Item I, bool OnCurrent);
    // The release that follows, on I: a click on the current item asks to edit it once no double
    // click has followed.
    void Released(Item I, bool Left);
    // A double click: the click before it edits nothing.
    void CancelClick();

    // Opens the line over Row, holding Text, selected and with the focus.
    void Open(Item I, const QString &Text, QRect Row);
    // Moves the line over its item's row; an empty Row hides it (the item lies under a collapsed one).
    void Place(QRect Row);
    bool IsOpen() const { return Line != nullptr; }
    Item Edited() const { return EditedItem; }
    // Closes the line. Commit takes its text as the item's, unless it is Stored, the item's own.
    // True when the line had the focus, for the pane to take it back.
    bool Close(bool Commit, const QString &Stored);

signals:
    // A click on the current item was no double click: edit it.
    void EditClicked();
    // The user ended the editing: Enter or the focus gone (Commit), or Escape.
    void Finished(bool Commit);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget &Viewport;
    QTimer DelayedEdit;
    Item PressedItem = TOutlineStore::NoItem;
    bool PressedCurrent = false;
    QPointer<QLineEdit> Line;
    Item EditedItem = TOutlineStore::NoItem;
    QHash<Item, QString> Texts;
};
