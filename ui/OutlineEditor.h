// The outline pane's in-place editor: a line over one item's row whose text, once the editing is
// finished, is what the pane shows for the item; the outline and the trie never change.
#pragma once

#include "ui/OutlineStore.h"

#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class TOutlineEditor final : public QObject {
    Q_OBJECT

public:
    using Item = TOutlineStore::Item;

    // The line opens on Viewport, which owns it while it is open.
    explicit TOutlineEditor(QWidget &Viewport) : Viewport(Viewport) {}

    // The texts the user gave items, only for the few edited.
    const QHash<Item, QString> &EditedTexts() const { return Texts; }
    // Drops the line and every edited text, for a new outline.
    void Forget();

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
    // The user ended the editing: Enter or the focus gone (Commit), or Escape.
    void Finished(bool Commit);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget &Viewport;
    QPointer<QLineEdit> Line;
    Item EditedItem = TOutlineStore::NoItem;
    QHash<Item, QString> Texts;
};
