#include "Unitmain.h"

#include "BusyCursor.h"
#include "MemoLines.h"
#include "MessageBoxes.h"
#include "TApplication.h"
#include "TextFiles.h"
#include "Texts.h"
#include "TreeViewOutline.h"
#include "WindowPlacement.h"

#include <QLineEdit>
#include <QPalette>
#include <QScreen>

#include <stdexcept>

namespace {

// Where the outer frame opens on the screen.
constexpr QPoint FramePlace(558, 424);

constexpr const char *MemoCapacityError = "Text exceeds memo capacity";

// Sets the dialog's file name field. Qt's own dialog keeps the last name when asked for an empty
// one, so the field itself is emptied then.
void SetFileName(QFileDialog &dialog, const QString &name)
{
    if (!name.isEmpty())
        dialog.selectFile(name);
    else if (auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        field->clear();
}

// Shows the dialog; a choice is stored in Path at once, before anything is read or written.
bool Choose(QFileDialog &dialog, QString &path)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front();
    return true;
}

void Write(const QString &path, const std::string &bytes)
{
    const BusyCursor busy;
    WriteTextFile(path, bytes);
}

} // namespace

TFormmain::TFormmain(QWidget *parent) : QMainWindow(parent)
{
    setupUi(this);
    TreeView->setModel(&Outline);
    // The selection shows only while the tree has the focus.
    QPalette palette = TreeView->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
    TreeView->setPalette(palette);
    Mark = std::make_unique<TWordMark>(*Memo_out, *TreeView, Outline);
    Memo_in->setFocus();
}

TFormmain::~TFormmain() = default;

void TFormmain::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    if (Placed)
        return;
    Placed = true;
    move(FramePlace);
    if (const QScreen *display = screen())
        move(FittedPosition(frameGeometry(), display->availableGeometry()));
}

void TFormmain::NNewClick()
{
    FileName.clear();
    NClear->trigger();
}

void TFormmain::NOpenClick()
{
    TApplication::Run([this] {
        if (!Choose(*OpenDialog, FileName))
            return;
        const BusyCursor busy;
        const std::string text = ReadTextFile(FileName, Memo_in->Capacity);
        if (!Memo_in->Takes(text))
            throw std::length_error(MemoCapacityError);
        if (text != MemoText(*Memo_in))
            SetMemoText(*Memo_in, text);
    });
}

void TFormmain::NSaveClick()
{
    if (FileName.isEmpty()) {
        NSaveAs->trigger();
        return;
    }
    TApplication::Run([this] { Write(FileName, MemoText(*Memo_in)); });
}

void TFormmain::NSaveAsClick()
{
    TApplication::Run([this] {
        SetFileName(*SaveDialog, FileName);
        if (Choose(*SaveDialog, FileName))
            Write(FileName, MemoText(*Memo_in));
    });
}

void TFormmain::NSaveResClick()
{
    TApplication::Run([this] {
        QString path;
        SetFileName(*SaveDialog, path);
        if (Choose(*SaveDialog, path))
            Write(path, LinesText(MemoLines(*Memo_out)));
    });
}

void TFormmain::NNewTreeClick()
{
    TApplication::Run([this] {
        const BusyCursor busy;
        Trie = std::make_unique<TTrietree>();
        Trie->LoadFromLines(MemoLines(*Memo_in));
        TTreeViewOutline view(*TreeView, Outline);
        Trie->ShowInTreeView(view);
        Outline.TakeCounts(*Trie);
        NWork->setEnabled(true);
        NClear->setEnabled(true);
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
    Outline.Clear();
    Trie.reset();
    {
        const QSignalBlocker quiet(Memo_in); // clearing is no change of the user's
        Memo_in->clear();
    }
    Memo_out->clear();
    Memo_in->setFocus();
    NSaveRes->setEnabled(false);
    NWork->setEnabled(false);
    NClear->setEnabled(false);
}

void TFormmain::NexitClick()
{
    close();
}

void TFormmain::Memo_inChange()
{
    NClear->trigger();
}

void TFormmain::Memo_inKeyPress(char &Key)
{
    const auto c = static_cast<unsigned char>(Key);
    if (c != '\b' && c != ' ' && !IsLetter(c))
        Key = 0;
}

void TFormmain::UslClick()
{
    ShowMessage(Texts::ProblemStatement());
}
