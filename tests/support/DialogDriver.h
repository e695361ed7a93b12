// Answers the file dialogs and message boxes of either window in tests, as a user would.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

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

// Runs Action and answers the first file dialog it opens: chooses Path, or cancels when it is empty,
// with Filter chosen first when it is not empty. Should the dialog ask before replacing the file,
// Replace answers; after No the dialog is cancelled.
SeenDialog AnswerFileDialog(const std::function<void()> &Action, const QString &Path,
                            QMessageBox::StandardButton Replace = QMessageBox::Yes, const QString &Filter = {});
