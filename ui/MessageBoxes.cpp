#include "MessageBoxes.h"

#include "TApplication.h"

#include <QMessageBox>

namespace {

void Show(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, TApplication::Title(), text, QMessageBox::Ok);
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
    Show(QMessageBox::Critical, ErrorText(Text));
}

QString ErrorText(QString Text)
{
    if (!Text.isEmpty() && Text.back().unicode() > '.')
        Text += '.';
    return Text;
}
