/*
 * Gives assistive technology a tree over the trie canvas: the canvas's interface has the start
 * node as its one child, and the rest is reached from there, item by item. Items hold only a node
 * index and a drawing version, and read label, place and state from the canvas at each call. The
 * owner makes them through Node, which files them under that same version, so an item from a
 * replaced drawing answers as invalid. News goes the other way: the canvas reports a new drawing
 * or choice, and an event is raised only while accessibility is active.
 */
#include "lab/canvas/CanvasAccessible.h"

#include "lab/canvas/DrawingPainter.h"
#include "lab/canvas/TrieCanvas.h"

#include <QAccessibleActionInterface>
#include <QWindow>

#include <cstdint>

namespace {

using Index = TTrieDrawing::Index;

struct TBelow {
    std::size_t Distinct = 0;
    std::int64_t Occurrences = 0;
};

// The words that begin with the node's prefix, its own included. A subtree is a range of each row
// below it, each the children of the one above, so that it is counted without a search.
TBelow Below(const TTrieDrawing &Drawing, Index Node)
{
    TBelow below;
    // Each pass takes one depth of the subtree and ends at an empty row. Say node 2 has count 1
    // and children 5 and 6 with counts 0 and 3, both leaves: the rows are {2,3} and {5,7}, giving
    // 2 distinct words and 4 occurrences.
    for (TTrieDrawing::TRange row{Node, Node + 1}; !row.Empty(); row = Drawing.RowBelow(row)) {
        for (Index node = row.First; node < row.End; ++node) {
            below.Distinct += Drawing.Count(node) != 0;
            below.Occurrences += Drawing.Count(node);
        }
    }
    // The root's count is the empty word's, which begins with nothing: no word below it.
    if (Node == 0 && Drawing.StartPrefix().empty() && Drawing.Count(0) != 0) {
        // The first row has already counted the root once, so with a nonzero count this unsigned
        // number is at least 1 and cannot wrap.
        --below.Distinct;
        below.Occurrences -= Drawing.Count(0);
    }
    return below;
}

// One drawn node as an item of the drawing's tree; it says nothing once its drawing is gone.
class TNodeAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TNodeAccessible(const TCanvasAccessible &Owner, Index Node, std::uint64_t Version)
        : Owner(Owner), Node(Node), Version(Version)
    {
    }

    Index Shown() const { return Node; }

    bool isValid() const override
    {
        // The owner is asked first, because Canvas() goes through its widget, which is gone once
        // the canvas is destroyed. The version matters even when the index is still in range: in
        // another drawing the same index may be another node.
        if (!Owner.isValid() || Owner.Canvas().DrawingVersion() != Version)
            return false;
        const TTrieDrawing *drawing = Owner.Canvas().Drawing();
        return drawing && Node < drawing->Size();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return Owner.window(); }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessibleInterface *parent() const override
    {
        if (!isValid())
            return nullptr;
        const Index parent = Drawing().ParentOf(Node);
        // The start node has no parent in the drawing, so its parent is the canvas's own
        // interface. Qt wants a non-const pointer, hence the cast.
        return parent == TTrieDrawing::None ? const_cast<TCanvasAccessible *>(&Owner) : Owner.Node(parent);
    }
    QAccessibleInterface *child(int Position) const override
    {
        if (!isValid() || Position < 0 || Position >= childCount())
            return nullptr;
        // Siblings have consecutive indices, so a position is an offset: with children {8,11},
        // position 2 is node 10. indexOfChild does the reverse.
        return Owner.Node(Drawing().Children(Node).First + static_cast<Index>(Position));
    }
    int childCount() const override
    {
        if (!isValid())
            return 0;
        const TTrieDrawing::TRange children = Drawing().Children(Node);
        return static_cast<int>(children.End - children.First);
    }
    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        const auto *node = dynamic_cast<const TNodeAccessible *>(Child);
        // The child's own validity is checked before its index is used, since an item of an
        // earlier drawing could otherwise pass for a child here.
        if (!isValid() || !node || !node->isValid() || Drawing().ParentOf(node->Node) != Node)
            return -1;
        return static_cast<int>(node->Node - Drawing().Children(Node).First);
    }

    QString text(QAccessible::Text Kind) const override
    {
        if (!isValid())
            return {};
        switch (Kind) {
        case QAccessible::Name: {
            const std::string_view label = Drawing().Label(Node);
            return label.empty() ? TDrawingPainter::StartLabel(Drawing()) : QString::fromLatin1(label);
        }
        case QAccessible::Description:
            return Owner.Description(Node);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const TTrieCanvas &canvas = Owner.Canvas();
        const drawing::TExtents extents = Drawing().Extents(Node);
        const QPointF centre = canvas.ViewportPointOf(Node);
        const double scale = canvas.Scale(), half = drawing::NodeDiameter / 2 * scale;
        // Extents are in drawing units and reach unequally to each side of the centre. With centre
        // x 100, scale 2, Left 10 and Right 30, the box starts at 80 and is 80 wide; its height is
        // the scaled node diameter.
        const QRectF box(centre.x() - extents.Left * scale, centre.y() - half, (extents.Left + extents.Right) * scale, 2 * half);
        const QRect shown = box.toAlignedRect();
        // Screen coordinates differ from the viewport's by a shift alone, so only the corner is
        // mapped and the size kept.
        return QRect(canvas.viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override
    {
        const bool valid = isValid();
        // Each argument tests valid before it touches the canvas, so a stale item gets a plain
        // state without reaching a canvas that may be gone.
        QAccessible::State state = ItemState(valid, valid && Owner.Canvas().Chosen() == Node, valid && Owner.Canvas().hasFocus());
        if (!valid)
            return state;
        const TTrieCanvas &canvas = Owner.Canvas();
        // Nodes cannot be collapsed here: one with children is reported as both expandable and
        // expanded, a leaf as neither.
        state.expandable = state.expanded = !Drawing().Children(Node).Empty();
        const QRect inView(canvas.viewport()->mapToGlobal(QPoint()), canvas.viewport()->size());
        state.offscreen = !inView.intersects(rect());
        state.invisible = !canvas.isVisible();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        // Qt finds the action methods only through this call; without it the item would offer no
        // press.
        return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    // Pressed, it is chosen as a click chooses it.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &Action) override
    {
        if (isValid() && Action == pressAction())
            Owner.Canvas().Choose(Node);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Dereferences without a check, so callers must have seen isValid() return true first.
    const TTrieDrawing &Drawing() const { return *Owner.Canvas().Drawing(); }

    // Every validity check reads the owner, so an item must not outlive it.
    const TCanvasAccessible &Owner;
    const Index Node;
    const std::uint64_t Version;
};

} // namespace

TCanvasAccessible::TCanvasAccessible(TTrieCanvas *Canvas) : QAccessibleWidget(Canvas, QAccessible::Tree) {}

QAccessibleInterface *TCanvasAccessible::Factory(const QString &ClassName, QObject *Object)
{
    auto *canvas = qobject_cast<TTrieCanvas *>(Object);
    // Qt asks a factory for the object's class name and then its base classes' names; the cast
    // accepts subclasses too, so the name test makes this answer at TTrieCanvas's own name only.
    return canvas && ClassName == QLatin1String(TTrieCanvas::staticMetaObject.className()) ? new TCanvasAccessible(canvas)
                                                                                           : nullptr;
}

void TCanvasAccessible::DrawingReplaced(TTrieCanvas &Canvas)
{
    // No reader, no items: they go when one next asks.
    if (!QAccessible::isActive())
        return;
    const auto *access = dynamic_cast<TCanvasAccessible *>(QAccessible::queryAccessibleInterface(&Canvas));
    if (!access)
        return;
    // The new start node's item, made now, takes the place of the old ones, which go with it: the
    // one change a reader is told of, whatever the drawing's size.
    if (QAccessibleInterface *start = access->Node(0)) {
        QAccessibleEvent created(start, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    } else {
        // With no drawing, or an empty one, there is no start item to announce, so the canvas
        // itself reports that its children changed.
        QAccessibleEvent emptied(&Canvas, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&emptied);
    }
}

void TCanvasAccessible::ChoiceMoved(TTrieCanvas &Canvas)
{
    const Index chosen = Canvas.Chosen();
    // A choice made while the canvas lacks keyboard focus is not announced, as a focus event would
    // draw the reader away from where the user is.
    if (!QAccessible::isActive() || chosen == TTrieDrawing::None || !Canvas.hasFocus())
        return;
    if (const auto *access = dynamic_cast<TCanvasAccessible *>(QAccessible::queryAccessibleInterface(&Canvas))) {
        QAccessibleEvent focus(access->Node(chosen), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

TTrieCanvas &TCanvasAccessible::Canvas() const
{
    // The cast holds because the constructor takes nothing but a TTrieCanvas. The widget must
    // still exist.
    return *static_cast<TTrieCanvas *>(widget());
}

QAccessibleInterface *TCanvasAccessible::Node(Index Node) const
{
    const std::uint64_t version = Canvas().DrawingVersion();
    const TTrieDrawing *drawing = Canvas().Drawing();
    if (!drawing || Node >= drawing->Size())
        return nullptr;
    // The item and the store get the same version, so both go stale together.
    return Items.Item(Node, version, [&] { return new TNodeAccessible(*this, Node, version); });
}

std::size_t TCanvasAccessible::Held() const
{
    // Items of an earlier drawing are dropped first, or they would be counted as held.
    Items.DropStale(Canvas().DrawingVersion());
    return static_cast<std::size_t>(Items.Size());
}

int TCanvasAccessible::childCount() const
{
    const TTrieDrawing *drawing = Canvas().Drawing();
    return drawing && drawing->Size() != 0 ? 1 : 0;
}

QAccessibleInterface *TCanvasAccessible::child(int Position) const
{
    return Position == 0 ? Node(0) : nullptr;
}

int TCanvasAccessible::indexOfChild(const QAccessibleInterface *Child) const
{
    const auto *node = dynamic_cast<const TNodeAccessible *>(Child);
    // Only the start node is a direct child; a deeper node gives -1 here and has its index under
    // its own parent.
    return node && node->isValid() && node->Shown() == 0 ? 0 : -1;
}

QAccessibleInterface *TCanvasAccessible::childAt(int X, int Y) const
{
    const TTrieCanvas &canvas = Canvas();
    // Qt passes screen coordinates, while the hit test works in the viewport's.
    const Index node = canvas.NodeAtViewport(canvas.viewport()->mapFromGlobal(QPoint(X, Y)));
    return node == TTrieDrawing::None ? nullptr : Node(node);
}

QAccessibleInterface *TCanvasAccessible::focusChild() const
{
    const Index chosen = Canvas().Chosen();
    return chosen == TTrieDrawing::None ? nullptr : Node(chosen);
}

QString TCanvasAccessible::Description(Index Node) const
{
    // Needs a drawing that contains the node; text() makes sure through isValid(). The subtree is
    // walked again at each call, so the start node's description costs a pass over the whole
    // drawing.
    const TBelow below = Below(*Canvas().Drawing(), Node);
    // A text that the lab can hold has far fewer words than the int that Qt's plurals take.
    const QString words = tr("It begins %Ln distinct word(s)", "", static_cast<int>(below.Distinct));
    const QString occurrences = tr("%Ln occurrence(s)", "", static_cast<int>(below.Occurrences));
    // The three texts go in with one arg call, so a "%2" inside the tooltip is not taken for a
    // placeholder.
    return tr("%1\n%2 (%3).").arg(Canvas().ToolTipOf(Node), words, occurrences);
}
