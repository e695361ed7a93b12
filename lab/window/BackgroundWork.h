// Work that may take longer than a frame, run on the thread pool so that the window never waits:
// one job at a time, a newer one cancels the one before, whose result is dropped.
#pragma once

#include "lab/window/LabScene.h"
#include "trie/TProgress.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TBackgroundWork : public QObject {
    Q_OBJECT

public:
    using Result = std::shared_ptr<const TLabScene>;
    // Returns none when Going said stop.
    using Job = std::function<Result(const TProgress &Going)>;

    explicit TBackgroundWork(QObject *Parent = nullptr);
    ~TBackgroundWork() override;

    void Start(Job Work);
    void Cancel();
    bool Busy() const { return Current != nullptr; }

signals:
    void Progress(int Permille);
    void Finished(TBackgroundWork::Result Scene);
    void Cancelled();
    void Failed(const QString &Reason);

private:
    void Done(QFutureWatcher<Result> *Watcher);
    void Drop();

    QFutureWatcher<Result> *Current = nullptr; // a child of this object
};
