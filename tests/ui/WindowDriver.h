// Drives the main window in tests as a user would, and answers its modal boxes.
#pragma once

#include "Unitmain.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

struct SeenBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int Buttons = 0;
    bool Seen = false;
};

// Runs Action and answers the first message box it opens by pressing Key; returns what the box showed.
// A file dialog's question before it replaces a file is left to AnswerFileDialog.
SeenBox AnswerBox(const std::function<void()> &Action, int Key = Qt::Key_Return);

struct SeenDialog {
    QString NameField; // the file name the dialog offered
    QString Folder;    // and the folder it showed
    QString Question;  // what it asked before replacing the chosen file, if it asked
    bool Seen = false;
};

// Runs Action and answers the first file dialog it opens: chooses Path, or cancels when it is empty.
// Should the dialog ask before replacing the file, Replace answers; after No the dialog is cancelled.
SeenDialog AnswerFileDialog(const std::function<void()> &Action, const QString &Path,
                            QMessageBox::StandardButton Replace = QMessageBox::Yes);

// The outline shown in the tree pane, one item a line, two spaces of indent per level.
QString OutlineText(const TFormmain &Window);
