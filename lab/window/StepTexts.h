// What the status line says of the step-by-step replay, in the lab's language.
#pragma once

#include "DrawingPainter.h"

#include <QCoreApplication>
#include <QString>

class TTrieStepper;

class StepTexts {
    Q_DECLARE_TR_FUNCTIONS(StepTexts)

public:
    // The steps of the word at hand done so far, as 't' — exists, 'e' — new node; «the» now 2 times.
    static QString Narration(const TTrieStepper &Stepper);
    // What the drawing's colours mean while the replay shows it.
    static TLegend Legend();
    static QString NotAWord(const QString &Word);
    static QString NotInTrie(const QString &Word);
};
