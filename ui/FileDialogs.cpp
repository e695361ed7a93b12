/*
 * Runs a file dialog made anew for each call from settings kept in a hidden widget, and checks the
 * chosen path before returning it.
 */
#include "ui/FileDialogs.h"

#include "text/TextFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString StartFolder(const QString &name, const QString &folder)
{
    // The name's own folder wins over the given one: for /gone/a.txt, with /gone missing, the
    // dialog opens in the home folder, even if the given folder exists.
    const QString start = name.isEmpty() ? folder : QFileInfo(name).absolutePath();
    return !start.isEmpty() && QFileInfo(start).isDir() ? start : QDir::homePath();
}

} // namespace

TFileDialogForm::TFileDialogForm(QWidget *parent) : QWidget(parent)
{
    // Hidden explicitly, it stays hidden when its parent is shown.
    setVisible(false);
}

std::optional<QString> ChooseFile(QWidget &Parent, const TFileDialogForm &Form, const QString &Name,
                                  const QString &Folder)
{
    // Built in its folder: a dialog built without one goes first to the folder Qt remembers.
    QFileDialog dialog(&Parent, QString(), StartFolder(Name, Folder));
    dialog.setOptions(Form.options());
    dialog.setFileMode(Form.fileMode());
    dialog.setAcceptMode(Form.acceptMode());
    dialog.setNameFilter(Form.nameFilter());
    dialog.setDefaultSuffix(Form.defaultSuffix());
    dialog.setSizeGripEnabled(Form.isSizeGripEnabled());
    if (!Name.isEmpty())
        dialog.selectFile(Name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    CheckName(path, Form.acceptMode() == QFileDialog::AcceptOpen ? TFileUse::Read : TFileUse::Write);
    return path;
}
