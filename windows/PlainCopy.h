// What a copy or a drag out of a plain text pane carries: the selection's text alone, as
// toPlainText gives it. Qt's own offers HTML and OpenDocument text besides, and writes them all,
// block by block, the moment anyone asks for any of its formats: for a text of millions of lines,
// long enough to hold the window (bench/RESULTS.md).
#pragma once

#include <QMimeData>
#include <QString>
#include <QTextCursor>

// A new object for Qt's clipboard or drag, which owns it, as createMimeDataFromSelection returns.
inline QMimeData *PlainCopy(const QTextCursor &Selection)
{
    QString text = Selection.selectedText();
    for (QChar &c : text)
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}
