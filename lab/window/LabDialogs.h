// The lab's file dialogs. Each returns the path chosen, none when the user cancels, and raises the
// file error (CheckName) for a name that would not reach the file system as the dialog shows it.
#pragma once

#include "lab/window/ExportOptions.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// A text to open, the dialog starting in Folder.
std::optional<QString> ChooseText(QWidget &Parent, const QString &Folder);

struct TPictureFile {
    QString Path;
    bool Png = false; // else SVG
    TPictureOptions Options;
};

// Where a drawing goes, and as what: the name's own extension says, else the filter chosen. A name
// typed without an extension takes the filter's before the dialog looks for a file to replace, so
// that it asks of the very file that is then written. Below its fields the dialog asks the options,
// starting from Options, and shows what Estimate says of them.
std::optional<TPictureFile> ChoosePicture(QWidget &Parent, const QString &Title, const QString &Folder,
                                          const TPictureOptions &Options,
                                          std::function<QString(const TPictureOptions &)> Estimate);

// Where a PDF goes, a bare name taking ".pdf" as a picture's takes its extension; Options, when
// given, stand below the dialog's fields while it is open, and stay the caller's.
std::optional<QString> ChoosePdf(QWidget &Parent, const QString &Title, const QString &Folder, QWidget *Options);
