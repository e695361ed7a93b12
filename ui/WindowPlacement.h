// Where a window opens: at its own place when it fits on the screen, else moved just enough.
#pragma once

#include <QPoint>
#include <QRect>

QPoint FittedPosition(const QRect &Frame, const QRect &Available);
