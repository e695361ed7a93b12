// The controls of the step-by-step replay: steps, play and speed, a word to add or delete.
#pragma once

#include "ui_StepPanel.h"

#include <QGroupBox>

class TStepPanel : public QGroupBox, public Ui::TStepPanel {
    Q_OBJECT

public:
    explicit TStepPanel(QWidget *Parent = nullptr);

    // Play shows as pause while the steps play.
    void ShowPlaying(bool Playing);
};
