#include "LabDialogs.h"

#include "LabTexts.h"
#include "TextFiles.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Qt's own dialog, as the other window's: a desktop's dialog may ask before replacing the name as
// typed, and Qt adds the extension only after it.
class TPictureDialog : public QFileDialog {
public:
    TPictureDialog(QWidget &Parent, const QString &Title, const QString &Folder)
        : QFileDialog(&Parent, Title, Folder, LabTexts::SvgFilter() + QStringLiteral(";;") + LabTexts::PngFilter())
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
    }

    bool PngChosen() const { return selectedNameFilter() == LabTexts::PngFilter(); }

protected:
    // The filter chosen last names the extension that a bare name takes.
    void accept() override
    {
        setDefaultSuffix(PngChosen() ? QStringLiteral("png") : QStringLiteral("svg"));
        QFileDialog::accept();
    }
};

} // namespace

std::optional<QString> ChooseText(QWidget &Parent, const QString &Folder)
{
    const QString path = QFileDialog::getOpenFileName(&Parent, LabTexts::OpenTitle(), Folder, LabTexts::TextFilter());
    if (path.isEmpty())
        return std::nullopt;
    CheckName(path, TFileUse::Read);
    return path;
}

std::optional<TPictureFile> ChoosePicture(QWidget &Parent, const QString &Title, const QString &Folder)
{
    TPictureDialog dialog(Parent, Title, Folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    CheckName(path, TFileUse::Write);
    const QString suffix = QFileInfo(path).suffix().toLower();
    return TPictureFile{path, suffix == QLatin1String("png") || (suffix != QLatin1String("svg") && dialog.PngChosen())};
}
