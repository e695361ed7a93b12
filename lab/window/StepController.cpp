#include "StepController.h"

#include "LabScene.h"
#include "LabWindow.h"
#include "Letters.h"
#include "StepPanel.h"
#include "StepTexts.h"
#include "TextBytes.h"

#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

TMarks StepMarks(const TTrieDrawing &Drawing, const TJob &Job, std::size_t Done)
{
    const TStep step = Job.StepAt(Done - 1);
    const std::string_view word = Job.Word;
    if (step.Kind == TStepKind::Removed) // its parent is where the walk stands now
        return step.Depth == 0 ? TMarks{} : PathMarks(Drawing, word.substr(0, step.Depth - 1), TMark::Path);
    TMarks marks = PathMarks(Drawing, word.substr(0, step.Depth), TMark::Path);
    if (marks.empty() || step.Kind == TStepKind::Walked)
        return marks;
    marks.back().second = step.Kind == TStepKind::Created ? TMark::Created : TMark::Selected;
    return marks;
}

TStepController::TStepController(TLabWindow &Window, TStepPanel &Panel) : QObject(&Panel), Window(Window), Panel(Panel)
{
    connect(&Panel, &QGroupBox::toggled, this, &TStepController::Switch);
    connect(Panel.ForwardButton, &QToolButton::clicked, this, [this] { Do(&TTrieStepper::Forward); });
    connect(Panel.BackButton, &QToolButton::clicked, this, [this] { Do(&TTrieStepper::Back); });
    connect(Panel.WordForwardButton, &QToolButton::clicked, this, [this] { Do(&TTrieStepper::WordForward); });
    connect(Panel.WordBackButton, &QToolButton::clicked, this, [this] { Do(&TTrieStepper::WordBack); });
    connect(Panel.ToStartButton, &QToolButton::clicked, this, [this] { Jump(&TTrieStepper::ToStart); });
    connect(Panel.ToEndButton, &QToolButton::clicked, this, [this] { Jump(&TTrieStepper::ToEnd); });
    connect(Panel.PlayButton, &QToolButton::toggled, this, &TStepController::Play);
    connect(Panel.SpeedBox, &QDoubleSpinBox::valueChanged, this,
            [this](double Speed) { Player.setInterval(static_cast<int>(std::lround(1000 / Speed))); });
    Player.setInterval(static_cast<int>(std::lround(1000 / Panel.SpeedBox->value())));
    connect(&Player, &QTimer::timeout, this, &TStepController::Tick);
    connect(Panel.AddWordButton, &QPushButton::clicked, this, [this] { Type(true); });
    connect(Panel.DeleteWordButton, &QPushButton::clicked, this, [this] { Type(false); });
    connect(Panel.WordBox, &QLineEdit::returnPressed, this, [this] { Type(true); });

    // A changed text starts the replay again; a new scene of the window gives way to the replay's.
    connect(Window.TextPane->document(), &QTextDocument::contentsChanged, this, &TStepController::Restart);
    connect(Window.FoldCapitals, &QCheckBox::toggled, this, &TStepController::Restart);
    connect(&Window, &TLabWindow::SceneShown, this, [this] {
        if (Replay)
            Show();
    });
    SetUpKeys();
}

TStepController::~TStepController() = default;

void TStepController::SetUpKeys()
{
    const std::pair<QKeySequence, QAbstractButton *> keys[] = {
        {QKeySequence(Qt::Key_Space), Panel.PlayButton},
        {QKeySequence(Qt::Key_Right), Panel.ForwardButton},
        {QKeySequence(Qt::Key_Left), Panel.BackButton},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), Panel.WordForwardButton},
        {QKeySequence(Qt::CTRL | Qt::Key_Left), Panel.WordBackButton},
        {QKeySequence(Qt::Key_Home), Panel.ToStartButton},
        {QKeySequence(Qt::Key_End), Panel.ToEndButton},
    };
    // On the panel and on the drawing: the keys step only while the replay runs.
    for (QWidget *scope : {static_cast<QWidget *>(&Panel), static_cast<QWidget *>(Window.Canvas)}) {
        for (const auto &[key, button] : keys) {
            // A click at once, not an animated one: keys pressed in quick succession each take a step.
            auto *shortcut = new QShortcut(key, scope, button, &QAbstractButton::click, Qt::WidgetWithChildrenShortcut);
            shortcut->setEnabled(false);
            connect(&Panel, &QGroupBox::toggled, shortcut, &QShortcut::setEnabled);
        }
    }
    for (const auto &[key, button] : keys)
        button->setToolTip(QStringLiteral("%1 (%2)").arg(button->toolTip(), key.toString(QKeySequence::NativeText)));
}

void TStepController::Switch(bool On)
{
    Play(false);
    Window.QueryPanel->setEnabled(!On);
    Window.Canvas->SetLegend(On ? StepTexts::Legend() : TDrawingPainter::QueryLegend());
    if (On) {
        Restart();
        return;
    }
    Replay.reset();
    Window.TextPane->setExtraSelections({});
    Window.Rebuild();
}

void TStepController::Restart()
{
    if (!Panel.isChecked())
        return;
    Play(false);
    Replay = std::make_unique<TTrieStepper>(WordBytes(Window.TextPane->toPlainText(), Window.FoldCapitals->isChecked()));
    Show();
}

void TStepController::Do(bool (TTrieStepper::*Step)())
{
    if (Replay && (Replay.get()->*Step)())
        Show();
}

void TStepController::Jump(TStepView::TJump To)
{
    if (!Replay)
        return;
    Play(false);
    View.Jump(std::move(Replay), To, [this](std::unique_ptr<TTrieStepper> &Jumped) {
        // a replay begun anew or ended meanwhile has no use for it
        if (Replay || !Panel.isChecked())
            return;
        Replay = std::move(Jumped);
        Show();
    });
    if (View.Jumping())
        Window.Say(TStepView::JumpingText());
}

void TStepController::Play(bool On)
{
    if (!On) {
        Player.stop();
        UntilTypedDone = false;
    } else if (Replay && !Player.isActive()) {
        Player.start();
    }
    const QSignalBlocker quiet(Panel.PlayButton);
    Panel.PlayButton->setChecked(Player.isActive());
    Panel.ShowPlaying(Player.isActive());
}

void TStepController::Tick()
{
    if (!Replay || !Replay->Forward()) {
        Play(false);
        return;
    }
    Show();
    const TJob &job = *Replay->Job();
    if (UntilTypedDone && job.At == TJob::Typed && Replay->Done() == job.Steps())
        Play(false);
}

void TStepController::Type(bool Adding)
{
    if (!Replay)
        return;
    const QString typed = Panel.WordBox->text().trimmed();
    std::string word = WordBytes(typed, Window.FoldCapitals->isChecked());
    const bool letters = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return IsLetter(static_cast<unsigned char>(c));
    });
    if (!letters) {
        Window.Say(StepTexts::NotAWord(typed));
        return;
    }
    if (!(Adding ? Replay->Add(std::move(word)) : Replay->Delete(std::move(word)))) {
        Show(); // the word at hand was done first
        Window.Say(StepTexts::NotInTrie(typed));
        return;
    }
    Show();
    UntilTypedDone = true;
    Play(true);
}

void TStepController::Show()
{
    View.Follow(*Replay);
    Window.Canvas->SetDrawing(View.Drawing());
    if (const TJob *job = Replay->Job()) {
        TMarks marks = StepMarks(*View.Drawing(), *job, Replay->Done());
        if (!marks.empty())
            Window.Canvas->Follow(marks.back().first); // the node walked or made in view
        Window.Canvas->SetMarks(std::move(marks));
    }
    Window.ShowStatistics(View.Statistics());
    Window.Say(StepTexts::Narration(*Replay));
    MarkWord();
    const bool start = Replay->AtStart();
    const bool end = Replay->AtEnd();
    for (QWidget *back : {static_cast<QWidget *>(Panel.ToStartButton), static_cast<QWidget *>(Panel.WordBackButton),
                          static_cast<QWidget *>(Panel.BackButton)})
        back->setEnabled(!start);
    for (QWidget *forward : {static_cast<QWidget *>(Panel.ForwardButton), static_cast<QWidget *>(Panel.WordForwardButton),
                             static_cast<QWidget *>(Panel.ToEndButton)})
        forward->setEnabled(!end);
}

void TStepController::MarkWord()
{
    QList<QTextEdit::ExtraSelection> marked;
    const TJob *job = Replay->Job();
    if (job && job->At != TJob::Typed && !job->Word.empty()) {
        // The pane's characters before the word: its bytes are the pane's text in UTF-8.
        const std::string &bytes = Replay->Text();
        const auto begin = static_cast<int>(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(job->At)).size());
        QTextEdit::ExtraSelection word;
        word.cursor = QTextCursor(Window.TextPane->document());
        word.cursor.setPosition(begin);
        word.cursor.setPosition(begin + static_cast<int>(job->Word.size()), QTextCursor::KeepAnchor);
        word.format.setBackground(QColor(0xff, 0xe0, 0x82));
        marked.append(word);
        Window.TextPane->Reveal(word.cursor);
    }
    Window.TextPane->setExtraSelections(marked);
}
