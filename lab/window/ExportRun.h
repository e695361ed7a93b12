// An export on the thread pool, so that the window goes on: once it has run for half a second a
// box shows its progress, and its "Cancel" stops it.
#pragma once

#include "lab/canvas/DrawingExport.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QProgressDialog;
class QWidget;

class TExportRun : public QObject {
    Q_OBJECT

public:
    // Returns what the status line says of it: written, cancelled, or why not. It raises nothing.
    using Job = std::function<QString(const TProgress &Going)>;

    // Window: what the box stands over.
    explicit TExportRun(QWidget &Window);
    // An export under way is told to stop; it owns all it reads and leaves its file as it was.
    ~TExportRun() override;

    // Label says what is done in the box; Cancelled is said should "Cancel" stop it.
    void Start(const QString &Label, const QString &Cancelled, Job Work);
    bool Busy() const { return Current != nullptr; }

signals:
    void Ended(const QString &Account);

private:
    void Done();

    QWidget &Window;
    QFutureWatcher<QString> *Current = nullptr; // a child of this object
    QProgressDialog *Box = nullptr;             // a child of the window, while it runs
    QTimer ShowBox;
    QString Cancelled;
};
