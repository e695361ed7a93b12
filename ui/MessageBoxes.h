// The two boxes the program speaks through: its own simple message, and the error box of the
// application's default handler. Both are modal, carry the application's title and one OK button.
#pragma once

#include <QString>

void ShowMessage(const QString &Text);
void ShowError(const QString &Text);

// The error text as the default handler shows it: a full stop added after a last character above '.'.
QString ErrorText(QString Text);
