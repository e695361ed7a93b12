#include "FileDialogs.h"

#include "TextFiles.h"

#include <QFileDialog>
#include <QFileInfo>

std::optional<QString> ChooseFile(QWidget &Parent, QFileDialog &Form, const QString &Name)
{
    QFileDialog dialog(&Parent);
    dialog.setOptions(Form.options()); // first: they decide which dialog is built
    dialog.setFileMode(Form.fileMode());
    dialog.setAcceptMode(Form.acceptMode());
    dialog.setNameFilters(Form.nameFilters());
    dialog.setDefaultSuffix(Form.defaultSuffix());
    dialog.setSizeGripEnabled(Form.isSizeGripEnabled());
    dialog.setDirectory(Form.directory());
    if (!Name.isEmpty())
        dialog.selectFile(Name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    CheckName(path, Form.acceptMode() == QFileDialog::AcceptOpen ? TFileUse::Read : TFileUse::Write);
    Form.setDirectory(QFileInfo(path).absolutePath());
    return path;
}
