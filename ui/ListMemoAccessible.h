// What assistive technology reads of the result pane: a read-only multi-line text, its cursor and
// its selection, as it reads a text edit.
#pragma once

// Makes the pane's accessible object known to Qt; once is enough, later calls do nothing.
void InstallListMemoAccessible();
