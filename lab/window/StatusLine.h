// The status line: one line that never asks for more width than the window has. A text too long
// for it is shown shortened, each very long word as its start and end around an ellipsis
// (LabTexts::ShortWords) and then the line cut at its end, and the tooltip shows it all; text()
// keeps it whole, as a screen reader reads it.
#pragma once

#include <QLabel>
#include <QString>

class TStatusLine : public QLabel {
    Q_OBJECT

public:
    explicit TStatusLine(QWidget *Parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    // What fits of the text.
    QString Shown() const;
};
