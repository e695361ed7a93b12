// The lab's main window: the text, the drawing of its trie, and the side panel that queries and
// measures it.
#pragma once

#include "lab/window/BackgroundWork.h"
#include "lab/window/PrefixAnswer.h"
#include "lab/window/StepHost.h"
#include "lab/window/TextLoad.h"
#include "ui_LabWindow.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QShortcut;
class TLabHelp;
class TPictureSaves;
class TStatusLine;
class TStepController;
class TStepPanel;
class QProgressBar;
class QToolButton;

class TLabWindow : public QMainWindow, private TStepHost {
    Q_OBJECT

public:
    explicit TLabWindow(QWidget *Parent = nullptr);
    ~TLabWindow() override;

    // Opens Path into the text pane, as "Open" does once its dialog is answered.
    void OpenFile(const QString &Path);
    // The same for a name given as bytes, as on the command line: one whose bytes the file system
    // would not get back from the window is refused.
    void OpenArgument(const QByteArray &Path);
    // What the window shows now: none until the first build is done.
    std::shared_ptr<const TLabScene> Scene() const override { return Shown; }
    // A large file is read for the text pane off the window's thread.
    bool Opening() const { return Loader.Busy(); }
    // A build runs, or waits for the keys to rest, or a file is read for it.
    bool Building() const override { return Work.Busy() || Debounce.isActive() || Loader.Busy(); }
    // The status line's text.
    QString Status() const override;

    // Says Text in the status line.
    void Say(const QString &Text) override;
    // News of the user's own command: said now, and kept at the head of the account of a build
    // under way, which would otherwise put it out of sight.
    void Tell(const QString &Text);
    // The figures of what is drawn as Options ask: the whole trie, or the words that begin with the
    // prefix a subtree is drawn below; the empty word among the words where it is shown.
    void ShowStatistics(const TTrieStatistics &Statistics, const TDrawingOptions &Options) override;
    // The words of an answer in the word list, which is left as it is when it lists them already.
    void ListWords(const TPrefixAnswer &Answer) override;
    std::string QueryBytes() const;
    // Shows Scene, its drawing, figures and words, saying Account, as a build does once done.
    void Present(const std::shared_ptr<const TLabScene> &Scene, const QString &Account) override;
    // Work of the replay off the window's thread, shown as a build is: its progress bar once it has
    // lasted, and "Cancel build" (Esc) for it where it is Cancellable.
    void ReplayWorking(bool Cancellable) override;
    void ReplayProgress(int Permille) override;
    void ReplayWorked() override;
    // The step-by-step replay, which stands in for the drawing of the whole text while its panel is on.
    TStepPanel *StepPanel() const { return Steps; }
    const TStepController &Stepping() const { return *StepControl; }

public slots:
    // Builds the text's trie and drawing again.
    void Rebuild();

signals:
    // A new scene is shown.
    void SceneShown();

private slots:
    void OpenClick();
    void CancelBuildClick();
    void FitClick();
    void AboutClick();
    void HelpClick();
    void TextChanged(int Position, int Removed, int Added);
    void QueryChanged();
    void WordChosen();
    void DrawingOptionsChanged();
    void NodeClicked(TTrieCanvas::Index Node);

private:
    // The replay's window: see TStepHost.
    std::string TextBytes() const override;
    std::string TypedBytes(const QString &Typed) const override;
    TDrawingAsk Asked() const override;
    const TTrieDrawing *Drawn() const override;
    void ShowDrawing(const std::shared_ptr<const TTrieDrawing> &Drawing) override;
    void MarkDrawing(TMarks Marks, std::optional<TTrieDrawing::Index> Followed) override;
    void ExplainMarks(TLegend Legend) override;
    void FocusDrawing() override;
    void MarkText(int Begin, int Length) override;
    void ShowEdits(const QString &Edits) override;

    void SetUpShortcuts();
    // The replay's controller, told of the window's changes before the window's own handlers are.
    void SetUpSteps();
    void SetUpPresentation();
    // Every text of the window at the projector's size while "Larger font" or the presentation asks.
    void ScaleTexts();
    // The drawing alone on the whole screen, the status line its caption.
    void Presentation(bool On);
    // The figures as the window tells them: below a prefix, of its words spelled whole; the empty
    // word among the words where it is shown.
    static TTrieStatistics AsShown(TTrieStatistics Statistics, std::size_t PrefixLetters, bool EmptyWord);
    void SetUpStatusBar();
    void StartWork(TBackgroundWork::Job Job);
    void ShowScene(const std::shared_ptr<const TLabScene> &Scene);
    void ShowAnswer(const TPrefixAnswer &Answer, const QString &Status);
    void MarkAndCenter(TMarks Marks);
    void WorkEnded();
    // The build under way ends without a drawing, for Why.
    void BuildStopped(const QString &Why);
    // Runs an open, telling why the file was not opened if it was not.
    void Opening(const std::function<void()> &Open);
    // Reads Path into the text pane, or tells why not: a large file off the window's thread.
    void Load(const QString &Path);
    void TextLoaded(const TLoadedText &Loaded);
    // Whether the canvas shows the scene's drawing, not the replay's.
    bool ShowsScene() const;
    // The trie whose drawing the canvas shows, the scene's or the replay's; none before the first.
    const TTrietree *DrawnTrie() const;
    // The whole figures of the trie drawn, kept with it: the root's answer then walks nothing.
    const TTrieStatistics &DrawnFigures() const;

    Ui::TLabWindow Form;
    TBackgroundWork Work;
    TTextLoad Loader;
    std::shared_ptr<const TLabScene> Shown;
    TSceneCache Scenes;
    QTimer Debounce;                // typing rebuilds once the keys rest
    QTimer ProgressDelay;           // progress shows only for a build, or the replay's work, that lasts
    bool ReplayBusy = false;        // the replay's work runs
    bool ReplayCancellable = false; // and can be cancelled
    QElapsedTimer WorkTime;         // since the work under way began: the build and drawing, not the typing pause
    TStatusLine *StatusLine;
    QProgressBar *BuildProgress;
    QToolButton *CancelButton;
    QString LastFolder;
    QString News; // what the next drawing's account begins with, as the file it comes from
    TStepPanel *Steps;
    TStepController *StepControl;
    QLabel *EditedLabel;           // "Edited trie", while one is shown
    QToolButton *BackToTextButton; // "Back to the text's trie" beside it
    TLabHelp *Help = nullptr;      // made when first asked for
    QShortcut *LeavePresentation;
    QList<QKeySequence> CancelKeys; // Esc, which leaves the presentation while it is on
    Qt::WindowStates PresentedFrom; // the window's state before the presentation
    TPictureSaves *Saves;
};
