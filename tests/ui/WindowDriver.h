// Drives the main window in tests as a user would, and answers its modal boxes.
#pragma once

#include "tests/support/DialogDriver.h"
#include "ui/Unitmain.h"

#include <QString>

// The outline shown in the tree pane, one item a line, two spaces of indent per level.
QString OutlineText(const TFormmain &Window);
