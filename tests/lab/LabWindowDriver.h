// The lab's window in its offscreen tests: shown and waited for.
#pragma once

#include "tests/lab/LabWindowParts.h"

#include <QTest>

#include <algorithm>
#include <memory>

inline std::unique_ptr<TLabWindow> OpenWindow()
{
    auto window = std::make_unique<TLabWindow>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

// Waits until no build is running and the last one has been shown.
inline bool Settled(TLabWindow &Window)
{
    return QTest::qWaitFor([&] { return !Window.Building() && Window.Scene() != nullptr; }, 20000);
}

// Types Text at the end of the text pane, key by key.
inline void Type(TLabWindow &Window, const QString &Text)
{
    Parts(Window).TextPane->setFocus();
    Parts(Window).TextPane->moveCursor(QTextCursor::End);
    QTest::keyClicks(Parts(Window).TextPane, Text);
}

// Asks Prefix in the query box, as typed.
inline void Query(TLabWindow &Window, const QString &Prefix)
{
    Parts(Window).QueryBox->clear();
    // Qt Test types ASCII only; anything else arrives as a paste would bring it.
    if (std::all_of(Prefix.begin(), Prefix.end(), [](QChar c) { return c.unicode() < 128; }))
        QTest::keyClicks(Parts(Window).QueryBox, Prefix);
    else
        Parts(Window).QueryBox->insert(Prefix);
}

// The word list's lines, top to bottom.
inline QStringList Listed(const TLabWindow &Window)
{
    QStringList words;
    for (int i = 0; i < Parts(Window).WordList->count(); ++i)
        words << Parts(Window).WordList->item(i)->text();
    return words;
}

// Opens Path as "Open" does and waits until a large file has been read.
inline bool OpenAndWait(TLabWindow &Window, const QString &Path)
{
    Window.OpenFile(Path);
    return QTest::qWaitFor([&] { return !Window.Opening(); }, 20000);
}
