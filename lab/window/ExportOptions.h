// What a picture's save dialog asks besides the name: the PNG's size, the legend, a caption; and
// how large the picture would then be.
#pragma once

#include "ui_ExportOptions.h"

#include <QString>
#include <QWidget>

#include <functional>

struct TPictureOptions {
    bool ByWidth = true; // else by Scale
    int Width = 1920;    // pixels of the PNG
    double Scale = 1;    // of the drawing as shown
    bool Legend = true;
    bool Captioned = false;
    QString Caption;
};

class TExportOptions : public QWidget, public Ui::TExportOptions {
    Q_OBJECT

public:
    // Estimate words the size of a picture with the options; it is asked at each change.
    TExportOptions(const TPictureOptions &Options, std::function<QString(const TPictureOptions &)> Estimate,
                   QWidget *Parent = nullptr);

    TPictureOptions Options() const;

private:
    void Changed();

    std::function<QString(const TPictureOptions &)> Estimated;
};
