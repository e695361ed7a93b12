// The two boxes the program speaks through: its own simple message, and the error box of the
// application's default handler. Both are modal, carry the application's title and one OK button.
#pragma once

#include <QString>

void ShowMessage(const QString &Text);
// Shows Text as the default handler does, with a full stop added after a last character above '.'.
void ShowError(const QString &Text);

// The boxes' caption: the program file's name up to its first full stop, every letter after the
// first in lower case.
QString ApplicationTitle();
