// Drives the main window in tests and benchmarks as a user would: its controls found by the names
// the form gives them, the commands chosen as from the menu, the panes read back.
#pragma once

#include "tests/support/DialogDriver.h"
#include "tests/support/NamedPart.h"
#include "tests/support/PaneText.h"
#include "ui/OutlineView.h"
#include "ui/TApplication.h"
#include "ui/TListMemo.h"
#include "ui/TMemo.h"
#include "ui/Unitmain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QTest>

#include <memory>

class TDrivenWindow : public TFormmain {
public:
    explicit TDrivenWindow(QWidget *parent = nullptr, TMemoCapacity InputCapacity = {})
        : TFormmain(parent, InputCapacity), InputPane(Control<TMemo>("Memo_in")),
          ResultPane(Control<TListMemo>("Memo_out")), OutlinePane(Control<TOutlineView>("TreeView"))
    {
    }

    TMemo *Memo_in() const { return InputPane; }
    TListMemo *Memo_out() const { return ResultPane; }
    TOutlineView *TreeView() const { return OutlinePane; }
    QMenuBar *MainMenu() const { return Control<QMenuBar>("MainMenu"); }
    // A submenu of the menu bar ("Nfile", "NTree") and a menu item ("NNewTree") by its name.
    QMenu *Menu(const char *Name) const { return Control<QMenu>(Name); }
    QAction *Item(const char *Name) const { return Control<QAction>(Name); }

    // Chooses the menu item as a user does: nothing happens while it is greyed.
    void Choose(const char *Name) const { Item(Name)->trigger(); }
    bool Enabled(const char *Name) const { return Item(Name)->isEnabled(); }
    // Keys typed into the input pane, one by one, as from the keyboard.
    void Type(const QString &Keys) const { QTest::keyClicks(Memo_in(), Keys); }
    void Key(Qt::Key Pressed, Qt::KeyboardModifiers Modifiers = {}) const
    {
        QTest::keyClick(Memo_in(), Pressed, Modifiers);
    }
    QString Input() const { return Memo_in()->toPlainText(); }
    QString Result() const { return Memo_out()->toPlainText(); }

private:
    template <class Kind> Kind *Control(const char *Name) const { return NamedPart<Kind>(*this, Name); }

    // The panes, found once: benchmarks reach them between every two keys.
    TMemo *InputPane;
    TListMemo *ResultPane;
    TOutlineView *OutlinePane;
};

// The outline shown in the tree pane, one item a line, two spaces of indent per level.
QString OutlineText(const TDrivenWindow &Window);

// A fresh window, shown and active.
std::unique_ptr<TDrivenWindow> OpenWindow(TMemoCapacity InputCapacity = {});

// Runs the Qt Test object Tests under the program's own application object.
template <typename Tests> int RunWindowTests(int argc, char **argv)
{
    TApplication application(argc, argv);
    Tests tests;
    return QTest::qExec(&tests, argc, argv);
}
