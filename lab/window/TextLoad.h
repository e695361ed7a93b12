// A text file read for the text pane: read, decoded, measured against the caps and cut into the
// pane's blocks, off the window's thread for a large file, so that the window only puts it in.
#pragma once

#include "lab/window/TextCaps.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>

struct TLoadedText {
    QString Path;
    QString Failure;      // why the file could not be read; empty when it was
    TextCaps::TPassed Passed = TextCaps::TPassed::None; // a cap the text passes: it is not to be shown
    QString Text;         // for the pane, TTextPane::Blocked
    bool Utf8 = false;
    bool CutAtZero = false;
};

// The whole of it, on any thread.
TLoadedText LoadText(const QString &Path);

class TTextLoad : public QObject {
    Q_OBJECT

public:
    explicit TTextLoad(QObject *Parent = nullptr);
    ~TTextLoad() override;

    // Loads Path, in place of a load under way: a small file at once, Loaded emitted before the
    // call returns; a larger one on the thread pool.
    void Start(const QString &Path);
    // The load under way comes to nothing.
    void Cancel();
    bool Busy() const { return Current != nullptr; }

    // Bytes of a file that loads in less than a frame or two.
    static constexpr qint64 AtOnce = 1 << 20;

signals:
    void Loaded(const TLoadedText &Text);

private:
    using TWatcher = QFutureWatcher<std::shared_ptr<const TLoadedText>>;
    TWatcher *Current = nullptr; // a child of this object
};
