#include "ui/Unitmain.h"

#include "text/Cp1251.h"
#include "text/TextFiles.h"
#include "ui/BusyCursor.h"
#include "ui/FileDialogs.h"
#include "ui/MemoDocument.h"
#include "ui/MemoLines.h"
#include "ui/MemoryRoom.h"
#include "ui/MessageBoxes.h"
#include "ui/OutlineStore.h"
#include "ui/TApplication.h"
#include "ui/Texts.h"
#include "ui/WindowPlacement.h"

#include <QFileInfo>
#include <QScreen>
#include <QTextDocument>

#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// Where the outer frame opens on the screen.
constexpr QPoint FramePlace(558, 424);

void Write(const QString &path, const std::string &bytes)
{
    const BusyCursor busy;
    WriteTextFile(path, bytes);
}

} // namespace

TFormmain::TFormmain(QWidget *parent, TMemoCapacity InputCapacity) : QMainWindow(parent)
{
    Form.setupUi(this);
    Form.Memo_in->SetCapacity(InputCapacity);
    Mark = std::make_unique<TWordMark>(*Form.Memo_out, *Form.TreeView);
    Progress = std::make_unique<TProgressSteps>(*this);
    Form.Memo_in->SetLongSteps(*Progress);
    Form.Memo_in->setFocus();
}

TFormmain::~TFormmain() = default;

void TFormmain::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    TApplication::Run([this] {
        if (Placed)
            return;
        Placed = true;
        move(FramePlace);
        FitOnScreen();
    });
}

void TFormmain::changeEvent(QEvent *Event)
{
    QMainWindow::changeEvent(Event);
    // A window manager frames the window only after it is shown, so the first fit may not have
    // counted the frame; by the first activation it is known.
    if (Event->type() != QEvent::ActivationChange || !isActiveWindow() || Framed)
        return;
    Framed = true;
    TApplication::Run([this] { FitOnScreen(); });
}

void TFormmain::FitOnScreen()
{
    if (const QScreen *display = screen())
        move(FittedPosition(frameGeometry(), display->availableGeometry()));
}

QString TFormmain::InputFolder() const
{
    return FileName.isEmpty() ? QString() : QFileInfo(FileName).absolutePath();
}

void TFormmain::NNewClick()
{
    TApplication::Run([this] {
        FileName.clear();
        Form.NClear->trigger();
    });
}

void TFormmain::NOpenClick()
{
    TApplication::Run([this] {
        if (const std::optional<QString> path = ChooseFile(*this, *Form.OpenDialog, LastOpened, InputFolder())) {
            const QString offered = std::exchange(LastOpened, *path);
            if (!OpenFile(*path))
                LastOpened = offered; // cancelled: as if "Открыть" had not been chosen
        }
    });
}

bool TFormmain::OpenFile(const QString &Path)
{
    bool opened = false;
    TApplication::Run([&] {
        const BusyCursor busy;
        QString shown = Form.Memo_in->document()->toRawText(); // the worker's alone from here on
        const TMemoDocument shape(*Form.Memo_in);
        const TMemoCapacity capacity = Form.Memo_in->Capacity();
        std::optional<TTextFile> file;
        std::unique_ptr<QTextDocument> document; // none when the text is the one shown
        try {
            opened = Progress->Run([&](TProgressSteps::TReport &Report) {
                file = ReadTextFile(Path, capacity.Text, Report.Step(Texts::ReadingFile()));
                if (!file)
                    return false;
                // Only a text that reaches the pane whole gives it its file: "Сохранить" writes without asking.
                if (!capacity.Takes(file->Text))
                    throw std::length_error(TMemo::CapacityError);
                if (file->Text == RawTextText(std::exchange(shown, QString())))
                    return true;
                // The bytes go once decoded: only the document is kept.
                document = shape.Make(Cp1251::Decode(std::exchange(file->Text, std::string())),
                                      Report.Step(Texts::ShowingText()));
                return document != nullptr;
            });
        } catch (const EFileNotFound &) {
            FileName = Path; // a later "Сохранить" creates the file: nothing is lost
            throw;
        }
        if (!opened)
            return;
        if (document)
            TakeDocument(*Form.Memo_in, std::move(document)); // its change takes a built trie away
        if (file->CutAtZero) {
            FileName.clear(); // the pane holds neither this file's text nor the last one's
            ShowMessage(Texts::TextCutAtZero());
            return;
        }
        FileName = Path;
    });
    return opened;
}

void TFormmain::OpenArgument(const QByteArray &Path)
{
    TApplication::Run([&] { OpenFile(CheckedName(Path, TFileUse::Read)); });
}

void TFormmain::NSaveClick()
{
    TApplication::Run([this] {
        if (FileName.isEmpty())
            Form.NSaveAs->trigger();
        else
            Write(FileName, MemoText(*Form.Memo_in));
    });
}

void TFormmain::NSaveAsClick()
{
    TApplication::Run([this] {
        if (const std::optional<QString> path = ChooseFile(*this, *Form.SaveDialog, FileName, InputFolder())) {
            FileName = *path; // taken before the write: should it fail, "Сохранить" tries the same file
            Write(FileName, MemoText(*Form.Memo_in));
        }
    });
}

void TFormmain::NSaveResClick()
{
    TApplication::Run([this] {
        if (const std::optional<QString> path = ChooseFile(*this, *Form.SaveDialog, QString(), InputFolder()))
            Write(*path, LinesText(Form.Memo_out->Lines()));
    });
}

void TFormmain::NNewTreeClick()
{
    TApplication::Run([this] {
        const BusyCursor busy;
        // The trie and its outline are built apart and taken over only once both are whole: a
        // step cancelled or out of memory leaves everything as it was.
        auto trie = std::make_unique<TTrietree>();
        TOutlineStore outline;
        QString raw = Form.Memo_in->document()->toRawText(); // the worker's alone from here on
        const bool built = Progress->Run([&](TProgressSteps::TReport &Report) {
            // The pane's lines are taken apart here, off the window's thread, and they and the
            // pane's text go once the trie is built, before the outline takes its room.
            if (TStrings lines = RawTextLines(std::exchange(raw, QString()));
                !trie->LoadFromLines(lines, Report.Step(Texts::BuildingTrie())))
                return false;
            // The old trie and outline stay until the new ones are whole, so they free nothing.
            const std::size_t items = OutlineItemsAtMost(*trie);
            if (!OutlineFits(items, MemoryRoomNow(), 0))
                throw std::bad_alloc();
            // Counted first, then filled into arrays of its size by parts on several threads.
            return trie->ShowInTreeViewParts(outline, Report.Step(Texts::FillingOutline()));
        });
        if (!built)
            return;
        Trie = std::move(trie);
        Form.TreeView->Take(std::move(outline));
        Form.NWork->setEnabled(true);
        Form.NClear->setEnabled(true);
    });
}

void TFormmain::NWorkClick()
{
    TApplication::Run([this] {
        const bool saveResWasOn = Form.NSaveRes->isEnabled();
        Form.NSaveRes->setEnabled(true);
        TStrings lines;
        const TTrietree &trie = *Trie;
        const bool listed = Progress->Run(
            [&](TProgressSteps::TReport &Report) { return trie.ListWords(lines, Report.Step(Texts::Listing())); });
        if (!listed) {
            Form.NSaveRes->setEnabled(saveResWasOn); // cancelled: all stays as it was
            return;
        }
        {
            const BusyCursor busy;
            Form.Memo_out->SetLines(std::move(lines));
        }
        if (Form.Memo_out->IsEmpty())
            ShowMessage(Texts::Empty());
    });
}

void TFormmain::NClearClick()
{
    TApplication::Run([this] {
        DropTrie();
        {
            const QSignalBlocker quiet(Form.Memo_in); // clearing is no change of the user's
            Form.Memo_in->clear();
        }
        Form.Memo_in->setFocus();
    });
}

void TFormmain::DropTrie()
{
    Form.TreeView->Clear();
    Trie.reset();
    Form.Memo_out->clear();
    Form.NSaveRes->setEnabled(false);
    Form.NWork->setEnabled(false);
    Form.NClear->setEnabled(false);
}

void TFormmain::NexitClick()
{
    TApplication::Run([this] { close(); });
}

void TFormmain::Memo_inChange()
{
    // The trie no longer matches the text; the text, with the user's change, stays.
    TApplication::Run([this] {
        if (Trie)
            DropTrie();
    });
}

void TFormmain::Memo_inKeyPress(char &Key)
{
    TApplication::Run([&Key] {
        const auto c = static_cast<unsigned char>(Key);
        if (c != '\b' && c != ' ' && !IsLetter(c))
            Key = 0;
    });
}

void TFormmain::UslClick()
{
    TApplication::Run([] { ShowMessage(Texts::ProblemStatement()); });
}
