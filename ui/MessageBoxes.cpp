/*
 * Puts up the program's modal boxes through one helper that fixes caption, button and keys, so
 * that the two kinds differ only in icon and in the end of the text.
 */
#include "ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

void Show(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void ShowMessage(const QString &Text)
{
    Show(QMessageBox::NoIcon, Text);
}

void ShowError(const QString &Text)
{
    QString text = Text;
    // A text ending in '!' or '.' is left alone; a letter or digit gets the stop.
    if (!text.isEmpty() && text.back().unicode() > '.')
        text += '.';
    Show(QMessageBox::Critical, text);
}

QString ApplicationTitle()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    name.truncate(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    return name.left(1) + name.mid(1).toLower();
}
