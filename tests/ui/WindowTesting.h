// What every program that drives the main window needs: the application object around its tests,
// and a fresh window, shown and active.
#pragma once

#include "ui/TApplication.h"
#include "ui/Unitmain.h"

#include <QTest>

#include <memory>

inline std::unique_ptr<TFormmain> OpenWindow(TMemoCapacity InputCapacity = {})
{
    auto window = std::make_unique<TFormmain>(nullptr, InputCapacity);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

// Runs the Qt Test object Tests under the program's own application object.
template <typename Tests> int RunWindowTests(int argc, char **argv)
{
    TApplication application(argc, argv);
    Tests tests;
    return QTest::qExec(&tests, argc, argv);
}
