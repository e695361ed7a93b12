/*
 * Turns the three save commands into export jobs. SaveDrawing and SaveSteps gather what they need
 * on the window's thread: the drawing or the replay's text, the marks, the view and the choices of
 * a dialog. Chosen turns the view into the export asked for and PngRefusal checks it before
 * anything is written. Start then switches the save commands off and hands TExportRun a job that
 * works from its own captures. The job returns its outcome as a text, which Ended tells the window
 * as it switches the commands on again.
 */
#include "lab/window/PictureSaves.h"

#include "lab/window/LabDialogs.h"
#include "lab/window/LabScene.h"
#include "lab/window/LabTexts.h"
#include "lab/window/LabWindow.h"
#include "lab/window/StepController.h"
#include "lab/window/StepPanel.h"
#include "lab/window/StepTexts.h"
#include "lab/window/StepsOptions.h"
#include "lab/window/StepsPdf.h"
#include "text/FileErrors.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>

namespace {

// A whole drawing's PNG by default fills a slide of this many pixels, as wide as its shape lets it.
constexpr QSizeF Slide(1920, 1080);
// A picture this many pixels across has the legend and the caption at the window's text size; a
// larger one's text may grow with it.
constexpr double TextSide = 720;
// An SVG larger than this is more than browsers and slide programs open at ease: it is asked about.
constexpr double LargeSvgBytes = 50e6;

// The export of AsShown as the dialog's Options ask: a PNG at the width or the scale chosen, an SVG
// whole at 100 % (Actual pixels a unit), or as shown.
TExportView Chosen(const TExportView &AsShown, const TPictureOptions &Options, bool Png, double Actual)
{
    TExportView view = AsShown;
    if (Png) {
        // The factor is relative to AsShown: a view 640 wide asked for at a width of 1920 is
        // scaled by 3.
        view = Scaled(AsShown, Options.ByWidth ? Options.Width / AsShown.Area.width() : Options.Scale);
        // Text grows with the nodes, as far as the picture is larger than a screen's height.
        const double side = std::max(view.Area.width(), view.Area.height());
        // A picture whose longer side is 1920 may have its text grow up to 1920 / 720, about 2.67
        // times, even where its nodes grow threefold; below the actual scale the text is not
        // shrunk. The inner max keeps the upper bound from falling under 1, as std::clamp needs
        // its bounds in order.
        view.FontScale *= std::clamp(view.Scale / Actual, 1.0, std::max(1.0, side / TextSide));
    } else if (AsShown.Whole) {
        // Dividing by the present scale undoes the canvas's zoom: a drawing shown at a quarter of
        // Actual is enlarged 4 times.
        view = Scaled(AsShown, Actual / AsShown.Scale);
    }
    view.Legend = Options.Legend;
    view.Caption = Options.Captioned ? Options.Caption : QString();
    return view;
}

// Why a PNG of View cannot be written, or none.
std::optional<QString> PngRefusal(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View)
{
    switch (FitPng(Drawing, Marks, View)) {
    case TPngFit::TooLarge: {
        // The size told is that of the laid-out picture, not of View.Area alone.
        const QSizeF size = LayOut(Drawing, Marks, View).Size;
        return LabTexts::PngTooLarge(size.width(), size.height());
    }
    case TPngFit::TooSmall:
        return LabTexts::PngTooSmall(View.Area.width(), View.Scale * drawing::NodeDiameter);
    case TPngFit::Fits:
        break;
    }
    return std::nullopt;
}

// Runs Save and says how it went: what Save says, cancelled when it says nothing, or why it failed
// in the words of Failed.
QString Told(const QString &Path, const std::function<std::optional<QString>()> &Save,
             QString (*Failed)(const QString &Path, const QString &Reason))
{
    // Only file errors and lack of memory become an account here; any other exception goes on to
    // the caller.
    try {
        if (const std::optional<QString> account = Save())
            return *account;
        return LabTexts::SaveCancelled(Path);
    } catch (const EFileError &error) {
        return Failed(Path, error.Reason());
    } catch (const std::bad_alloc &) {
        return Failed(Path, LabTexts::OutOfMemory());
    }
}

QString Written(const QString &Path, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                bool Png, const TProgress &Going)
{
    // Capturing by reference is enough, since Told runs the function before it returns.
    return Told(
        Path,
        [&]() -> std::optional<QString> {
            const bool done = Png ? ExportDrawingPng(Path, Drawing, Marks, View, Going)
                                  : ExportDrawingSvg(Path, Drawing, Marks, View, Going);
            // A false from the exporter becomes an empty result, which Told reports as cancelled.
            return done ? std::optional(LabTexts::Saved(Path)) : std::nullopt;
        },
        &LabTexts::SaveFailed);
}

} // namespace

// The step panel must exist before this is constructed, as its state is read here. Window becomes
// the QObject parent, while Form and Folder are kept as references and must outlive this object.
TPictureSaves::TPictureSaves(TLabWindow &Window, const Ui::TLabWindow &Form, QString &Folder)
    : QObject(&Window), Window(Window), Form(Form), Folder(Folder), Export(Window)
{
    connect(Form.actionSaveDrawing, &QAction::triggered, this, [this] { SaveDrawing(true); });
    connect(Form.actionSaveView, &QAction::triggered, this, [this] { SaveDrawing(false); });
    connect(Form.actionSaveSteps, &QAction::triggered, this, &TPictureSaves::SaveSteps);
    // Turning the panel on during an export leaves the command off; Ended looks at the panel
    // again. Inside the lambda, this->Form names the member, as plain Form would be the
    // constructor's parameter.
    connect(Window.StepPanel(), &QGroupBox::toggled, this,
            [this](bool On) { this->Form.actionSaveSteps->setEnabled(On && !Export.Busy()); });
    // The toggled signal tells only of changes, so the first state is set by hand.
    Form.actionSaveSteps->setEnabled(Window.StepPanel()->isChecked());
    connect(&Export, &TExportRun::Ended, this, &TPictureSaves::Ended);
}

void TPictureSaves::SaveDrawing(bool Whole)
{
    // Sharing ownership keeps this drawing alive through the dialogs and the job, even if the
    // canvas goes on to another.
    const std::shared_ptr<const TTrieDrawing> drawing = Form.Canvas->SharedDrawing();
    if (!drawing) {
        Window.Say(LabTexts::NothingToSave());
        return;
    }
    const TExportView shown = Form.Canvas->ExportView(Whole);
    const TMarks marks = Form.Canvas->Marks();
    const double actual = Form.Canvas->ActualScale();
    const QSizeF area = shown.Area.size();
    // The largest width that fits the slide at the drawing's shape: an area of 1000 by 2000 gives
    // 1080 * 1000 / 2000 = 540, and one of 4000 by 1000 is held to 1920. The max avoids dividing
    // by a height of zero.
    const double slideWidth = std::min(Slide.width(), Slide.height() * area.width() / std::max(1.0, area.height()));
    const TPictureOptions defaults{.ByWidth = Whole,
                                   .Width = static_cast<int>(slideWidth),
                                   .Scale = 1,
                                   .Legend = shown.Legend,
                                   .Captioned = false,
                                   .Caption = CaptionNow()};
    // Estimated once, with the default options, for both the dialog's estimate and the
    // LargeSvgBytes test. It stays 0 for a view, so a view is never asked about as a large SVG.
    const double svg = Whole ? SvgBytes(*drawing, marks, Chosen(shown, defaults, false, actual)) : 0;
    std::optional<TPictureFile> picture;
    try {
        picture =
            ChoosePicture(Window, LabTexts::SaveTitle(Whole), Folder, defaults, [&](const TPictureOptions &Options) {
                const TExportView png = Chosen(shown, Options, true, actual);
                const QSizeF size = LayOut(*drawing, marks, png).Size;
                // An empty reason stands for a PNG that can be written.
                return LabTexts::PictureEstimate(size.width(), size.height(), svg,
                                                 PngRefusal(*drawing, marks, png).value_or(QString()));
            });
    } catch (const EFileError &error) {
        Window.Tell(LabTexts::NotSaved(QString::fromUtf8(error.what())));
        return;
    }
    if (!picture)
        return;
    const QString &path = picture->Path;
    // Moved before the checks below, so the next dialog starts here even if this save is refused
    // or cancelled.
    Folder = QFileInfo(path).absolutePath();
    const TExportView view = Chosen(shown, picture->Options, picture->Png, actual);
    // Checked again with the final options, because the dialog's callback only describes the
    // problem. A refusal concerns PNGs and large concerns SVGs, so at most one of them holds.
    const std::optional<QString> refused = picture->Png ? PngRefusal(*drawing, marks, view) : std::nullopt;
    const bool large = !picture->Png && svg > LargeSvgBytes;
    if (!refused && !large) {
        Write(path, drawing, marks, view, picture->Png);
        return;
    }
    if (!Whole) {
        // With svg at 0 for a view, large is false, so reaching this line means that refused has a
        // value.
        Window.Tell(LabTexts::SaveFailed(path, *refused));
        return;
    }
    const QString prefix = SubtreePrefix();
    // Saving all the same is offered only for a large SVG; a refused PNG leaves just the view or
    // the subtree.
    switch (
        Offer(refused ? LabTexts::PngRefused(*refused) : LabTexts::LargeSvg(static_cast<qint64>(drawing->Size()), svg),
              !refused, prefix)) {
    case TInstead::All:
        Write(path, drawing, marks, view, picture->Png);
        break;
    case TInstead::View: {
        // The view takes the same options, so a chosen width now applies to the visible part
        // alone. That changes the scale and the size, and the PNG has to be checked anew.
        const TExportView inView = Chosen(Form.Canvas->ExportView(false), picture->Options, picture->Png, actual);
        if (const std::optional<QString> why = picture->Png ? PngRefusal(*drawing, marks, inView) : std::nullopt)
            Window.Tell(LabTexts::SaveFailed(path, *why));
        else
            Write(path, drawing, marks, inView, picture->Png);
        break;
    }
    case TInstead::Subtree:
        WriteSubtree(path, picture->Options, picture->Png);
        break;
    case TInstead::Nothing:
        // Declining a large SVG needs no message, but a refused PNG is still accounted for.
        if (refused)
            Window.Tell(LabTexts::SaveFailed(path, *refused));
        break;
    }
}

TPictureSaves::TInstead TPictureSaves::Offer(const QString &Why, bool AllowAll, const QString &Prefix)
{
    QMessageBox box(AllowAll ? QMessageBox::Question : QMessageBox::Warning, Window.windowTitle(), Why,
                    QMessageBox::Cancel, &Window);
    box.setInformativeText(LabTexts::InsteadOfWhole(Prefix));
    // A choice that is not available has a null button, as the subtree below has when Prefix is
    // empty.
    QPushButton *all = AllowAll ? box.addButton(LabTexts::SaveAllTheSame(), QMessageBox::AcceptRole) : nullptr;
    QPushButton *view = box.addButton(LabTexts::SaveViewInstead(), QMessageBox::AcceptRole);
    QPushButton *subtree =
        Prefix.isEmpty() ? nullptr : box.addButton(LabTexts::SaveSubtreeInstead(Prefix), QMessageBox::AcceptRole);
    box.setDefaultButton(view);
    box.exec();
    const QAbstractButton *chosen = box.clickedButton();
    // The test for null matters: without it, a null clicked button would equal a null all and be
    // taken for that choice.
    if (chosen && chosen == all)
        return TInstead::All;
    if (chosen && chosen == view)
        return TInstead::View;
    if (chosen && chosen == subtree)
        return TInstead::Subtree;
    return TInstead::Nothing;
}

// Drawing and Marks come by value and are moved into the job, which outlasts this call; Path and
// View are copied into it.
void TPictureSaves::Write(const QString &Path, std::shared_ptr<const TTrieDrawing> Drawing, TMarks Marks,
                          const TExportView &View, bool Png)
{
    Start(LabTexts::SavingDrawing(), Path,
          [Path, Drawing = std::move(Drawing), Marks = std::move(Marks), View, Png](const TProgress &Going) {
              return Written(Path, *Drawing, Marks, View, Png, Going);
          });
}

// Needs a scene: Offer shows the subtree's button only for a prefix that SubtreePrefix found, and
// that requires one. The widgets are read here, on the window's thread, and the job uses only what
// it captured.
void TPictureSaves::WriteSubtree(const QString &Path, const TPictureOptions &Options, bool Png)
{
    const std::shared_ptr<const TLabScene> scene = Window.Scene();
    const std::string query = Window.QueryBytes();
    TDrawingOptions subtree = DrawingOptions(scene->Built->Trie, query, true, Form.CompressedView->isChecked());
    Start(LabTexts::SavingDrawing(), Path,
          [Path, built = scene->Built, subtree = std::move(subtree), query, like = Form.Canvas->ExportView(true),
           actual = Form.Canvas->ActualScale(), Options, Png](const TProgress &Going) {
              // The subtree is laid out inside the job. Going is passed only to Written, so the
              // progress told is that of the writing.
              const std::shared_ptr<const TLabScene> part = DrawScene(built, subtree);
              const TTrieDrawing &drawing = *part->Drawing;
              // The canvas's marks belong to another drawing, so they are worked out again for
              // this one. Listing 0 words is enough for marks.
              const TMarks marks = AnswerMarks(drawing, AnswerPrefix(built->Trie, query, 0));
              TExportView whole = like;
              // The canvas's area is that of its own drawing. With the subtree's area in its
              // place, Chosen scales by the right width: 480 asked for at 1920 gives a factor of
              // 4.
              whole.Area = QRectF(QPointF(0, 0), TDrawingPainter::ContentSize(drawing, like.Scale));
              const TExportView view = Chosen(whole, Options, Png, actual);
              // The subtree's size is known only once it is drawn, so a refusal comes back as the
              // job's account.
              if (const std::optional<QString> why = Png ? PngRefusal(drawing, marks, view) : std::nullopt)
                  return LabTexts::SaveFailed(Path, *why);
              return Written(Path, drawing, marks, view, Png, Going);
          });
}

void TPictureSaves::SaveSteps()
{
    const TTrieStepper *replay = Window.Stepping().Stepper();
    if (!replay) {
        Window.Say(LabTexts::NoStepsToSave());
        return;
    }
    TStepsOptions options(*replay);
    std::optional<QString> path;
    try {
        path = ChoosePdf(Window, LabTexts::StepsTitle(), Folder, &options);
    } catch (const EFileError &error) {
        Window.Tell(LabTexts::NotSaved(QString::fromUtf8(error.what())));
        return;
    }
    if (!path)
        return;
    Folder = QFileInfo(*path).absolutePath();
    const TStepsChoice choice = options.Choice();
    const TJob *job = replay->Job();
    // The text and the positions are gathered now, since the replay goes on changing on the
    // window's thread while the job runs.
    TStepsToSave steps{.Text = replay->Text(),
                       .From = {},
                       .Pages = static_cast<std::size_t>(choice.Steps),
                       .Legend = choice.Legend,
                       .EmptyWord = Form.actionEmptyWord->isChecked(),
                       .Shown = {},
                       .ShownNodes = replay->Trie().NodeCount()};
    // Without a job, or with a typed one, Shown stays empty.
    if (job && job->At != TJob::Typed)
        steps.Shown = TReplayPoint{job->At, replay->Done()};
    switch (choice.From) {
    case TStepsChoice::TFrom::WordStart:
        // Starts at 1 within the current job and takes all of that job's steps, replacing the
        // number of pages set above from the choice.
        steps.From = TReplayPoint{job->At, 1};
        steps.Pages = job->Steps();
        break;
    case TStepsChoice::TFrom::Shown:
        steps.From = steps.Shown;
        break;
    case TStepsChoice::TFrom::Start:
        // From keeps the empty value it was given above.
        break;
    }
    Start(LabTexts::SavingSteps(), *path, [path = *path, steps = std::move(steps)](const TProgress &Going) {
        return Told(
            path,
            [&]() -> std::optional<QString> {
                const std::optional<TStepsWritten> written = WriteStepsPdf(path, steps, Going);
                if (!written)
                    return std::nullopt;
                // No pages is an outcome of its own, told apart from a cancelled export, which
                // gives no result at all.
                if (written->Pages == 0)
                    return LabTexts::NoStepsThere();
                const QString saved = LabTexts::StepsSaved(path, static_cast<qint64>(written->Pages));
                return written->OtherThanShown ? LabTexts::Then(saved, LabTexts::StepsWithoutTyped()) : saved;
            },
            &LabTexts::StepsSaveFailed);
    });
}

// The commands are switched off before the run begins, so that no second export can be started
// from them and an early Ended is not undone by this loop.
void TPictureSaves::Start(const QString &Label, const QString &Path, TExportRun::Job Job)
{
    for (QAction *save : {Form.actionSaveDrawing, Form.actionSaveView, Form.actionSaveSteps})
        save->setEnabled(false);
    Export.Start(Label, LabTexts::SaveCancelled(Path), std::move(Job));
}

void TPictureSaves::Ended(const QString &Account)
{
    Form.actionSaveDrawing->setEnabled(true);
    Form.actionSaveView->setEnabled(true);
    // The panel may have been switched during the export, so its present state decides. Tell,
    // unlike Say, keeps the account visible when a build is under way.
    Form.actionSaveSteps->setEnabled(Window.StepPanel()->isChecked());
    Window.Tell(Account);
}

QString TPictureSaves::CaptionNow() const
{
    // A replay takes precedence over the query, whose answer is about the scene's trie.
    if (const TTrieStepper *replay = Window.Stepping().Stepper())
        return StepTexts::Narration(*replay, Form.actionEmptyWord->isChecked());
    const std::shared_ptr<const TLabScene> scene = Window.Scene();
    const std::string query = Window.QueryBytes();
    if (!scene || query.empty())
        return {};
    return LabTexts::Answer(AnswerPrefix(scene->Built->Trie, query, 0));
}

QString TPictureSaves::SubtreePrefix() const
{
    const std::shared_ptr<const TLabScene> scene = Window.Scene();
    // The replay's trie changes on the window's thread, and a subtree drawn alone is the drawing.
    if (!scene || Window.Stepping().Stepper() || Form.OnlySubtree->isChecked())
        return {};
    // Only StartPrefix is read from these options. fromLatin1 turns each byte into one character,
    // so bytes that are not valid UTF-8 are kept apart. An empty result leaves the subtree out of
    // Offer.
    const TDrawingOptions subtree = DrawingOptions(scene->Built->Trie, Window.QueryBytes(), true, false);
    return QString::fromLatin1(subtree.StartPrefix);
}
