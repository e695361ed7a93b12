// The window's file dialogs. The form holds each dialog's settings; every use shows a dialog made
// for that use alone, destroyed once it closes. A dialog kept between uses keeps its name field's
// completion list open after Enter has accepted it, and that list then swallows the next click.
#pragma once

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

// Shows a dialog with Form's settings over Parent. Name, when not empty, is offered in the name
// field and names the folder shown; otherwise the field is empty, in the folder Form last showed.
// Returns the chosen path, none when the user cancels; Form then shows the chosen file's folder.
// A path that would not reach the file system as the name shown raises the file error.
std::optional<QString> ChooseFile(QWidget &Parent, QFileDialog &Form, const QString &Name);
