// The step-by-step replay of a text too large for its work to run on the window's thread, offscreen:
// the copies step mode makes as it starts, End, a drawing made anew and step mode left with edits in
// the middle of the replay run off it, the keys pressed meanwhile are taken once it is done, and a
// cancel leaves step mode as it was.
#include "lab/window/LabScene.h"
#include "lab/window/LabTranslations.h"
#include "lab/window/StepController.h"
#include "lab/window/StepPanel.h"
#include "lab/window/StepView.h"
#include "tests/lab/LabWindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string>

namespace {

// Lines of distinct words of a to d letters, past the size up to which the replay's work runs at
// once, then "zebra".
QString LargeText()
{
    QString text;
    // Word n is n in base 26, lowest digit first, with a for 0: 25 gives «z», 26 gives «ab», 27
    // gives «bb». No two numbers share a spelling, so no word comes twice, and the loop stops only
    // once the text is longer than AtOnce.
    for (int n = 0; static_cast<std::size_t>(text.size()) <= TStepView::AtOnce; ++n) {
        for (int k = n;; k /= 26) {
            text += QChar('a' + k % 26);
            if (k < 26)
                break;
        }
        // Every tenth word ends its line. A single separator follows each word, so the text holds
        // no empty words and LargeWords can count separators.
        text += n % 10 == 9 ? '\n' : ' ';
    }
    return text + "zebra";
}

// The words of the large text: each ends at a space or a line's end, but the last.
int LargeWords(const QString &Text)
{
    return static_cast<int>(Text.count(' ') + Text.count('\n')) + 1;
}

std::unique_ptr<TLabWindow> Stepping(const QString &Text)
{
    auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText(Text);
    // QVERIFY returns without a value when it fails, so it cannot stand in a helper that returns
    // the window; here a wait that runs out leaves a warning and the test goes on.
    if (!Settled(*window))
        qWarning("the text was not built");
    window->StepPanel()->setChecked(true);
    if (!QTest::qWaitFor([&] { return !window->Stepping().Working(); }, 20000))
        qWarning("the replay did not start");
    return window;
}

bool Done(const TLabWindow &Window)
{
    // Waits for the end of playing too, not of work alone: a word added may still be playing its
    // steps when no work is under way, and the position read then would lie in the middle of it.
    return QTest::qWaitFor([&] { return !Window.Stepping().Working() && !Window.Stepping().Playing(); }, 20000);
}

// Where the replay stands: the word at hand and its steps done.
std::pair<std::string, std::size_t> At(const TLabWindow &Window)
{
    // Needs a stepper, so it may be called only while there is one: after a cancelled start
    // Stepper() is null. At the start of the replay there is no job, and the word is then empty.
    const TTrieStepper &stepper = *Window.Stepping().Stepper();
    return {stepper.Job() ? stepper.Job()->Word : std::string(), stepper.Done()};
}

void Add(TLabWindow &Window, const QString &Word)
{
    TStepPanel &panel = *Window.StepPanel();
    panel.SpeedSlider->setValue(panel.SpeedSlider->maximum());
    panel.WordBox->setText(Word);
    panel.AddWordButton->click();
}

bool Edited(const TLabWindow &Window)
{
    // The mark is found by its English text, which holds because main installs the English
    // translation; a label that exists but is hidden counts as not edited.
    for (const QLabel *label : Parts(Window).StatusBar->findChildren<QLabel *>())
        if (label->text() == "Edited trie")
            return label->isVisible();
    return false;
}

} // namespace

// Each slot opens a window of its own, so the tests share no window state and none leans on what
// another did before it.
class StepWorkTest : public QObject {
    Q_OBJECT

private slots:
    void keysPressedWhileStepModeStartsAreTakenOnceItIsReady();
    void aCancelledStartLeavesStepModeOff();
    void leavingWithEditsInTheMiddleDrawsTheEditedTrieOffTheWindowsThread();
    void editsThatChangeNothingLeaveTheTextsTrieAndDrawingShown();
    void aCancelWhileLeavingLeavesStepModeAsItWas();
    void aCancelledEndLeavesTheReplayWhereItStood();
    void aViewChangedWhileTheReplayWorksKeepsTheEdits();
    void aNewDrawingOfTheReplayIsMadeOffTheWindowsThread();
};

void StepWorkTest::keysPressedWhileStepModeStartsAreTakenOnceItIsReady()
{
    // Stepping is not used here, since it waits for the work to end; this test needs the moment in
    // between, when the copies are still being made and keys can only be held.
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText(LargeText());
    QVERIFY(Settled(*window));
    window->StepPanel()->setChecked(true);
    QCOMPARE(window->Status(), TStepView::CopyingText());
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Left);
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Left);
    QCOMPARE(window->Status(), TStepView::CopyingText() + "; 2 keys pressed meanwhile, taken once it is done");
    QVERIFY(Done(*window));
    // «zebra» takes six steps, five letters and its count; the replay starts at the end, so two
    // keys back leave 6 - 2 = 4.
    QVERIFY(At(*window) == std::make_pair(std::string("zebra"), std::size_t{4})); // back from its count and its «a»
    // «zeb» is in the trie before «zebra» comes, as word 25 + 4 * 26 + 1 * 676 = 805 of the large
    // text, so «r» is the first letter that needs a new node.
    QCOMPARE(window->Status(), "«z» — exists, «e» — exists, «b» — exists, «r» — new node");
}

void StepWorkTest::aCancelledStartLeavesStepModeOff()
{
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText(LargeText());
    QVERIFY(Settled(*window));
    window->StepPanel()->setChecked(true);
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Left);
    QVERIFY(Parts(*window).actionCancelBuild->isEnabled());
    Parts(*window).actionCancelBuild->trigger();
    QVERIFY(!window->StepPanel()->isChecked());
    QVERIFY(!Parts(*window).actionStepByStep->isChecked());
    QVERIFY(!window->Stepping().Stepper());
    QCOMPARE(Parts(*window).Canvas->Drawing(), window->Scene()->Drawing.get());
    QCOMPARE(window->Status(), "Step by step cancelled; Step by step off: the trie of the whole text; "
                               "1 key pressed meanwhile not taken");
}

void StepWorkTest::leavingWithEditsInTheMiddleDrawsTheEditedTrieOffTheWindowsThread()
{
    const QString text = LargeText();
    const auto window = Stepping(text);
    TStepPanel &panel = *window->StepPanel();
    // Three words back from the end leave three still to come, «zebra» the last of them, so
    // leaving has more to make up for than the edit.
    for (int word = 0; word < 3; ++word)
        panel.WordBackButton->click();
    Add(*window, "zzqx");
    QVERIFY(Done(*window));
    panel.setChecked(false);
    QCOMPARE(window->Status(), TStepView::LeavingText());
    QVERIFY(!window->Stepping().Stepper()->AtEnd()); // still where it stood
    QVERIFY(Done(*window));
    QVERIFY(window->Stepping().Stepper()->AtEnd());
    QVERIFY(Edited(*window));
    QCOMPARE(window->Status(),
             "The edited trie stays: «zzqx» added. View, Back to the text's trie draws the text's own");
    QCOMPARE(Parts(*window).WordsValue->text(), QLocale(QLocale::English).toString(LargeWords(text) + 1));
    QCOMPARE(window->Stepping().TrieOf(Parts(*window).Canvas->Drawing()), &window->Stepping().Stepper()->Trie());
    // A path counts the root too: four letters give 5 nodes, five give 6. «zebra» lies after the
    // point of the edit, so finding it shows that the rest of the text was taken in.
    QVERIFY(Parts(*window).Canvas->Drawing()->PathOf("zzqx").Nodes.size() == 5);
    QVERIFY(Parts(*window).Canvas->Drawing()->PathOf("zebra").Nodes.size() == 6);
    Parts(*window).QueryBox->setText("zzqx");
    QCOMPARE(window->Status(), "«zzqx» is a word, 1 occurrence");
}

// An edit undone by the next leaves the text's own trie: nothing is copied or drawn again for it.
void StepWorkTest::editsThatChangeNothingLeaveTheTextsTrieAndDrawingShown()
{
    const auto window = Stepping(LargeText());
    TStepPanel &panel = *window->StepPanel();
    panel.WordBackButton->click();
    Add(*window, "zzqx");
    QVERIFY(Done(*window));
    // The deletion is typed right behind the addition, with «zebra» still to come, so the two
    // cancel out and the end is the text's own trie.
    panel.WordBox->setText("zzqx");
    panel.DeleteWordButton->click();
    QVERIFY(Done(*window));
    // One word back undoes the deletion alone, so step mode is left where «zzqx» is still in the
    // trie and the end has yet to be reached.
    panel.WordBackButton->click();
    panel.setChecked(false);
    QVERIFY(Done(*window));
    QVERIFY(Edited(*window));
    QCOMPARE(Parts(*window).Canvas->Drawing(), window->Scene()->Drawing.get());
    QCOMPARE(&window->Stepping().Stepper()->Trie(), &window->Scene()->Built->Trie);
    QCOMPARE(window->Stepping().TrieOf(Parts(*window).Canvas->Drawing()), &window->Scene()->Built->Trie);
}

void StepWorkTest::aCancelWhileLeavingLeavesStepModeAsItWas()
{
    const auto window = Stepping(LargeText());
    TStepPanel &panel = *window->StepPanel();
    for (int word = 0; word < 3; ++word)
        panel.WordBackButton->click();
    Add(*window, "zzqx");
    QVERIFY(Done(*window));
    // One step back from the end of «zzqx» takes back its count, so the place to be kept lies
    // inside a word: 4 of its 5 steps done.
    panel.BackButton->click();
    const auto at = At(*window);
    const TTrieDrawing *drawn = Parts(*window).Canvas->Drawing();
    panel.setChecked(false);
    QVERIFY(Parts(*window).actionCancelBuild->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(panel.isChecked());
    QVERIFY(Parts(*window).actionStepByStep->isChecked());
    QVERIFY(At(*window) == at);
    QCOMPARE(Parts(*window).Canvas->Drawing(), drawn);
    QCOMPARE(window->Status(), "Step by step: the replay stays where it stood");
    QVERIFY(Edited(*window));
    QCOMPARE(window->Stepping().Stepper()->Edits().size(), 1u);
    QVERIFY(!window->Stepping().Working());
    // The steps go on from there, by the keys too.
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Right);
    QVERIFY(At(*window) == std::make_pair(at.first, at.second + 1));
}

void StepWorkTest::aCancelledEndLeavesTheReplayWhereItStood()
{
    const auto window = Stepping(LargeText());
    TStepPanel &panel = *window->StepPanel();
    for (int word = 0; word < 5; ++word)
        panel.WordBackButton->click();
    const auto at = At(*window);
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_End);
    QCOMPARE(window->Status(), TStepView::JumpingText());
    // Were this key taken after the cancel, the replay would stand one step further back and the
    // comparison with at would fail.
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Left);
    Parts(*window).actionCancelBuild->trigger();
    QVERIFY(At(*window) == at);
    QCOMPARE(window->Status(), "End cancelled: the replay stays where it stood; 1 key pressed meanwhile not taken");
    QVERIFY(!window->Stepping().Working());
    QVERIFY(panel.isChecked());
    // Uncancelled, it goes to the end.
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_End);
    QVERIFY(Done(*window));
    QVERIFY(window->Stepping().Stepper()->AtEnd());
    QVERIFY(At(*window) == std::make_pair(std::string("zebra"), std::size_t{6}));
}

// A view asked for while the replay works is drawn once it is done, of the replay with its edits.
void StepWorkTest::aViewChangedWhileTheReplayWorksKeepsTheEdits()
{
    const auto window = Stepping(LargeText());
    TStepPanel &panel = *window->StepPanel();
    panel.WordBackButton->click();
    Add(*window, "zzqx");
    QVERIFY(Done(*window));
    // Three requests follow one another with no wait between: to the start, to the end, and the
    // other view. All must hold in the end.
    panel.ToStartButton->click();
    panel.ToEndButton->click();
    Parts(*window).CompressedView->setChecked(true);
    QVERIFY(Done(*window));
    QVERIFY(Edited(*window));
    QVERIFY(window->Stepping().Stepper()->AtEnd());
    QCOMPARE(window->Stepping().Stepper()->Edits().size(), 1u);
    QVERIFY(Parts(*window).Canvas->Drawing()->Compressed());
    QCOMPARE(window->Stepping().TrieOf(Parts(*window).Canvas->Drawing()), &window->Stepping().Stepper()->Trie());
}

void StepWorkTest::aNewDrawingOfTheReplayIsMadeOffTheWindowsThread()
{
    const auto window = Stepping(LargeText());
    TStepPanel &panel = *window->StepPanel();
    panel.WordBackButton->click();
    // One word back stands at the end of the word before «zebra», with at least its count done, so
    // the held key has a step to take back and at.second - 1 cannot wrap.
    const auto at = At(*window);
    Parts(*window).CompressedView->setChecked(true);
    QCOMPARE(window->Status(), TStepView::DrawingText());
    QVERIFY(!Parts(*window).Canvas->Drawing()->Compressed());
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Left);
    QVERIFY(Done(*window));
    QVERIFY(Parts(*window).Canvas->Drawing()->Compressed());
    QCOMPARE(window->Stepping().TrieOf(Parts(*window).Canvas->Drawing()), &window->Stepping().Stepper()->Trie());
    QVERIFY(At(*window) == std::make_pair(at.first, at.second - 1));
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The tests compare status texts word for word, so English is set whatever the machine's own
    // language, and before any test opens a window.
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    StepWorkTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "StepWorkTest.moc"
