#include "ui/WindowPlacement.h"

#include <algorithm>

QPoint FittedPosition(const QRect &Frame, const QRect &Available)
{
    // Right and bottom edges first, then left and top, so a window larger than the screen keeps
    // its title bar visible.
    int x = std::min(Frame.x(), Available.right() + 1 - Frame.width());
    int y = std::min(Frame.y(), Available.bottom() + 1 - Frame.height());
    x = std::max(x, Available.x());
    y = std::max(y, Available.y());
    return {x, y};
}
