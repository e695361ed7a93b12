/*
 * Dresses the replay's controls and turns the speed slider's position into steps a second. The
 * slider holds an index into Speeds, the one place the speed is kept: Speed() looks it up, and
 * ShowSpeed() writes it out at each change. The event filter keeps the slider's keys for the
 * slider, and ShowPlaying() makes the play button match the state its caller passes.
 */
#include "lab/window/StepPanel.h"

#include <QKeyEvent>
#include <QLocale>
#include <QStyle>

#include <iterator>

namespace {

// Slow enough to explain each step aloud, fast enough to run through a sentence.
constexpr double Speeds[] = {0.25, 0.5, 1, 2, 5, 10, 20};
constexpr int FirstSpeed = 3; // 2 steps a second

} // namespace

TStepPanel::TStepPanel(QWidget *Parent) : QGroupBox(Parent)
{
    setupUi(this);
    const std::pair<QToolButton *, QStyle::StandardPixmap> icons[] = {
        {ToStartButton, QStyle::SP_MediaSkipBackward}, {WordBackButton, QStyle::SP_MediaSeekBackward},
        {BackButton, QStyle::SP_ArrowLeft},            {ForwardButton, QStyle::SP_ArrowRight},
        {WordForwardButton, QStyle::SP_MediaSeekForward}, {ToEndButton, QStyle::SP_MediaSkipForward},
    };
    for (const auto &[button, icon] : icons)
        button->setIcon(style()->standardIcon(icon));
    // Speed() indexes Speeds with the slider's value unchecked, so the range must end at the
    // table's last index.
    SpeedSlider->setRange(0, static_cast<int>(std::size(Speeds)) - 1);
    SpeedSlider->setValue(FirstSpeed);
    connect(SpeedSlider, &QSlider::valueChanged, this, &TStepPanel::ShowSpeed);
    SpeedSlider->installEventFilter(this);
    // The value was set before the connection, so the first speed has to be shown by hand.
    ShowSpeed();
    ShowPlaying(false);
}

void TStepPanel::ShowPlaying(bool Playing)
{
    PlayButton->setIcon(style()->standardIcon(Playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    PlayButton->setText(Playing ? tr("Pause") : tr("Play"));
    PlayButton->setAccessibleName(PlayButton->text());
}

double TStepPanel::Speed() const
{
    return Speeds[SpeedSlider->value()];
}

// The slider's own keys move it, before the panel's keys that step the replay see them.
bool TStepPanel::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == SpeedSlider && Event->type() == QEvent::ShortcutOverride) {
        switch (static_cast<QKeyEvent *>(Event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // An accepted override makes Qt send the key on as a plain key press instead of firing
            // a shortcut.
            Event->accept();
            return true;
        default:
            break;
        }
    }
    return QGroupBox::eventFilter(Watched, Event);
}

void TStepPanel::ShowSpeed()
{
    const QString speed = tr("%1 steps/s").arg(QLocale().toString(Speed()));
    SpeedValue->setText(speed);
    SpeedSlider->setAccessibleDescription(speed);
}
