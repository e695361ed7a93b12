// What assistive technology reads of the outline pane: a tree whose children are its shown rows,
// each made only when asked for, so that an outline of millions of items costs nothing until read.
#pragma once

#include "ui/OutlineStore.h"

#include <QAccessible>

class TOutlineView;

// Lets Qt make the pane's interface on demand; once per program is enough, more calls are harmless.
void InstallOutlineAccessibility();
// Tells the clients of a change: Event about the row of I, or without one that the rows are new.
void TellOutlineAccessibility(TOutlineView &View, QAccessible::Event Event, TOutlineStore::Item I);
