/*
 * Turns a path into a TLoadedText, in the caller's thread or on the pool, and hands it over
 * through Loaded either way. Current marks the one pooled load still wanted; Cancel, which Start
 * calls first, detaches it.
 */
#include "lab/window/TextLoad.h"

#include "lab/window/LabTexts.h"
#include "lab/window/TextBytes.h"
#include "lab/window/TextPane.h"
#include "text/FileErrors.h"
#include "text/TextFiles.h"

#include <QFileInfo>
#include <QtConcurrent>

#include <new>

TLoadedText LoadText(const QString &Path)
{
    TLoadedText loaded;
    loaded.Path = Path;
    try {
        const TTextFile file = ReadTextFile(Path, TextCaps::Text);
        TDecodedText decoded = DecodeText(file.Text);
        // What the text holds, a break counted once, which reading stops just past; the lines as shown.
        loaded.Passed = TextCaps::Passed(HeldSize(file.Text), decoded.Text);
        if (loaded.Passed == TextCaps::TPassed::None)
            loaded.Text = TTextPane::Blocked(decoded.Text);
        loaded.Utf8 = decoded.Utf8;
        loaded.CutAtZero = file.CutAtZero;
    } catch (const EFileError &error) {
        loaded.Failure = QString::fromUtf8(error.what());
    } catch (const std::bad_alloc &) {
        // Drops whatever was filled in before memory ran out, so Path is set again.
        loaded = TLoadedText{};
        loaded.Path = Path;
        loaded.Failure = LabTexts::OutOfMemory();
    }
    return loaded;
}

TTextLoad::TTextLoad(QObject *Parent) : QObject(Parent) {}

TTextLoad::~TTextLoad()
{
    Cancel();
}

void TTextLoad::Start(const QString &Path)
{
    Cancel();
    // A missing file has size 0, so its failure is reported at once.
    if (QFileInfo(Path).size() <= AtOnce) {
        emit Loaded(LoadText(Path));
        return;
    }
    Current = new TWatcher(this);
    connect(Current, &QFutureWatcherBase::finished, this, [this, watcher = Current] {
        if (watcher != Current)
            return;
        const std::shared_ptr<const TLoadedText> loaded = watcher->result();
        // Cleared before the signal, so that a slot sees Busy() false and may call Start again.
        Current = nullptr;
        watcher->deleteLater();
        emit Loaded(*loaded);
    });
    // Set after connecting, so the finish is not missed. The task holds its own copy of Path and
    // nothing of this object, which may go first.
    Current->setFuture(QtConcurrent::run([Path] { return std::make_shared<const TLoadedText>(LoadText(Path)); }));
}

void TTextLoad::Cancel()
{
    if (!Current)
        return;
    Current->disconnect(this);
    Current->deleteLater(); // the read runs to its end and is dropped
    Current = nullptr;
}
