// The controls of the step-by-step replay: steps, play and speed, a word to add, delete or search.
#pragma once

#include "ui_StepPanel.h"

#include <QGroupBox>

class TStepPanel : public QGroupBox, public Ui::TStepPanel {
    Q_OBJECT

public:
    explicit TStepPanel(QWidget *Parent = nullptr);

    // Play shows as pause while the steps play.
    void ShowPlaying(bool Playing);
    // Steps a second while playing, as the speed slider stands: one of a few, from a quarter to twenty.
    double Speed() const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ShowSpeed();
};
