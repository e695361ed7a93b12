// An SVG file of the lab read back for its tests: its root, title and description, and where the
// groups of each class lie.
#pragma once

#include <QFile>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QXmlStreamReader>

// An SVG file read back; the box of each group of a class comes from the coordinates of what it
// holds.
struct TSvg {
    QString Root, Namespace, Prefix, Title, Description, Error;
    QSizeF Size;
    QMap<QString, QList<QRectF>> Boxes; // by class, in the order of the file
    QMap<QString, QString> Texts;       // by class, the text of all its groups
    QMap<QString, QString> Attributes;  // by a group's id, the attribute values of what it holds
};

inline QRectF BoxOfPoints(const QList<double> &Numbers)
{
    QRectF box;
    for (qsizetype i = 0; i + 1 < Numbers.size(); i += 2) {
        const QRectF point(Numbers[i], Numbers[i + 1], 0, 0);
        box = box.isNull() ? point : box.united(point);
    }
    return box;
}

// A path's control points hold its curves: their box holds the shape's.
inline QRectF BoxOf(const QXmlStreamReader &Reader, double LetterHeight)
{
    const QXmlStreamAttributes a = Reader.attributes();
    const auto number = [&](const char *Name) { return a.value(QLatin1String(Name)).toDouble(); };
    const QStringView element = Reader.name();
    if (element == QLatin1String("ellipse"))
        return QRectF(number("cx") - number("rx"), number("cy") - number("ry"), 2 * number("rx"), 2 * number("ry"));
    if (element == QLatin1String("text")) // from its baseline up, no wider than it could be written
        return QRectF(number("x"), number("y") - LetterHeight, 1, LetterHeight);
    if (element == QLatin1String("path")) {
        QList<double> numbers;
        static const QRegularExpression Number(QStringLiteral("-?[0-9.]+"));
        for (const QRegularExpressionMatch &match : Number.globalMatch(a.value(QLatin1String("d"))))
            numbers << match.captured().toDouble();
        return BoxOfPoints(numbers);
    }
    return {};
}

inline TSvg ReadSvg(const QString &Path)
{
    TSvg svg;
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        svg.Error = file.errorString();
        return svg;
    }
    QXmlStreamReader reader(&file);
    QString group, id;
    int depth = 0, groupDepth = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 1) {
                svg.Root = reader.name().toString();
                svg.Namespace = reader.namespaceUri().toString();
                svg.Prefix = reader.prefix().toString();
                svg.Size = {reader.attributes().value("width").toDouble(), reader.attributes().value("height").toDouble()};
            } else if (depth == 2 && reader.name() == QLatin1String("title")) {
                svg.Title = reader.readElementText();
                --depth;
            } else if (depth == 2 && reader.name() == QLatin1String("desc")) {
                svg.Description = reader.readElementText();
                --depth;
            } else if (reader.name() == QLatin1String("g")) {
                group = reader.attributes().value("class").toString();
                id = reader.attributes().value("id").toString();
                svg.Boxes[group].append(QRectF());
                if (!id.isEmpty())
                    svg.Attributes[id];
                groupDepth = depth;
            } else if (groupDepth > 0) {
                if (!id.isEmpty())
                    for (const QXmlStreamAttribute &attribute : reader.attributes())
                        svg.Attributes[id] += attribute.value().toString() + QLatin1Char(' ');
                const double letter = reader.attributes().value("font-size").toDouble();
                const QRectF box = BoxOf(reader, letter);
                QRectF &all = svg.Boxes[group].last();
                all = all.isNull() ? box : all.united(box);
                if (reader.name() == QLatin1String("text")) {
                    svg.Texts[group] += reader.readElementText() + QLatin1Char(' ');
                    --depth;
                }
            }
        } else if (reader.isEndElement()) {
            if (depth == groupDepth)
                groupDepth = -1;
            --depth;
        }
    }
    if (reader.hasError())
        svg.Error = reader.errorString();
    return svg;
}

