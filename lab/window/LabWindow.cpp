/*
 * Joins the text pane, the builds, the canvas, the query box and the step replay in one window. An
 * edit arms Debounce, whose timeout calls Rebuild; the job given to Work makes a trie and its
 * drawing. The finished scene goes through ShowScene to Present, which puts it in Shown, on the
 * canvas and into the statistics, the word list and the status line. The canvas may hold the
 * replay's drawing instead, so queries and clicks first ask DrawnTrie which trie is in view. News
 * keeps a message told during a build until the build's account can follow it.
 */
#include "lab/window/LabWindow.h"

#include "lab/window/LabDialogs.h"
#include "lab/window/LabHelp.h"
#include "lab/window/LabTexts.h"
#include "lab/window/PictureSaves.h"
#include "lab/window/StatusLine.h"
#include "lab/window/StepController.h"
#include "lab/window/StepPanel.h"
#include "lab/window/StepTexts.h"
#include "lab/window/TextBytes.h"
#include "lab/window/TextLoad.h"
#include "text/TextFiles.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QShortcut>
#include <QToolButton>

#include <new>
#include <optional>

namespace {

// Typing: rebuild once the keys rest this long.
constexpr int TypingPause = 200;
// A build shows its progress once it has run this long.
constexpr int ProgressAfter = 500;
// "Larger font": large enough to read from the back of a lecture room.
constexpr double ProjectorScale = 1.6;
// The presentation's caption, against the larger font: a line read from across the room.
constexpr double CaptionScale = 1.5;

// A font sized in pixels reports a point size of -1, so the unit in use is the one scaled: 10
// points at 1.6 become 16. Pixels are rounded to whole numbers and kept at 1 or more, since Qt
// takes no size of zero.
QFont Scaled(QFont Font, double Scale)
{
    if (Font.pointSizeF() > 0)
        Font.setPointSizeF(Font.pointSizeF() * Scale);
    else
        Font.setPixelSize(std::max(1, static_cast<int>(std::lround(Font.pixelSize() * Scale))));
    return Font;
}

// The platform's keys for a standard command; where it has none (as some desktops for Quit), the
// usual ones.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey Command, const QKeySequence &Usual)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(Command);
    return keys.isEmpty() ? QList<QKeySequence>{Usual} : keys;
}

} // namespace

// The widgets made in this list have no parent yet; the status bar takes ownership of them when
// SetUpStatusBar and SetUpSteps add them.
TLabWindow::TLabWindow(QWidget *Parent)
    : QMainWindow(Parent), StatusLine(new TStatusLine), BuildProgress(new QProgressBar), CancelButton(new QToolButton),
      EditedLabel(new QLabel), BackToTextButton(new QToolButton)
{
    Form.setupUi(this);
    // Must run before SetUpSteps, which hands the step action's shortcut on to the step
    // controller.
    SetUpShortcuts();
    SetUpStatusBar();
    SetUpSteps();
    Saves = new TPictureSaves(*this, Form, LastFolder);
    Form.MainSplitter->setStretchFactor(0, 2);
    Form.MainSplitter->setStretchFactor(1, 5);
    Form.MainSplitter->setStretchFactor(2, 2);
    SetUpPresentation();
    ScaleTexts();
    Form.MoreWords->hide();
    Form.TrieBytesCaption->setToolTip(LabTexts::NodeBytes());
    Form.TrieBytesValue->setToolTip(LabTexts::NodeBytes());

    Debounce.setSingleShot(true);
    ProgressDelay.setSingleShot(true);
    ProgressDelay.setInterval(ProgressAfter);
    connect(&Debounce, &QTimer::timeout, this, &TLabWindow::Rebuild);
    // Builds and the replay share this delay and the bar. The cancel button appears only when
    // there is something to cancel: a build, or replay work that was announced as cancellable.
    connect(&ProgressDelay, &QTimer::timeout, this, [this] {
        BuildProgress->show();
        CancelButton->setVisible(Work.Busy() || ReplayCancellable);
        // The replay says what it does itself.
        if (Work.Busy())
            Say(News.isEmpty() ? LabTexts::Building() : LabTexts::Then(News, LabTexts::Building()));
    });
    connect(&Work, &TBackgroundWork::Progress, BuildProgress, &QProgressBar::setValue);
    // WorkEnded has to come first. ShowScene can start the next job, through Present and
    // DrawingOptionsChanged, and WorkEnded would then stop that job's timer and disable its cancel
    // action.
    connect(&Work, &TBackgroundWork::Finished, this, [this](const TBackgroundWork::Result &scene) {
        WorkEnded();
        ShowScene(scene);
    });
    connect(&Work, &TBackgroundWork::Cancelled, this, [this] { BuildStopped(LabTexts::Cancelled()); });
    connect(&Work, &TBackgroundWork::Failed, this,
            [this](const QString &reason) { BuildStopped(LabTexts::BuildFailed(reason)); });

    // This signal, unlike contentsChanged, carries the counts of removed and added characters by
    // which TextChanged picks its delay.
    connect(Form.TextPane->document(), &QTextDocument::contentsChange, this, &TLabWindow::TextChanged);
    connect(&Loader, &TTextLoad::Loaded, this, &TLabWindow::TextLoaded);
    // Folding changes the words themselves, so it needs a new trie, while the view's options below
    // need at most a new drawing. Slots run in the order they were connected: SetUpSteps ran
    // earlier, so the step controller hears this signal before the window does.
    connect(Form.FoldCapitals, &QCheckBox::toggled, this, &TLabWindow::Rebuild);
    connect(Form.QueryBox, &QLineEdit::textChanged, this, &TLabWindow::QueryChanged);
    connect(Form.WordList, &QListWidget::currentRowChanged, this, &TLabWindow::WordChosen);
    connect(Form.CompressedView, &QCheckBox::toggled, this, &TLabWindow::DrawingOptionsChanged);
    connect(Form.OnlySubtree, &QCheckBox::toggled, this, &TLabWindow::DrawingOptionsChanged);
    connect(Form.actionOpen, &QAction::triggered, this, &TLabWindow::OpenClick);
    connect(Form.actionCancelBuild, &QAction::triggered, this, &TLabWindow::CancelBuildClick);
    connect(Form.actionAbout, &QAction::triggered, this, &TLabWindow::AboutClick);
    connect(Form.actionFocusText, &QAction::triggered, Form.TextPane,
            [this] { Form.TextPane->setFocus(Qt::ShortcutFocusReason); });
    connect(Form.actionFocusDrawing, &QAction::triggered, this,
            [this] { Form.Canvas->setFocus(Qt::ShortcutFocusReason); });
    connect(Form.actionZoomIn, &QAction::triggered, Form.Canvas, &TTrieCanvas::ZoomIn);
    connect(Form.actionZoomOut, &QAction::triggered, Form.Canvas, &TTrieCanvas::ZoomOut);
    connect(Form.actionFitToWindow, &QAction::triggered, this, &TLabWindow::FitClick);
    connect(Form.actionActualSize, &QAction::triggered, Form.Canvas, &TTrieCanvas::ActualSize);
    connect(Form.actionLargerFont, &QAction::toggled, this, &TLabWindow::ScaleTexts);
    connect(Form.actionPresent, &QAction::toggled, this, &TLabWindow::Presentation);
    connect(Form.actionEmptyWord, &QAction::toggled, this, &TLabWindow::DrawingOptionsChanged);
    connect(Form.actionHelp, &QAction::triggered, this, &TLabWindow::HelpClick);
    connect(Form.actionShowLegend, &QAction::toggled, Form.Canvas, &TTrieCanvas::SetLegendVisible);
    connect(Form.Canvas, &TTrieCanvas::NodeClicked, this, &TLabWindow::NodeClicked);
    connect(Form.TextPane, &TTextPane::Refused, this,
            [this](TextCaps::TPassed cap, bool pasted) { Tell(LabTexts::EditRefused(cap, pasted)); });
    connect(Form.actionFocusQuery, &QAction::triggered, this, [this] {
        Form.QueryBox->setFocus(Qt::ShortcutFocusReason);
        Form.QueryBox->selectAll();
    });
    connect(Form.actionFocusWords, &QAction::triggered, this,
            [this] { Form.WordList->setFocus(Qt::ShortcutFocusReason); });

    Say(LabTexts::Ready());
    // A first build, even of an empty pane, gives Shown its first scene; until there is one,
    // DrawingOptionsChanged returns at once.
    Rebuild();
}

TLabWindow::~TLabWindow() = default;

void TLabWindow::SetUpShortcuts()
{
    const std::pair<QAction *, QList<QKeySequence>> keys[] = {
        {Form.actionOpen, StandardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O)},
        {Form.actionSaveDrawing, StandardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S)},
        {Form.actionSaveView, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        // The steps' PDF is a handout: what printing would make.
        {Form.actionSaveSteps, StandardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P)},
        {Form.actionQuit, StandardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q)},
        {Form.actionZoomIn, StandardKeys(QKeySequence::ZoomIn, Qt::CTRL | Qt::Key_Plus)
                                << QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {Form.actionZoomOut, StandardKeys(QKeySequence::ZoomOut, Qt::CTRL | Qt::Key_Minus)},
        {Form.actionFitToWindow, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}},
        {Form.actionActualSize, {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        {Form.actionLargerFont, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}},
        {Form.actionPresent, {QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F11)}},
        {Form.actionEmptyWord, {QKeySequence(Qt::CTRL | Qt::Key_E)}},
        {Form.actionShowLegend, {QKeySequence(Qt::CTRL | Qt::Key_L)}},
        {Form.actionCompressed, {QKeySequence(Qt::CTRL | Qt::Key_R)}},
        {Form.actionOnlySubtree, {QKeySequence(Qt::CTRL | Qt::Key_T)}},
        // A key that no keyboard layout moves: a letter's shortcut needs a Latin layout at hand.
        {Form.actionStepByStep, {QKeySequence(Qt::Key_F8)}},
        {Form.actionTextTrie, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)}},
        {Form.actionFocusText, {QKeySequence(Qt::CTRL | Qt::Key_1)}},
        {Form.actionFocusDrawing, {QKeySequence(Qt::CTRL | Qt::Key_2)}},
        {Form.actionFocusWords, {QKeySequence(Qt::CTRL | Qt::Key_3)}},
        {Form.actionFocusQuery, StandardKeys(QKeySequence::Find, Qt::CTRL | Qt::Key_F)},
        {Form.actionCancelBuild, StandardKeys(QKeySequence::Cancel, Qt::Key_Escape)},
        {Form.actionHelp, StandardKeys(QKeySequence::HelpContents, Qt::Key_F1)},
        {Form.actionAbout, {QKeySequence(Qt::CTRL | Qt::Key_F1)}},
    };
    for (const auto &[action, sequences] : keys) {
        // Every sequence works, but the tooltip names just the first: F5, not F11, for the
        // presentation.
        action->setShortcuts(sequences);
        // The tooltip names the key, so that the keyboard is found from the mouse.
        if (!sequences.isEmpty())
            action->setToolTip(
                QStringLiteral("%1 (%2)").arg(action->toolTip(), sequences.first().toString(QKeySequence::NativeText)));
    }
    Form.actionCancelBuild->setEnabled(false);
    // Kept because Presentation takes these keys away while Esc has another use, and gives them
    // back at its end.
    CancelKeys = Form.actionCancelBuild->shortcuts();
    // The keys work while the menu bar is hidden too.
    for (const QAction *menu : Form.MenuBar->actions())
        for (QAction *action : menu->menu()->actions())
            if (!action->isSeparator())
                addAction(action);
}

void TLabWindow::SetUpPresentation()
{
    // Qt fires neither of two enabled shortcuts that share a key. This one is therefore enabled
    // only during the presentation, when actionCancelBuild has given up its keys.
    LeavePresentation = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    LeavePresentation->setEnabled(false);
    // Unchecking the action, instead of calling Presentation directly, keeps the menu's tick true;
    // the toggled signal then calls Presentation with false.
    connect(LeavePresentation, &QShortcut::activated, Form.actionPresent,
            [this] { Form.actionPresent->setChecked(false); });
    // The menus are windows of their own: they take the window's font only when told to.
    for (QMenu *menu : Form.MenuBar->findChildren<QMenu *>())
        menu->setAttribute(Qt::WA_WindowPropagation);
}

// Sizes are worked out from the default font each time, so repeated toggling does not add up, and
// both actions checked together still scale once. With a default of 10 points the window gets 16
// and the caption 10 * 1.6 * 1.5 = 24; at scale 1 the caption has 15.
void TLabWindow::ScaleTexts()
{
    const double scale = Form.actionLargerFont->isChecked() || Form.actionPresent->isChecked() ? ProjectorScale : 1;
    // A default-constructed font sets nothing of its own, so the window goes back to the inherited
    // one.
    setFont(scale == 1 ? QFont() : Scaled(QFont(), scale));
    Form.PresentationCaption->setFont(Scaled(QFont(), scale * CaptionScale));
    Form.Canvas->SetFontScale(scale);
}

void TLabWindow::Presentation(bool On)
{
    Form.TextPanel->setVisible(!On);
    Form.SideSplitter->setVisible(!On);
    Form.MenuBar->setVisible(!On);
    Form.StatusBar->setVisible(!On);
    Form.PresentationCaption->setVisible(On);
    // Esc leaves the presentation; a build is still cancelled from the menu.
    Form.actionCancelBuild->setShortcuts(On ? QList<QKeySequence>{} : CancelKeys);
    LeavePresentation->setEnabled(On);
    if (On) {
        // Full screen is added to the state found here and taken out again on leaving, so a window
        // that was maximized comes back maximized.
        PresentedFrom = windowState();
        setWindowState(PresentedFrom | Qt::WindowFullScreen);
        Form.Canvas->setFocus(Qt::OtherFocusReason);
    } else {
        setWindowState(PresentedFrom & ~Qt::WindowFullScreen);
    }
    // The action is already in its new state when toggled arrives, so ScaleTexts reads the right
    // scale from it.
    ScaleTexts();
}

void TLabWindow::SetUpStatusBar()
{
    StatusLine->setAccessibleDescription(tr("Status line"));
    StatusLine->setToolTip(tr("What just happened"));
    // In thousandths, the unit in which ReplayProgress gets its value.
    BuildProgress->setRange(0, 1000);
    BuildProgress->setTextVisible(false);
    BuildProgress->setMaximumWidth(200);
    BuildProgress->setToolTip(tr("How much of the text is in the trie"));
    BuildProgress->setAccessibleName(tr("Build progress"));
    // The button takes its text, its enabled state and its effect from the action, so only the
    // action has to be kept up to date.
    CancelButton->setDefaultAction(Form.actionCancelBuild);
    Form.StatusBar->addWidget(StatusLine, 1);
    Form.StatusBar->addPermanentWidget(BuildProgress);
    Form.StatusBar->addPermanentWidget(CancelButton);
    BuildProgress->hide();
    CancelButton->hide();
}

QString TLabWindow::Status() const
{
    return StatusLine->text();
}

// Written in both places because the presentation hides the status bar and shows the caption in
// its stead.
void TLabWindow::Say(const QString &Text)
{
    StatusLine->setText(Text);
    Form.PresentationCaption->setText(Text);
}

// For messages that should outlast a build under way. The account of the finished build would
// overwrite a plain Say, so the text is also kept in News, and ShowScene puts it before that
// account. If the build is stopped, BuildStopped drops it.
void TLabWindow::Tell(const QString &Text)
{
    if (Building())
        News = Text;
    Say(Text);
}

// Replacing one selected letter counts 1 + 1 = 2, so it is drawn without the pause. Even a delay
// of 0 runs Rebuild from the event loop, after the edit's own signals, and each further edit
// starts the wait again.
void TLabWindow::TextChanged(int, int Removed, int Added)
{
    // A key adds or takes one character: wait for the next. A paste or a load is drawn at once.
    Debounce.start(Removed + Added > 1 ? 0 : TypingPause);
}

void TLabWindow::SetUpSteps()
{
    Steps = new TStepPanel;
    Form.SideSplitter->insertWidget(1, Steps);
    BackToTextButton->setDefaultAction(Form.actionTextTrie);
    Form.StatusBar->addPermanentWidget(EditedLabel);
    Form.StatusBar->addPermanentWidget(BackToTextButton);
    StepControl = new TStepController(*this, *Steps);
    // The panel's check box and the menu action set each other. The circle ends by itself, because
    // toggled is sent only when the state really changes.
    connect(Steps, &QGroupBox::toggled, Form.actionStepByStep, &QAction::setChecked);
    connect(Form.actionStepByStep, &QAction::toggled, Steps, &QGroupBox::setChecked);
    // While stepping, Enter replays the query's search step by step.
    connect(Form.QueryBox, &QLineEdit::returnPressed, StepControl,
            [this] { StepControl->Search(Form.QueryBox->text()); });
    // A changed text starts the replay again from its trie; a new trie of the text lets the replay go.
    connect(Form.TextPane->document(), &QTextDocument::contentsChanged, StepControl, &TStepController::TextChanged);
    // Folding changes which words the text holds, so for the replay it counts as a changed text.
    connect(Form.FoldCapitals, &QCheckBox::toggled, StepControl, &TStepController::TextChanged);
    connect(this, &TLabWindow::SceneShown, StepControl, &TStepController::SceneShown);
    // The view's options draw the replay's trie as they draw the text's.
    connect(Form.OnlySubtree, &QCheckBox::toggled, StepControl, &TStepController::OptionsChanged);
    connect(Form.CompressedView, &QCheckBox::toggled, StepControl, &TStepController::OptionsChanged);
    connect(Form.actionEmptyWord, &QAction::toggled, StepControl, &TStepController::OptionsChanged);
    connect(Form.QueryBox, &QLineEdit::textChanged, StepControl, &TStepController::QueryChanged);
    connect(Form.actionTextTrie, &QAction::triggered, StepControl, &TStepController::BackToText);
    StepControl->TakeKeys(*Form.Canvas, Form.actionStepByStep->shortcut());
}

std::string TLabWindow::TextBytes() const
{
    return WordBytes(Form.TextPane->toPlainText(), Form.FoldCapitals->isChecked());
}

// Goes through the same WordBytes and the same folding as the text, so that a typed query is
// compared with the trie's words in the form in which they were inserted.
std::string TLabWindow::TypedBytes(const QString &Typed) const
{
    return WordBytes(Typed, Form.FoldCapitals->isChecked());
}

// What the controls ask for, independent of a trie. TDrawingAsk::For turns it into the drawing
// options of one particular trie, so it has to be applied again for each new trie.
TDrawingAsk TLabWindow::Asked() const
{
    return {QueryBytes(), Form.OnlySubtree->isChecked(), Form.CompressedView->isChecked(),
            Form.actionEmptyWord->isChecked()};
}

const TTrieDrawing *TLabWindow::Drawn() const
{
    return Form.Canvas->Drawing();
}

void TLabWindow::ShowDrawing(const std::shared_ptr<const TTrieDrawing> &Drawing)
{
    // The drawing shown before goes on the thread pool, where no one else holds it.
    std::shared_ptr<const TTrieDrawing> before = Form.Canvas->SharedDrawing();
    Form.Canvas->SetDrawing(Drawing);
    LetGo(std::move(before));
}

// Without a node to follow, only the marks change and this method asks for no move of the view.
void TLabWindow::MarkDrawing(TMarks Marks, std::optional<TTrieDrawing::Index> Followed)
{
    if (Followed)
        Form.Canvas->Follow(*Followed);
    Form.Canvas->SetMarks(std::move(Marks));
}

void TLabWindow::ExplainMarks(TLegend Legend)
{
    Form.Canvas->SetLegend(std::move(Legend));
}

void TLabWindow::FocusDrawing()
{
    Form.Canvas->setFocus(Qt::ShortcutFocusReason);
}

void TLabWindow::MarkText(int Begin, int Length)
{
    Form.TextPane->Mark(Begin, Length);
}

// Edits is both the tooltip and the switch: an empty string hides the label and the button and
// disables the way back to the text's trie.
void TLabWindow::ShowEdits(const QString &Edits)
{
    const bool edited = !Edits.isEmpty();
    EditedLabel->setText(StepTexts::Edited());
    EditedLabel->setToolTip(Edits);
    EditedLabel->setVisible(edited);
    BackToTextButton->setVisible(edited);
    Form.actionTextTrie->setEnabled(edited);
}

std::string TLabWindow::QueryBytes() const
{
    return TypedBytes(Form.QueryBox->text());
}

void TLabWindow::Rebuild()
{
    // Rebuild is also called directly, by the check box and after a load. A timer still armed by
    // an edit would build the same text a second time.
    Debounce.stop();
    // Text, folding and options are read now and captured by value, so the job touches no widget
    // and later typing cannot change what it works on.
    StartWork([text = Form.TextPane->toPlainText(), fold = Form.FoldCapitals->isChecked(),
               asked = Asked()](const TProgress &going) -> TBackgroundWork::Result {
        // The trie takes about half the time, its drawing the rest.
        std::shared_ptr<const TBuiltTrie> built =
            BuildTrie(WordBytes(text, fold), [&going](double done) { return going(done / 2); });
        if (!built)
            return nullptr;
        // A statement of its own, because it reads the trie through built, which the next line
        // moves away.
        TDrawingOptions options = asked.For(built->Trie);
        return DrawScene(std::move(built), std::move(options));
    });
}

void TLabWindow::DrawingOptionsChanged()
{
    // A build under way draws what was asked when it began; the scene it brings is looked at again.
    // The replay draws its own trie, and the scene is looked at again when it is shown again.
    if (!Shown || Work.Busy() || StepControl->TrieOf(Form.Canvas->Drawing()))
        return;
    TDrawingOptions options = Asked().For(Shown->Built->Trie);
    // This also ends the round trip from Present, which calls this method last: once the scene
    // shown matches what is asked, nothing more is started.
    if (SameDrawing(options, Shown->Options))
        return;
    if (const std::shared_ptr<const TLabScene> kept = Scenes.Find(*Shown->Built, options)) {
        // Restarted so that ShowScene reports the time of this quick switch, not the time since an
        // earlier build began.
        WorkTime.start();
        ShowScene(kept);
        return;
    }
    // Only the drawing is made anew. The job holds on to the trie already built, so replacing
    // Shown meanwhile does not take it away.
    StartWork(
        [built = Shown->Built, options = std::move(options)](const TProgress &) { return DrawScene(built, options); });
}

void TLabWindow::StartWork(TBackgroundWork::Job Job)
{
    Work.Start(std::move(Job));
    WorkTime.start();
    Form.actionCancelBuild->setEnabled(true);
    BuildProgress->setValue(0);
    // Starting a running timer begins its wait again, so a build that replaces another gets the
    // full delay before the bar is brought up.
    ProgressDelay.start();
}

void TLabWindow::WorkEnded()
{
    // A job that ends before the delay is over never brings up the bar, which spares the user a
    // flicker at every key.
    ProgressDelay.stop();
    BuildProgress->hide();
    CancelButton->hide();
    Form.actionCancelBuild->setEnabled(false);
}

// The replay borrows the bar, the delay and the cancel action of the builds. The action stays
// enabled for a build under way even when the replay's own work cannot be cancelled.
void TLabWindow::ReplayWorking(bool Cancellable)
{
    ReplayBusy = true;
    ReplayCancellable = Cancellable;
    Form.actionCancelBuild->setEnabled(Cancellable || Building());
    BuildProgress->setValue(0);
    ProgressDelay.start();
}

void TLabWindow::ReplayProgress(int Permille)
{
    BuildProgress->setValue(Permille);
}

void TLabWindow::ReplayWorked()
{
    // The flag is read and cleared in one step, so a second call, or one without a ReplayWorking
    // before it, changes nothing.
    if (!std::exchange(ReplayBusy, false))
        return;
    ReplayCancellable = false;
    // While a build is going the bar and the cancel action are still its own; they are put away
    // when it ends.
    if (!Building())
        WorkEnded();
}

void TLabWindow::BuildStopped(const QString &Why)
{
    WorkEnded();
    News.clear(); // of a drawing that does not come
    Say(Why);
}

// One press cancels one thing, in this order: a file being opened, the replay's work, a build.
// With a file and a build both under way, the first press stops the file and leaves the action
// enabled for the build.
void TLabWindow::CancelBuildClick()
{
    if (Loader.Busy()) {
        Loader.Cancel();
        Form.actionCancelBuild->setEnabled(Work.Busy() || ReplayCancellable);
        Tell(LabTexts::OpenCancelled());
        return;
    }
    if (StepControl->Cancel())
        return;
    if (!Building())
        return;
    // A rebuild still waiting for the keys to rest is dropped too, or it would begin right after
    // the cancelling.
    Debounce.stop();
    Work.Cancel();
    BuildStopped(LabTexts::Cancelled());
}

void TLabWindow::ShowScene(const std::shared_ptr<const TLabScene> &Scene)
{
    Scenes.Keep(Scene);
    const TTrieStatistics &statistics = Scene->Built->Statistics;
    QString account;
    // DistinctWords leaves out the empty word, so a trie that has nodes but holds no other word
    // gets the account of no words. The count of words in the last case includes the empty word
    // when the scene shows it.
    if (statistics.Nodes == 0)
        account = LabTexts::Ready();
    else if (statistics.DistinctWords == 0)
        account = LabTexts::NoWords();
    else
        account = LabTexts::Built(AsShown(statistics, 0, Scene->Options.EmptyWord).Occurrences,
                                  static_cast<qint64>(statistics.Nodes), WorkTime.elapsed());
    // Of an empty trie the news alone: the invitation to type would only push it out of sight.
    if (!News.isEmpty())
        account = statistics.Nodes == 0 ? News : LabTexts::Then(News, account);
    // Cleared before Present, which can lead back here through DrawingOptionsChanged; the same
    // news would otherwise be told twice.
    News.clear();
    Present(Scene, account);
}

void TLabWindow::Present(const std::shared_ptr<const TLabScene> &Scene, const QString &Account)
{
    // Shown and the canvas have to change together: ShowsScene compares them, and everything below
    // that asks for the drawn trie relies on it.
    LetGo(std::exchange(Shown, Scene));
    ShowDrawing(Scene->Drawing);
    ShowStatistics(Scene->Drawn, Scene->Options);
    Say(Form.Canvas->TooLargeToFit() ? LabTexts::Then(Account, LabTexts::TooLargeToFit()) : Account);
    // A query in the box is answered again from the new trie, and its answer replaces the account
    // just said. With an empty box the list gets the words of the whole trie, and Status() repeats
    // the account, because ShowAnswer always writes a status.
    if (!Form.QueryBox->text().isEmpty())
        QueryChanged();
    else
        ShowAnswer(AnswerPrefix(Scene->Built->Trie, {}, Listed, Scene->Built->Statistics, Scene->Options.EmptyWord),
                   Status());
    emit SceneShown();
    // Options changed during the build were passed over then, so they are compared with the new
    // scene here.
    DrawingOptionsChanged();
}

// The counted figures keep the empty word apart, and this adds it when it is shown. With 10
// occurrences of 4 words and the empty word 3 times, the result is 13 and 5. Below a prefix the
// empty word plays no part and WithPrefix does the adjusting. The figures come by value, so the
// scene's own stay as counted.
TTrieStatistics TLabWindow::AsShown(TTrieStatistics Statistics, std::size_t PrefixLetters, bool EmptyWord)
{
    if (PrefixLetters != 0)
        return WithPrefix(Statistics, PrefixLetters);
    if (EmptyWord && Statistics.EmptyWord != 0) {
        Statistics.Occurrences += Statistics.EmptyWord;
        ++Statistics.DistinctWords;
    }
    return Statistics;
}

void TLabWindow::ShowStatistics(const TTrieStatistics &Figures, const TDrawingOptions &Options)
{
    Form.StatisticsBox->setTitle(Options.Start ? LabTexts::StatisticsBelow(QString::fromStdString(Options.StartPrefix))
                                               : LabTexts::Statistics());
    // A length of 0 tells AsShown that the figures are those of the whole trie.
    const std::size_t prefix = Options.Start ? Options.StartPrefix.size() : 0;
    const TTrieStatistics statistics = AsShown(Figures, prefix, Options.EmptyWord);
    const auto nodes = static_cast<qint64>(statistics.Nodes);
    const auto letters = static_cast<qint64>(statistics.DistinctLetters);
    const auto letterNodes = static_cast<qint64>(LetterNodes(statistics, prefix));
    const std::tuple<QLabel *, QLabel *, QString> rows[] = {
        {Form.WordsCaption, Form.WordsValue, LabTexts::Number(statistics.Occurrences)},
        {Form.DistinctCaption, Form.DistinctValue, LabTexts::Number(static_cast<qint64>(statistics.DistinctWords))},
        {Form.NodesCaption, Form.NodesValue, LabTexts::Number(nodes)},
        {Form.HeightCaption, Form.HeightValue, LabTexts::Number(static_cast<qint64>(statistics.Height))},
        {Form.LettersCaption, Form.LettersValue, LabTexts::LettersInNodes(letters, letterNodes)},
        {Form.TrieBytesCaption, Form.TrieBytesValue,
         LabTexts::TrieBytes(nodes, static_cast<qint64>(TTrietree::NodeBytes))},
        {Form.WordBytesCaption, Form.WordBytesValue, LabTexts::Bytes(letters)},
        {Form.CompressedCaption, Form.CompressedValue,
         LabTexts::CompressedNodes(static_cast<qint64>(statistics.CompressedNodes), nodes)},
    };
    for (const auto &[caption, value, text] : rows) {
        value->setText(text);
        // Named by its row's caption, which stays, the figure its description: a step that changes
        // the figures changes no name, so that a screen reader hears the step's narration alone.
        QString name = caption->text();
        // The colon belongs to the layout, not to the name: a caption "Words:" gives the name
        // "Words".
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        value->setAccessibleName(name);
        // An unchanged figure is left alone, so that no needless change is announced.
        if (value->accessibleDescription() != text)
            value->setAccessibleDescription(text);
    }
}

// Compares the drawing's address, not its content. The replay can put its own drawing on the
// canvas while Shown still holds the text's scene.
bool TLabWindow::ShowsScene() const
{
    return Shown && Form.Canvas->Drawing() == Shown->Drawing.get();
}

// The trie behind the drawing in view, be it the text's or the replay's. It can be null, so
// callers check it before they use the canvas's drawing.
const TTrietree *TLabWindow::DrawnTrie() const
{
    return ShowsScene() ? &Shown->Built->Trie : StepControl->TrieOf(Form.Canvas->Drawing());
}

// Call it only after DrawnTrie has returned a trie: if the scene is not in view, the figures are
// read from the replay's stepper without a check.
const TTrieStatistics &TLabWindow::DrawnFigures() const
{
    return ShowsScene() ? Shown->Built->Statistics : StepControl->Stepper()->Figures();
}

void TLabWindow::QueryChanged()
{
    const TTrietree *trie = DrawnTrie();
    if (!trie)
        return;
    const TPrefixAnswer answer =
        AnswerPrefix(*trie, QueryBytes(), Listed, DrawnFigures(), Form.actionEmptyWord->isChecked());
    ShowAnswer(answer, Form.QueryBox->text().isEmpty() ? LabTexts::Ready() : LabTexts::Answer(answer));
    MarkAndCenter(AnswerMarks(*Form.Canvas->Drawing(), answer));
    // With this option the query decides where the drawing starts, so a new query may need another
    // drawing; otherwise new marks are enough.
    if (Form.OnlySubtree->isChecked())
        DrawingOptionsChanged();
}

void TLabWindow::NodeClicked(TTrieCanvas::Index Node)
{
    const TTrietree *trie = DrawnTrie();
    if (!trie)
        return;
    const TTrieDrawing &drawing = *Form.Canvas->Drawing();
    const std::string spelled = drawing.Spelling(Node);
    // The drawing numbers its nodes in its own way, so the clicked index has to be translated
    // before the trie can be asked.
    const TNodeId node = drawing.TrieNode(Node);
    const bool emptyWord = Form.actionEmptyWord->isChecked();
    // The figures describe the trie as a whole, so they are passed on for the root alone.
    const TPrefixAnswer answer = node == trie->Root()
                                     ? AnswerNode(*trie, node, spelled, Listed, DrawnFigures(), emptyWord)
                                     : AnswerNode(*trie, node, spelled, Listed, emptyWord);
    ShowAnswer(answer, LabTexts::NodeAnswer(answer));
    // Not centred, unlike a query's marks: the node was just clicked and is in view already.
    Form.Canvas->SetMarks(PathMarks(drawing, spelled, TMark::Selected));
}

void TLabWindow::ShowAnswer(const TPrefixAnswer &Answer, const QString &Status)
{
    ListWords(Answer);
    Say(Status);
}

void TLabWindow::ListWords(const TPrefixAnswer &Answer)
{
    QStringList spelled;
    QStringList lines;
    for (const auto &[word, count] : Answer.Words) {
        spelled << QString::fromLatin1(word);
        lines << LabTexts::ListedWord(spelled.back(), count);
    }
    // An unchanged list is left as it is, which keeps the user's current row and scroll position.
    bool same = Form.WordList->count() == lines.size();
    for (int row = 0; same && row < lines.size(); ++row)
        same = Form.WordList->item(row)->text() == lines[row];
    if (!same) {
        // Clearing the list changes its current row; without the blocker WordChosen would run and
        // overwrite the status and the marks.
        const QSignalBlocker quiet(Form.WordList);
        Form.WordList->clear();
        // The list owns the new item. The bare word is stored beside the line, because the line
        // also has the count and shows the empty word by a name.
        for (qsizetype row = 0; row < lines.size(); ++row)
            (new QListWidgetItem(lines[row], Form.WordList))->setData(Qt::UserRole, spelled[row]);
    }
    Form.MoreWords->setVisible(Answer.MoreWords != 0);
    Form.MoreWords->setText(LabTexts::MoreWords(static_cast<qint64>(Answer.MoreWords)));
}

void TLabWindow::WordChosen()
{
    const QListWidgetItem *item = Form.WordList->currentItem();
    const TTrietree *trie = DrawnTrie();
    if (!trie || !item)
        return;
    const std::string word = item->data(Qt::UserRole).toString().toStdString();
    // Asks for 0 listed words and uses Say, not ShowAnswer, so the list in which the user is
    // moving is not filled anew.
    Say(LabTexts::Answer(AnswerPrefix(*trie, word, 0, Form.actionEmptyWord->isChecked())));
    MarkAndCenter(PathMarks(*Form.Canvas->Drawing(), word, TMark::Selected));
}

// Empty marks clear the old ones and leave the view where it is. The last mark is read before the
// marks are moved away.
void TLabWindow::MarkAndCenter(TMarks Marks)
{
    // The walk's end in view, however large the drawing.
    if (!Marks.empty())
        Form.Canvas->CenterOn(Marks.back().first);
    Form.Canvas->SetMarks(std::move(Marks));
}

void TLabWindow::OpenClick()
{
    Opening([this] {
        if (const std::optional<QString> path = ChooseText(*this, LastFolder))
            Load(*path);
    });
}

void TLabWindow::OpenFile(const QString &Path)
{
    Opening([&] { Load(Path); });
}

void TLabWindow::OpenArgument(const QByteArray &Path)
{
    // The conversion of the raw bytes stands inside Opening, so an EFileError from it is told like
    // one from the loading.
    Opening([&] { Load(CheckedName(Path, TFileUse::Read)); });
}

// Turns what is thrown while a load is being started into a status message. A failure found later
// by the loader comes as Loaded.Failure to TextLoaded instead.
void TLabWindow::Opening(const std::function<void()> &Open)
{
    try {
        Open();
    } catch (const EFileError &error) {
        Tell(LabTexts::OpenFailed(QString::fromUtf8(error.what())));
    } catch (const std::bad_alloc &) {
        Tell(LabTexts::OpenFailed(LabTexts::OutOfMemory()));
    }
}

void TLabWindow::Load(const QString &Path)
{
    // Set before the file is read, so the next dialog gets this folder even if the opening fails.
    LastFolder = QFileInfo(Path).absolutePath();
    Loader.Start(Path);
    // If the loader is not busy after Start, there is nothing left to cancel or to announce.
    if (Loader.Busy()) {
        Form.actionCancelBuild->setEnabled(true);
        Say(LabTexts::Opening(Path));
    }
}

void TLabWindow::TextLoaded(const TLoadedText &Loaded)
{
    Form.actionCancelBuild->setEnabled(Work.Busy() || ReplayCancellable);
    const QString &path = Loaded.Path;
    if (!Loaded.Failure.isEmpty()) {
        Tell(LabTexts::OpenFailed(Loaded.Failure));
        return;
    }
    // A text beyond a cap is refused whole: the pane, its trie and the drawing stay as they were.
    switch (Loaded.Passed) {
    case TextCaps::TPassed::Text:
        Tell(LabTexts::TooLarge(path));
        return;
    case TextCaps::TPassed::Line:
        Tell(LabTexts::LineTooLong(path));
        return;
    case TextCaps::TPassed::None:
        break;
    }
    Form.TextPane->setPlainText(Loaded.Text);
    // Filling the pane has only armed Debounce, through TextChanged; this starts the build now and
    // disarms it.
    Rebuild();
    // Kept in News as well as said, so that the build just started puts it before its own account.
    News = Loaded.CutAtZero ? LabTexts::CutAtZero(path) : LabTexts::Opened(path, Loaded.Utf8);
    Say(News);
}

void TLabWindow::FitClick()
{
    Form.Canvas->FitToWindow();
    if (Form.Canvas->TooLargeToFit())
        Tell(LabTexts::TooLargeToFit());
}

void TLabWindow::AboutClick()
{
    QMessageBox::about(this, windowTitle(), LabTexts::About());
}

void TLabWindow::HelpClick()
{
    // Made at the first request and used again for later ones.
    if (!Help)
        Help = new TLabHelp(*this, Form);
    Help->Show();
}
