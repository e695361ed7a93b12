/*
 * Fills the export form from the options given and reads them back from its widgets, which hold
 * the only state. A change of a widget calls Changed, which passes fresh Options to Estimated and
 * shows the words it returns.
 */
#include "lab/window/ExportOptions.h"

#include <cmath>

TExportOptions::TExportOptions(const TPictureOptions &Options, std::function<QString(const TPictureOptions &)> Estimate,
                               QWidget *Parent)
    : QWidget(Parent), Estimated(std::move(Estimate))
{
    setupUi(this);
    (Options.ByWidth ? ByWidth : ByScale)->setChecked(true);
    WidthBox->setEnabled(Options.ByWidth);
    ScaleBox->setEnabled(!Options.ByWidth);
    WidthBox->setValue(Options.Width);
    // The box holds whole percents. Rounding matters: 0.29 * 100 comes out just below 29, and a
    // bare cast would make it 28.
    ScaleBox->setValue(static_cast<int>(std::lround(Options.Scale * 100)));
    LegendBox->setChecked(Options.Legend);
    CaptionBox->setChecked(Options.Captioned);
    CaptionText->setEnabled(Options.Captioned);
    CaptionText->setText(Options.Caption);
    // Connected after the widgets are filled, so that the first estimate is asked once, by the
    // call below.
    for (QAbstractButton *box : {static_cast<QAbstractButton *>(ByWidth), static_cast<QAbstractButton *>(LegendBox),
                                 static_cast<QAbstractButton *>(CaptionBox)})
        connect(box, &QAbstractButton::toggled, this, &TExportOptions::Changed);
    for (QSpinBox *box : {WidthBox, ScaleBox})
        connect(box, &QSpinBox::valueChanged, this, &TExportOptions::Changed);
    connect(CaptionText, &QLineEdit::textChanged, this, &TExportOptions::Changed);
    Changed();
}

TPictureOptions TExportOptions::Options() const
{
    return {.ByWidth = ByWidth->isChecked(), .Width = WidthBox->value(), .Scale = ScaleBox->value() / 100.0,
            .Legend = LegendBox->isChecked(), .Captioned = CaptionBox->isChecked(), .Caption = CaptionText->text()};
}

void TExportOptions::Changed()
{
    Estimate->setText(Estimated(Options()));
}
