// Runs a command's long work off the window's thread, so that the window keeps painting while it
// waits. For the first moments the user's input waits, as it would for any command; after that a
// modal box shows that the work goes on and offers to cancel it. Nothing else can be chosen meanwhile.
#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

// The work must not touch widgets. Returns false when the user cancelled: the work still ran to its
// end, for nothing it reads may change under it, and the caller drops what it made. An error that
// the work raises is raised here.
bool RunWithProgress(QWidget &Parent, const QString &Label, const std::function<void()> &Work,
                     std::chrono::milliseconds BoxAfter = std::chrono::milliseconds(500));
