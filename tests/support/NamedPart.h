// A window's part found by the name its form gives it: a missing one ends the test program at once,
// since every test after it would only fail for the same reason.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

template <class Kind> Kind *NamedPart(const QObject &Window, const char *Name)
{
    Kind *part = Window.findChild<Kind *>(QString::fromLatin1(Name));
    if (!part)
        qFatal("the window has no %s", Name);
    return part;
}
