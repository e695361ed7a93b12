// The lab's window as its tests and benchmarks reach it: its parts found by their names in its
// form, which the window keeps to itself.
#pragma once

#include "lab/canvas/TrieCanvas.h"
#include "lab/window/LabWindow.h"
#include "lab/window/TextPane.h"
#include "tests/support/NamedPart.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>

// Looks up the window's widgets and actions by name once, when an object is built, and holds them
// as typed plain pointers. The constructor stores the window, then the member initializers run one
// after another through the same lookup template. Tests get such an object from the free function
// at the end and reach through it to type, click or read labels. It owns nothing, so the pointers
// are good only while the window and its widgets live.
class TLabParts {
    // Must stay the first data member: members are initialized in the order of declaration, and
    // each pointer below reads this reference in its initializer.
    const TLabWindow &Window;

    // T is given by the caller and Name is a plain string, so the compiler cannot check that the
    // two agree with the form; renaming a widget there means changing its string here.
    template <typename T> T *Part(const char *Name) const { return NamedPart<T>(Window, Name); }

public:
    explicit TLabParts(const TLabWindow &LabWindow) : Window(LabWindow) {}

    // The pointers are not const although the window is, so a helper holding a const window can
    // still act on its parts.
    QAction *actionSaveDrawing = Part<QAction>("actionSaveDrawing");
    QAction *actionSaveView = Part<QAction>("actionSaveView");
    QAction *actionSaveSteps = Part<QAction>("actionSaveSteps");
    QAction *actionZoomIn = Part<QAction>("actionZoomIn");
    QAction *actionFitToWindow = Part<QAction>("actionFitToWindow");
    QAction *actionLargerFont = Part<QAction>("actionLargerFont");
    QAction *actionPresent = Part<QAction>("actionPresent");
    QAction *actionEmptyWord = Part<QAction>("actionEmptyWord");
    QAction *actionCompressed = Part<QAction>("actionCompressed");
    QAction *actionStepByStep = Part<QAction>("actionStepByStep");
    QAction *actionTextTrie = Part<QAction>("actionTextTrie");
    QAction *actionFocusDrawing = Part<QAction>("actionFocusDrawing");
    QAction *actionCancelBuild = Part<QAction>("actionCancelBuild");
    // One letter apart from TextPane below, which is the pane that takes the typing; this one is
    // fetched as a bare QWidget.
    QWidget *TextPanel = Part<QWidget>("TextPanel");
    TTextPane *TextPane = Part<TTextPane>("TextPane");
    QCheckBox *FoldCapitals = Part<QCheckBox>("FoldCapitals");
    TTrieCanvas *Canvas = Part<TTrieCanvas>("Canvas");
    QSplitter *SideSplitter = Part<QSplitter>("SideSplitter");
    QWidget *QueryPanel = Part<QWidget>("QueryPanel");
    QLineEdit *QueryBox = Part<QLineEdit>("QueryBox");
    QCheckBox *OnlySubtree = Part<QCheckBox>("OnlySubtree");
    QCheckBox *CompressedView = Part<QCheckBox>("CompressedView");
    QListWidget *WordList = Part<QListWidget>("WordList");
    QLabel *MoreWords = Part<QLabel>("MoreWords");
    QGroupBox *StatisticsBox = Part<QGroupBox>("StatisticsBox");
    QLabel *WordsCaption = Part<QLabel>("WordsCaption");
    QLabel *WordsValue = Part<QLabel>("WordsValue");
    QLabel *DistinctValue = Part<QLabel>("DistinctValue");
    QLabel *NodesValue = Part<QLabel>("NodesValue");
    QLabel *HeightCaption = Part<QLabel>("HeightCaption");
    QLabel *HeightValue = Part<QLabel>("HeightValue");
    QLabel *LettersCaption = Part<QLabel>("LettersCaption");
    QLabel *LettersValue = Part<QLabel>("LettersValue");
    QLabel *TrieBytesCaption = Part<QLabel>("TrieBytesCaption");
    QLabel *TrieBytesValue = Part<QLabel>("TrieBytesValue");
    QLabel *WordBytesValue = Part<QLabel>("WordBytesValue");
    QLabel *CompressedCaption = Part<QLabel>("CompressedCaption");
    QLabel *CompressedValue = Part<QLabel>("CompressedValue");
    QLabel *PresentationCaption = Part<QLabel>("PresentationCaption");
    QMenuBar *MenuBar = Part<QMenuBar>("MenuBar");
    QMenu *ViewMenu = Part<QMenu>("ViewMenu");
    QStatusBar *StatusBar = Part<QStatusBar>("StatusBar");
};

// Each call repeats every lookup. The result may be a temporary, as in
// Parts(Window).QueryBox->clear(), since the pointer leads to the window's own widget and not into
// this object.
inline TLabParts Parts(const TLabWindow &Window)
{
    return TLabParts(Window);
}
