// What "Save steps" asks besides the file's name: the steps of the word at hand, or so many steps
// from the step shown or from the start, and whether the pages have a legend.
#pragma once

#include "ui_StepsOptions.h"

#include <QWidget>

class TTrieStepper;

struct TStepsChoice {
    enum class TFrom { WordStart, Shown, Start };
    TFrom From = TFrom::WordStart; // WordStart: the word at hand's steps, whatever Steps says
    int Steps = 0;
    bool Legend = true;
};

class TStepsOptions : public QWidget, public Ui::TStepsOptions {
    Q_OBJECT

public:
    // Of the replay as Stepper stands: a word typed in, which the pages cannot replay, is offered
    // neither as the word at hand nor as where they start.
    explicit TStepsOptions(const TTrieStepper &Stepper, QWidget *Parent = nullptr);

    TStepsChoice Choice() const;
};
