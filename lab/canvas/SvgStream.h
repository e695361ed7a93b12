// A paint device that writes an SVG file while it is painted: each shape, run of lines or text is
// one element, written at once, so that a picture of millions of nodes never stands whole in
// memory (Qt's own SVG generator holds the document until it ends). The root is a plain <svg> in
// the default namespace, with a title and a description.
#pragma once

#include <QPaintDevice>
#include <QSizeF>
#include <QString>

#include <memory>

class QIODevice;
class TSvgEngine;

class TSvgStream : public QPaintDevice {
public:
    // Size: the picture's, in pixels. Output takes the bytes; it reports its own failures.
    TSvgStream(QIODevice &Output, QSizeF Size, const QString &Title, const QString &Description);
    ~TSvgStream() override;
    TSvgStream(const TSvgStream &) = delete;
    TSvgStream &operator=(const TSvgStream &) = delete;

    QPaintEngine *paintEngine() const override;

    // What is painted from here on is one group of Class, with Id when not empty; the group open
    // before is closed.
    void OpenGroup(const QString &Class, const QString &Id = {});
    void CloseGroup();

protected:
    int metric(PaintDeviceMetric Metric) const override;

private:
    QSizeF Size;
    std::unique_ptr<TSvgEngine> Engine;
};
