// The lab's saves of what it draws: "Save drawing" and "Save view" as an SVG or a PNG picture, "Save
// steps" as a PDF of the replay's steps. Each asks what to save and says how large it would be; a
// picture too large to write or to read is refused with the reason, the view or a subtree offered
// instead; then it is written off the window's thread (TExportRun) and the status line told how
// that ended.
#pragma once

#include "lab/canvas/DrawingExport.h"
#include "lab/window/ExportOptions.h"
#include "lab/window/ExportRun.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class TLabWindow;
namespace Ui {
class TLabWindow;
}

class TPictureSaves : public QObject {
    Q_OBJECT

public:
    // Form: the window's, whose save commands and drawing these are. Folder: where the dialogs
    // start; a save moves it to its file's folder.
    TPictureSaves(TLabWindow &Window, const Ui::TLabWindow &Form, QString &Folder);

private:
    enum class TInstead { All, View, Subtree, Nothing };

    void SaveDrawing(bool Whole);
    void SaveSteps();
    // Asks what to save of a whole drawing that Why says is too large: it all (where AllowAll), the
    // view, or the subtree below Prefix where there is one.
    TInstead Offer(const QString &Why, bool AllowAll, const QString &Prefix);
    void Write(const QString &Path, std::shared_ptr<const TTrieDrawing> Drawing, TMarks Marks, const TExportView &View,
               bool Png);
    void WriteSubtree(const QString &Path, const TPictureOptions &Options, bool Png);
    void Start(const QString &Label, const QString &Path, TExportRun::Job Job);
    void Ended(const QString &Account);

    // What a picture's caption says by default: the step's narration, or the query and its answer.
    QString CaptionNow() const;
    // The prefix whose subtree can be saved instead of the whole drawing: as much of the query as
    // the trie holds, when it is not drawn alone already; empty when there is none.
    QString SubtreePrefix() const;

    TLabWindow &Window;
    const Ui::TLabWindow &Form;
    QString &Folder;
    TExportRun Export;
};
