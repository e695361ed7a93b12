#include "Unitmain.h"

#include "BusyCursor.h"
#include "FileDialogs.h"
#include "MemoLines.h"
#include "MemoryRoom.h"
#include "MessageBoxes.h"
#include "TApplication.h"
#include "TextFiles.h"
#include "Texts.h"
#include "TreeViewOutline.h"
#include "WindowPlacement.h"

#include <QFileInfo>
#include <QScreen>

#include <new>
#include <optional>
#include <stdexcept>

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
    setupUi(this);
    Memo_in->SetCapacity(InputCapacity);
    Mark = std::make_unique<TWordMark>(*Memo_out, *TreeView);
    Memo_in->setFocus();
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
        NClear->trigger();
    });
}

void TFormmain::NOpenClick()
{
    TApplication::Run([this] {
        if (const std::optional<QString> path = ChooseFile(*this, *OpenDialog, LastOpened, InputFolder())) {
            LastOpened = *path;
            OpenFile(*path);
        }
    });
}

void TFormmain::OpenFile(const QString &Path)
{
    TApplication::Run([&] {
        TTextFile file;
        {
            const BusyCursor busy;
            try {
                file = ReadTextFile(Path, Memo_in->Capacity().Text);
            } catch (const EFileNotFound &) {
                FileName = Path; // a later "Сохранить" creates the file: nothing is lost
                throw;
            }
            // Only a text that reaches the pane whole gives it its file: "Сохранить" writes without asking.
            if (!Memo_in->Takes(file.Text))
                throw std::length_error(TMemo::CapacityError);
            if (file.Text != MemoText(*Memo_in))
                SetMemoText(*Memo_in, file.Text); // its change takes a built trie away
        }
        if (file.CutAtZero) {
            FileName.clear(); // the pane holds neither this file's text nor the last one's
            ShowMessage(Texts::TextCutAtZero());
            return;
        }
        FileName = Path;
    });
}

void TFormmain::OpenArgument(const QByteArray &Path)
{
    TApplication::Run([&] { OpenFile(CheckedName(Path, TFileUse::Read)); });
}

void TFormmain::NSaveClick()
{
    TApplication::Run([this] {
        if (FileName.isEmpty())
            NSaveAs->trigger();
        else
            Write(FileName, MemoText(*Memo_in));
    });
}

void TFormmain::NSaveAsClick()
{
    TApplication::Run([this] {
        if (const std::optional<QString> path = ChooseFile(*this, *SaveDialog, FileName, InputFolder())) {
            FileName = *path; // taken before the write: should it fail, "Сохранить" tries the same file
            Write(FileName, MemoText(*Memo_in));
        }
    });
}

void TFormmain::NSaveResClick()
{
    TApplication::Run([this] {
        if (const std::optional<QString> path = ChooseFile(*this, *SaveDialog, QString(), InputFolder()))
            Write(*path, LinesText(MemoLines(*Memo_out)));
    });
}

void TFormmain::NNewTreeClick()
{
    TApplication::Run([this] {
        const BusyCursor busy;
        auto trie = std::make_unique<TTrietree>();
        trie->LoadFromLines(MemoLines(*Memo_in)); // should memory run out here, nothing has changed
        // Nor here: an outline the memory cannot hold is refused before the old one goes.
        const std::size_t items = OutlineItemsAtMost(*trie);
        const std::size_t freed = TreeView->Store().Bytes() + (Trie ? Trie->StorageBytes() : 0);
        if (!OutlineFits(items, MemoryRoomNow(), freed))
            throw std::bad_alloc();
        Trie = std::move(trie);
        NWork->setEnabled(true);
        NClear->setEnabled(true);
        TreeView->Clear();
        TTreeViewOutline view(*TreeView);
        try {
            TreeView->Reserve(items); // the whole outline then fills without moving an array
            Trie->ShowInTreeView(view);
        } catch (...) {
            TreeView->Clear(); // rather no outline than a part of one; the words are all in the trie
            throw;
        }
    });
}

void TFormmain::NWorkClick()
{
    TApplication::Run([this] {
        NSaveRes->setEnabled(true);
        {
            const BusyCursor busy;
            TStrings lines;
            Trie->ListWords(lines);
            SetMemoLines(*Memo_out, lines);
        }
        if (Memo_out->document()->isEmpty())
            ShowMessage(Texts::Empty());
    });
}

void TFormmain::NClearClick()
{
    TApplication::Run([this] {
        DropTrie();
        {
            const QSignalBlocker quiet(Memo_in); // clearing is no change of the user's
            Memo_in->clear();
        }
        Memo_in->setFocus();
    });
}

void TFormmain::DropTrie()
{
    TreeView->Clear();
    Trie.reset();
    Memo_out->clear();
    NSaveRes->setEnabled(false);
    NWork->setEnabled(false);
    NClear->setEnabled(false);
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
