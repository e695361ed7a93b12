#include "lab/window/LabDialogs.h"

#include "lab/window/LabTexts.h"
#include "text/TextFiles.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include <utility>
#include <vector>

namespace {

// A filter and the extension it gives a name typed without one.
using TFilters = std::vector<std::pair<QString, QString>>;

// Qt's own dialog, as the other window's: a desktop's dialog may ask before replacing the name as
// typed, and Qt adds the extension only after it. What is saved is asked below the dialog's fields,
// by Options, which stay their owner's.
class TSaveDialog : public QFileDialog {
public:
    TSaveDialog(QWidget &Parent, const QString &Title, const QString &Folder, TFilters Filters, QWidget *Options)
        : QFileDialog(&Parent, Title, Folder), Filters(std::move(Filters)), Options(Options)
    {
        QStringList names;
        for (const auto &[name, suffix] : this->Filters)
            names << name;
        setNameFilters(names);
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        // Qt's own dialog lays itself out in a grid: the options take a row of it.
        if (auto *grid = qobject_cast<QGridLayout *>(layout()); grid && Options)
            grid->addWidget(Options, grid->rowCount(), 0, 1, grid->columnCount());
    }
    ~TSaveDialog() override
    {
        if (Options)
            Options->setParent(nullptr);
    }
    TSaveDialog(const TSaveDialog &) = delete;
    TSaveDialog &operator=(const TSaveDialog &) = delete;

    qsizetype Chosen() const
    {
        for (std::size_t i = 0; i < Filters.size(); ++i)
            if (selectedNameFilter() == Filters[i].first)
                return static_cast<qsizetype>(i);
        return 0;
    }

    // The path chosen, or none when the dialog was cancelled.
    std::optional<QString> Path()
    {
        if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = selectedFiles().front();
        CheckName(path, TFileUse::Write);
        return path;
    }

protected:
    // The filter chosen last names the extension that a bare name takes.
    void accept() override
    {
        setDefaultSuffix(Filters[static_cast<std::size_t>(Chosen())].second);
        QFileDialog::accept();
    }

private:
    TFilters Filters;
    QWidget *Options;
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

std::optional<TPictureFile> ChoosePicture(QWidget &Parent, const QString &Title, const QString &Folder,
                                          const TPictureOptions &Options,
                                          std::function<QString(const TPictureOptions &)> Estimate)
{
    TExportOptions options(Options, std::move(Estimate));
    TSaveDialog dialog(Parent, Title, Folder,
                       {{LabTexts::SvgFilter(), QStringLiteral("svg")}, {LabTexts::PngFilter(), QStringLiteral("png")}},
                       &options);
    const std::optional<QString> path = dialog.Path();
    if (!path)
        return std::nullopt;
    const QString suffix = QFileInfo(*path).suffix().toLower();
    const bool png = suffix == QLatin1String("png") || (suffix != QLatin1String("svg") && dialog.Chosen() == 1);
    return TPictureFile{*path, png, options.Options()};
}

std::optional<QString> ChoosePdf(QWidget &Parent, const QString &Title, const QString &Folder, QWidget *Options)
{
    TSaveDialog dialog(Parent, Title, Folder, {{LabTexts::PdfFilter(), QStringLiteral("pdf")}}, Options);
    return dialog.Path();
}
