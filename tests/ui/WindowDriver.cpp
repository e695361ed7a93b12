#include "tests/ui/WindowDriver.h"

QString OutlineText(const TFormmain &Window)
{
    // Every item, shown or under a collapsed one, in outline order.
    const TOutlineView &view = *Window.TreeView;
    QString out;
    for (TOutlineStore::Item item = 0; item < view.Store().Size(); ++item)
        out += QString(2 * static_cast<int>(view.Store().Depth(item)), ' ') + view.ItemText(item) + '\n';
    return out;
}
