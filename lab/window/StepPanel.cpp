/*
 * Builds the replay's panel from its form, gives the buttons icons of the current style, and keeps
 * the play button's icon, text and accessible name together whenever playing starts or stops.
 */
#include "StepPanel.h"

#include <QStyle>

TStepPanel::TStepPanel(QWidget *Parent) : QGroupBox(Parent)
{
    // Creates the buttons, so it must run before the table below copies their pointers.
    setupUi(this);
    const std::pair<QToolButton *, QStyle::StandardPixmap> icons[] = {
        {ToStartButton, QStyle::SP_MediaSkipBackward}, {WordBackButton, QStyle::SP_MediaSeekBackward},
        {BackButton, QStyle::SP_ArrowLeft},            {ForwardButton, QStyle::SP_ArrowRight},
        {WordForwardButton, QStyle::SP_MediaSeekForward}, {ToEndButton, QStyle::SP_MediaSkipForward},
    };
    for (const auto &[button, icon] : icons)
        button->setIcon(style()->standardIcon(icon));
    ShowPlaying(false);
}

void TStepPanel::ShowPlaying(bool Playing)
{
    PlayButton->setIcon(style()->standardIcon(Playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    PlayButton->setText(Playing ? tr("Pause") : tr("Play"));
    PlayButton->setAccessibleName(PlayButton->text());
}
