/*
 * Fills the form for saving steps from where the replay stands and reads the answer back as a
 * TStepsChoice. The items of StepsFrom carry TFrom values as data, which Choice() casts back.
 */
#include "lab/window/StepsOptions.h"

#include "lab/steps/TrieStepper.h"
#include "lab/window/LabTexts.h"

TStepsOptions::TStepsOptions(const TTrieStepper &Stepper, QWidget *Parent) : QWidget(Parent)
{
    setupUi(this);
    StepsFrom->setItemData(0, static_cast<int>(TStepsChoice::TFrom::Shown));
    StepsFrom->setItemData(1, static_cast<int>(TStepsChoice::TFrom::Start));
    const TJob *job = Stepper.Job();
    const QString word = job ? QString::fromLatin1(job->Word) : QString();
    const bool typed = job && job->At == TJob::Typed;
    if (typed) {
        WordSteps->setText(LabTexts::TypedWordAtHand(word));
        // Takes away the Shown item, leaving Start; Choice() reads the item's data, so the shifted
        // index does not matter.
        StepsFrom->removeItem(0);
    } else if (job) {
        WordSteps->setText(LabTexts::WordAtHand(word, static_cast<qint64>(job->Steps())));
    }
    if (!job || typed) {
        WordSteps->setEnabled(false);
        CountedSteps->setChecked(true);
    }
}

TStepsChoice TStepsOptions::Choice() const
{
    if (WordSteps->isChecked())
        return {TStepsChoice::TFrom::WordStart, 0, LegendBox->isChecked()};
    return {static_cast<TStepsChoice::TFrom>(StepsFrom->currentData().toInt()), StepsBox->value(), LegendBox->isChecked()};
}
