// The drawing as a screen reader meets it: a tree whose items are the drawn nodes, each with its
// letters, its prefix, its count and the words below it. A node's item is made only when a reader
// asks for it and kept by the node's index until the drawing shown changes, so that a drawing of a
// million nodes costs nothing until it is read, and a new one is one event, never one a node.
#pragma once

#include "lab/drawing/TrieDrawing.h"
#include "windows/AccessibleItems.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include <cstddef>

class TTrieCanvas;

class TCanvasAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(TCanvasAccessible)

public:
    using Index = TTrieDrawing::Index;

    explicit TCanvasAccessible(TTrieCanvas *Canvas);

    // Qt's accessibility asks for the canvas's interface here, once the factory is installed.
    static QAccessibleInterface *Factory(const QString &ClassName, QObject *Object);
    // The canvas shows another drawing, or its drawing changed: the items go, and a reader is told
    // the tree changed.
    static void DrawingReplaced(TTrieCanvas &Canvas);
    // The user chose a node: a reader hears the one chosen, as the keys' focus.
    static void ChoiceMoved(TTrieCanvas &Canvas);

    int childCount() const override;
    QAccessibleInterface *child(int Position) const override;
    int indexOfChild(const QAccessibleInterface *Child) const override;
    QAccessibleInterface *childAt(int X, int Y) const override;
    QAccessibleInterface *focusChild() const override;

    TTrieCanvas &Canvas() const;
    // The item of a node of the drawing shown, made when first asked for.
    QAccessibleInterface *Node(Index Node) const;
    // The items held: those asked for since the drawing was shown.
    std::size_t Held() const;
    // What a node's item says of it beyond its letters: its prefix, count and the words below.
    QString Description(Index Node) const;

private:
    // By node, of the drawing shown; none let go while the drawing stays, as a reader holds an
    // item while it asks for its children.
    mutable TAccessibleItems<Index> Items;
};
