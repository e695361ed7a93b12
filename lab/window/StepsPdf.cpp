#include "lab/window/StepsPdf.h"

#include "lab/steps/TrieStepper.h"
#include "lab/window/LabTexts.h"
#include "lab/window/StepController.h"
#include "lab/window/StepTexts.h"
#include "text/FileSaveDevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// A pixel a 96th of an inch, as on screen: the painter's sizes mean on a page what they mean there.
constexpr int Dpi = 96;
// A drawing that fits a page with letters twice the smallest the painter writes is shown whole;
// a larger one shows the part around the step at that size.
constexpr double ReadableScale = 2 * TDrawingPainter::FullDetailScale;
// A small trie's nodes stay of a size with the page's text.
constexpr double LargestScale = 5 * TDrawingPainter::FullDetailScale;
// The caption and the legend, for reading on paper at arm's length.
constexpr double PageFontScale = 1.4;

// Puts Stepper at From, or at the replay's first step; false when the text has no such step.
bool Position(TTrieStepper &Stepper, const std::optional<TReplayPoint> &From)
{
    if (!From)
        return Stepper.Forward();
    while (!Stepper.Job() || Stepper.Job()->At < From->At)
        if (!Stepper.WordForward())
            return false;
    if (Stepper.Job()->At != From->At)
        return false;
    while (Stepper.Done() > From->Done)
        Stepper.Back();
    return true;
}

// The part of Drawing a page of Room shows with its legend and caption below: the whole drawing
// where it is readable so, else the part around Focus.
TExportView PageView(const TTrieDrawing &Drawing, const TMarks &Marks, TExportView View, QSizeF Room, TTrieDrawing::Index Focus)
{
    View.Area = QRectF(0, 0, Room.width(), 0);
    const double below = LayOut(Drawing, Marks, View).Size.height();
    const QSizeF room(Room.width(), std::max(1.0, Room.height() - below));
    const QSizeF units = TDrawingPainter::ContentSize(Drawing, 1);
    const double fit = std::min(room.width() / units.width(), room.height() / units.height());
    View.Scale = fit >= ReadableScale ? std::min(fit, LargestScale) : ReadableScale;
    const QSizeF content = units * View.Scale;
    // Centred on the focus, or on the whole drawing, but never past the drawing's edges.
    const QPointF centre = fit >= ReadableScale ? QPointF(content.width() / 2, room.height() / 2)
                                                : TDrawingPainter(Drawing, {}, View.Scale).CentreOf(Focus);
    const auto start = [](double Centre, double Room, double Content) {
        return Content <= Room ? (Content - Room) / 2 : std::clamp(Centre - Room / 2, 0.0, Content - Room);
    };
    View.Area = QRectF(QPointF(start(centre.x(), room.width(), content.width()),
                               content.height() <= room.height() ? 0.0 : start(centre.y(), room.height(), content.height())),
                       room);
    return View;
}

} // namespace

std::optional<TStepsWritten> WriteStepsPdf(const QString &Path, const TStepsToSave &Steps, const TProgress &Going)
{
    TTrieStepper stepper(Steps.Text);
    TStepsWritten written;
    if (!Position(stepper, Steps.From))
        return written; // no step there: nothing is written
    TFileSaveDevice file(Path);
    QPdfWriter pdf(&file);
    pdf.setResolution(Dpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                  QPageLayout::Millimeter));
    pdf.setTitle(LabTexts::StepsTitle());
    pdf.setCreator(QStringLiteral("Trie lab"));
    const QRectF page(QPointF(0, 0), QSizeF(pdf.pageLayout().paintRectPixels(Dpi).size()));
    QPainter painter(&pdf);
    QFont small = painter.font();
    small.setPixelSize(12);
    const double footer = 1.5 * small.pixelSize();

    std::shared_ptr<const TTrieDrawing> drawing;
    std::uint64_t drawn = 0; // the trie's version that the drawing shows: laid out again only when it changes
    for (bool going = true; going && written.Pages < Steps.Pages; going = stepper.Forward()) {
        if (Going && !Going(static_cast<double>(written.Pages) / static_cast<double>(Steps.Pages)))
            return std::nullopt;
        if (file.Failed())
            break;
        const TJob &job = *stepper.Job();
        // A line's empty word, where the window does not show it, is no step of its own there.
        if (job.Kind == TJobKind::TextWord && job.Word.empty() && !Steps.EmptyWord)
            continue;
        if (!drawing || stepper.Version() != drawn) {
            drawing = std::make_shared<const TTrieDrawing>(
                TTrieDrawing::Build(stepper.Trie(), {.Start = {}, .StartPrefix = {}, .Compressed = false, .EmptyWord = Steps.EmptyWord}));
            drawn = stepper.Version();
        }
        if (Steps.Shown && job.At == Steps.Shown->At && stepper.Done() == Steps.Shown->Done)
            written.OtherThanShown = stepper.Trie().NodeCount() != Steps.ShownNodes;
        const TMarks marks = StepMarks(*drawing, job, stepper.Done());
        const TExportView look{.Scale = 1, .Area = {}, .FontScale = PageFontScale, .Legend = Steps.Legend,
                               .Explained = StepTexts::Legend(), .Caption = StepTexts::Narration(stepper, Steps.EmptyWord), .Whole = false};
        const TExportView view = PageView(*drawing, marks, look, page.size() - QSizeF(0, footer),
                                          marks.empty() ? 0 : marks.back().first);
        if (written.Pages != 0)
            pdf.newPage();
        PaintPicture(painter, *drawing, marks, view, LayOut(*drawing, marks, view));
        painter.setFont(small);
        painter.setPen(Qt::darkGray);
        const QString word = QString::fromLatin1(job.Word);
        painter.drawText(page, Qt::AlignRight | Qt::AlignBottom,
                         LabTexts::StepOfWord(word, static_cast<qint64>(stepper.Done()), static_cast<qint64>(job.Steps())));
        ++written.Pages;
    }
    painter.end();
    file.Commit();
    return written;
}
