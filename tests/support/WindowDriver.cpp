/*
 * Reads the tree pane back as indented text, and opens a shown window for a test to drive.
 */
#include "tests/support/WindowDriver.h"

QString OutlineText(const TDrivenWindow &Window)
{
    // Every item, shown or under a collapsed one, in outline order.
    const TOutlineView &view = *Window.TreeView();
    QString out;
    for (TOutlineStore::Item item = 0; item < view.Store().Size(); ++item)
        out += QString(2 * static_cast<int>(view.Store().Depth(item)), ' ') + view.ItemText(item) + '\n';
    return out;
}

std::unique_ptr<TDrivenWindow> OpenWindow(TMemoCapacity InputCapacity)
{
    auto window = std::make_unique<TDrivenWindow>(nullptr, InputCapacity);
    window->show();
    window->activateWindow();
    // A window that stays inactive only gives a warning, and the caller gets it all the same.
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}
