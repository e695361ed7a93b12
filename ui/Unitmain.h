// The main window: input text, trie outline and word list side by side, and the commands on them.
#pragma once

#include "trie/UTrie.h"
#include "ui/ProgressSteps.h"
#include "ui/TMemo.h"
#include "ui/WordMark.h"
#include "ui_Unitmain.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class TFormmain : public QMainWindow {
    Q_OBJECT

public:
    // InputCapacity: what the input pane takes from a file or a paste.
    explicit TFormmain(QWidget *parent = nullptr, TMemoCapacity InputCapacity = {});
    ~TFormmain() override;

    // The current trie, none until "Создать".
    std::unique_ptr<TTrietree> Trie;
    // Runs the long steps of the commands, their progress shown.
    std::unique_ptr<TProgressSteps> Progress;
    // The input's file, empty when it has none.
    QString FileName;

    // Opens the full Path into the input as "Открыть" does once its dialog is answered; false when
    // the user cancelled it, which changes nothing.
    bool OpenFile(const QString &Path);
    // Opens the file that a program argument names, given as its bytes.
    void OpenArgument(const QByteArray &Path);

public slots:
    void NNewClick();
    void NOpenClick();
    void NSaveClick();
    void NSaveAsClick();
    void NClearClick();
    void NNewTreeClick();
    void NWorkClick();
    void NSaveResClick();
    void NexitClick();
    void Memo_inChange();
    void Memo_inKeyPress(char &Key);
    void UslClick();

protected:
    void showEvent(QShowEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void FitOnScreen();
    // Where the dialogs start: the input file's folder, empty when it has none.
    QString InputFolder() const;
    // Takes the trie away with its outline and list, and greys the commands that need it.
    void DropTrie();

    // The controls, as Unitmain.ui describes them.
    Ui::TFormmain Form;
    std::unique_ptr<TWordMark> Mark; // the path of the result line under the cursor, in the outline
    QString LastOpened; // what the open dialog offers: the path chosen there the last time
    bool Placed = false;
    bool Framed = false; // fitted again once the window manager's frame was known
};
