/*
 * Turns an arrow key into a direction, and a direction into the node one step away. A key that is
 * no walk gives no value, while a walk that leads nowhere gives the start node back, so a caller
 * can tell the two apart.
 */
#include "lab/canvas/DrawingWalk.h"

#include <QKeyEvent>

std::optional<TWalk> WalkOfKey(const QKeyEvent &Event)
{
    // Some platforms flag arrow keys as keypad keys, so that modifier is let through.
    if (Event.modifiers() & ~Qt::KeypadModifier)
        return std::nullopt;
    switch (Event.key()) {
    case Qt::Key_Up: return TWalk::Parent;
    case Qt::Key_Down: return TWalk::FirstChild;
    case Qt::Key_Left: return TWalk::PreviousSibling;
    case Qt::Key_Right: return TWalk::NextSibling;
    default: return std::nullopt;
    }
}

TTrieDrawing::Index Walked(const TTrieDrawing &Drawing, TTrieDrawing::Index Node, TWalk Walk)
{
    const TTrieDrawing::Index parent = Drawing.ParentOf(Node);
    // The start node has no parent and is its own only sibling.
    const TTrieDrawing::TRange siblings = parent == TTrieDrawing::None ? TTrieDrawing::TRange{Node, Node + 1}
                                                                       : Drawing.Children(parent);
    switch (Walk) {
    case TWalk::Parent:
        return parent == TTrieDrawing::None ? Node : parent;
    case TWalk::FirstChild:
        return Drawing.Children(Node).Empty() ? Node : Drawing.Children(Node).First;
    case TWalk::PreviousSibling:
        // Siblings have consecutive indices: in a range of 4 to 7, node 6 has no next one, as End
        // is exclusive.
        return Node > siblings.First ? Node - 1 : Node;
    case TWalk::NextSibling:
        return Node + 1 < siblings.End ? Node + 1 : Node;
    }
    return Node;
}
