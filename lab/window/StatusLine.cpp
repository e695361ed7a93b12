/*
 * Paints a label's text cut to the room it has. Shown works the cut out afresh for painting and
 * for tooltips, so a new size or font leaves nothing stale.
 */
#include "lab/window/StatusLine.h"

#include "lab/window/LabTexts.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

TStatusLine::TStatusLine(QWidget *Parent) : QLabel(Parent)
{
    // Its width is what the status bar has left, whatever it says.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString TStatusLine::Shown() const
{
    return fontMetrics().elidedText(LabTexts::ShortWords(text()), Qt::ElideRight, contentsRect().width());
}

QSize TStatusLine::sizeHint() const
{
    // A width of zero keeps a long text from widening the window; the height is still QLabel's.
    return {0, QLabel::sizeHint().height()};
}

QSize TStatusLine::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void TStatusLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), Shown(),
                          foregroundRole());
}

bool TStatusLine::event(QEvent *Event)
{
    // A text shown whole gets QLabel's own handling.
    if (Event->type() == QEvent::ToolTip && Shown() != text()) {
        QToolTip::showText(static_cast<QHelpEvent *>(Event)->globalPos(), LabTexts::ShortWords(text()), this);
        return true;
    }
    return QLabel::event(Event);
}
