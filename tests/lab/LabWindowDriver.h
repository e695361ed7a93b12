// The lab's window in its offscreen tests: shown and waited for.
#pragma once

#include "LabWindow.h"

#include <QTest>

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
