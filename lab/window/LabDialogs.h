// The lab's file dialogs. Each returns the path chosen, none when the user cancels, and raises the
// file error (CheckName) for a name that would not reach the file system as the dialog shows it.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// A text to open, the dialog starting in Folder.
std::optional<QString> ChooseText(QWidget &Parent, const QString &Folder);

struct TPictureFile {
    QString Path;
    bool Png = false; // else SVG
};

// Where a drawing goes, and as what: the name's own extension says, else the filter chosen. A name
// typed without an extension takes the filter's before the dialog looks for a file to replace, so
// that it asks of the very file that is then written.
std::optional<TPictureFile> ChoosePicture(QWidget &Parent, const QString &Title, const QString &Folder);
