// The lab's window replaying its trie step by step, offscreen: what the status line narrates, what
// the drawing marks and the text pane highlights, the keys, words added, deleted and searched, the
// query and the views on the trie of the step, and the edited trie that stays after the replay.
#include "lab/window/LabScene.h"
#include "lab/window/LabTranslations.h"
#include "lab/window/StepController.h"
#include "lab/window/StepPanel.h"
#include "tests/lab/LabWindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// The window adds this ending to the narration once a replay stands at its last step and no word
// was added or deleted. A search counts as no edit, so it ends in Done too.
const QString Done = "; the replay is done: the trie holds the whole text";
// Takes the place of Done at the last step as soon as the replay holds an added or deleted word.
const QString EditsDone = "; the replay is done: the trie holds the whole text and the edits";

// A window with Text in its pane, built, with the step-by-step replay switched on: at the end.
std::unique_ptr<TLabWindow> Stepping(const QString &Text)
{
    // The order matters: the text is set and built before step mode goes on, so the replay can
    // start at once from a finished trie. Switched on earlier, the window would only say that the
    // replay starts once the text's trie is drawn.
    auto window = std::make_unique<TLabWindow>();
    window->show();
    // A warning and not QVERIFY, which returns without a value and so does not fit a function that
    // returns a window. The test goes on and fails at its own comparisons.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not shown");
    Parts(*window).TextPane->setPlainText(Text);
    if (!Settled(*window))
        qWarning("the text was not built");
    window->StepPanel()->setChecked(true);
    // The stepping keys work while the drawing has the focus, so it gets it here.
    Parts(*window).Canvas->setFocus();
    return window;
}

// The same, gone back to the start of the replay: the empty trie.
std::unique_ptr<TLabWindow> FromTheStart(const QString &Text)
{
    // Stepping leaves the replay at its end, so the whole text is rewound here. The trie is then
    // empty and the node figure reads 0.
    auto window = Stepping(Text);
    window->StepPanel()->ToStartButton->click();
    return window;
}

void Press(TLabWindow &Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    // The key goes to the canvas itself, so the replay takes it and not the word box or the speed
    // slider, where the same keys have other uses.
    QTest::keyClick(Parts(Window).Canvas, Key, Modifiers);
}

QString Nodes(const TLabWindow &Window)
{
    // Read as shown, so a text and not a number. The root is counted: "the" alone gives 4, while
    // the empty trie gives 0.
    return Parts(Window).NodesValue->text();
}

// Types Word into the panel's box and clicks Button, then lets its steps play out at full speed.
bool Typed(TLabWindow &Window, const QString &Word, QPushButton *Button)
{
    // The slider's last position is 20 steps a second, so the 5 seconds below leave room for about
    // 100 steps, far more than a test word needs. The slider stays there afterwards, which later
    // checks of the speed must reckon with.
    TStepPanel &panel = *Window.StepPanel();
    panel.SpeedSlider->setValue(panel.SpeedSlider->maximum());
    panel.WordBox->setText(Word);
    Button->click();
    // True means only that nothing plays any more. A word that is refused plays no steps and also
    // gives true at once, so callers compare the status or the figures as well.
    return QTest::qWaitFor([&] { return !Window.Stepping().Playing(); }, 5000);
}

// True when the status bar shows its label for an edited trie and the menu entry back to the
// text's trie is enabled. Both must hold, so a false answer does not tell which of the two is
// missing.
bool Edited(const TLabWindow &Window)
{
    // The label is found by its English text, so this works only under the translation that main
    // installs, not inside the Russian test.
    for (const QLabel *label : Parts(Window).StatusBar->findChildren<QLabel *>())
        if (label->text() == "Edited trie")
            return label->isVisible() && Parts(Window).actionTextTrie->isEnabled();
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data first fills the
// table of rows for the slot of the same name. Every test makes its own windows, so none depends
// on the steps or edits of another. What they share is the application with its translation, which
// the Russian test changes for its own duration.
class StepWindowTest : public QObject {
    Q_OBJECT

private slots:
    void narrationOfEachStep_data();
    void narrationOfEachStep();
    void russianNarration();
    void drawingAndTextShowTheStep();
    void theMarkedWordIsInView();
    void theMarkedWordIsTheWordAmongOtherScripts();
    void keysStepWhileTheDrawingHasFocus();
    void deletingPrunesAndTheNodeCountDrops();
    void typedWordsPlayTheirSteps();
    void theReplayStartsFromTheTrieShown();
    void aChangedTextStartsAgainFromItsTrie();
    void editsStayWhenStepModeEnds();
    void editsGoWhenTheTextsTrieComesBack();
    void wordsTypedAtAnEarlierPointKeepTheLaterOnes();
    void queryAndViewsWorkOnTheTrieOfTheStep();
    void searchReplayedStepByStep_data();
    void searchReplayedStepByStep();
    void theQueryReplayedByEnter();
    void stepModeHasAMenuEntryAndAKeyOfEveryLayout();
    void speedIsAFewPresetsOnASlider();
    void aFinishedReplaySaysSoAndPlaysAgainFromTheStart();
    void aStepChangesNoNameButTheStatusLines();
    void switchingOffShowsTheWholeTextAgain();
};

void StepWindowTest::narrationOfEachStep_data()
{
    // The text is "the then the". A word takes one step for each letter and one more for its
    // count, so the words take 4, 5 and 4 steps and the replay ends at step 13. Step 7 is
    // therefore the third letter of "then", and step 9 its count.
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("nodes");
    QTest::newRow("start") << 0 << "Step by step: the trie is empty. Right or Space goes on"
                           << "0";
    // The first letter takes the figure from 0 to 2, because the root comes into being together
    // with the node of «t».
    QTest::newRow("a new node") << 1 << "«t» — new node"
                                << "2";
    QTest::newRow("a word's nodes") << 3 << "«t» — new node, «h» — new node, «e» — new node"
                                    << "4";
    QTest::newRow("counted") << 4 << "«t» — new node, «h» — new node, «e» — new node; «the» now 1 time"
                             << "4";
    // The second word begins its narration anew, and walking nodes that exist leaves the figure at
    // 4.
    QTest::newRow("walked") << 7 << "«t» — exists, «h» — exists, «e» — exists"
                            << "4";
    QTest::newRow("then") << 9 << "«t» — exists, «h» — exists, «e» — exists, «n» — new node; «then» now 1 time"
                          << "5";
    // The only row at the last step, hence the only one with the ending that the replay is done.
    QTest::newRow("the again") << 13 << "«t» — exists, «h» — exists, «e» — exists; «the» now 2 times" + Done << "5";
}

void StepWindowTest::narrationOfEachStep()
{
    QFETCH(int, steps);
    QFETCH(QString, status);
    QFETCH(QString, nodes);
    const auto window = FromTheStart("the then the");
    // Single steps and no jumps, so each row also checks that the steps add up to the state it
    // expects.
    for (int i = 0; i < steps; ++i)
        window->StepPanel()->ForwardButton->click();
    QCOMPARE(window->Status(), status);
    QCOMPARE(Nodes(*window), nodes);
    // And back the same way: one step back, one forward, says the same again.
    if (steps != 0) {
        // Left out at step 0, where there is no step to undo. At step 13 it also shows that the
        // ending about the finished replay comes back with the last step.
        window->StepPanel()->BackButton->click();
        window->StepPanel()->ForwardButton->click();
        QCOMPARE(window->Status(), status);
        QCOMPARE(Nodes(*window), nodes);
    }
}

void StepWindowTest::russianNarration()
{
    // Made before the window so that the panel's texts are Russian from the beginning. The tests
    // after this one expect English, so the Russian translation must last no longer than this
    // local object. The window is declared later and is therefore destroyed first.
    TLabTranslations russian(*QCoreApplication::instance(), QLocale(QLocale::Russian, QLocale::Russia));
    const auto window = Stepping("the then the");
    QCOMPARE(window->StepPanel()->title(), "По&шагово");
    window->StepPanel()->ToStartButton->click();
    window->StepPanel()->ToEndButton->click();
    // Russian nouns change with the number: 2 takes «раза» here and 1 takes «раз» below, so the
    // two statuses check two plural forms.
    QCOMPARE(window->Status(),
             "«t» — есть, «h» — есть, «e» — есть; «the» теперь 2 раза; повтор окончен: в дереве весь текст");
    // From the end, one word back undoes the whole second "the" and stands where "then" has just
    // been counted.
    window->StepPanel()->WordBackButton->click();
    QCOMPARE(window->Status(), "«t» — есть, «h» — есть, «e» — есть, «n» — новый узел; «then» теперь 1 раз");
    window->StepPanel()->WordBox->setText("then");
    window->StepPanel()->DeleteWordButton->click();
    // The delete button starts playing at once. Playing is stopped here so that the clicks below
    // take the steps one by one without the timer adding its own.
    window->StepPanel()->PlayButton->setChecked(false);
    // The three steps of the deletion: the count is taken back, node «n» goes, and the pruning
    // stops at «e».
    for (int i = 0; i < 3; ++i)
        window->StepPanel()->ForwardButton->click();
    QCOMPARE(window->Status(), "«then» удалено: встречалось 1 раз; узел «n» удалён: под ним нет слов; "
                               "узел «e» остаётся: в нём кончается «the»");
    // The deletion was put in before the second "the", so the rest of the text has to be replayed
    // before the search. With "then" gone, only one distinct word begins with «th».
    window->StepPanel()->ToEndButton->click();
    QVERIFY(Typed(*window, "th", window->StepPanel()->SearchWordButton));
    QCOMPARE(window->Status(), "Ищем «th»: «t» — есть, «h» — есть, «th» — не слово дерева; с него начинается "
                               "1 различное слово; повтор окончен: в дереве весь текст и правки");
    // Typed moved the slider to its fastest position, hence 20.
    QCOMPARE(window->StepPanel()->SpeedValue->text(), "20 шаг/с");
}

void StepWindowTest::drawingAndTextShowTheStep()
{
    const auto window = FromTheStart("the then");
    TStepPanel &panel = *window->StepPanel();
    panel.WordForwardButton->click();
    panel.ForwardButton->click(); // 't' of then, walked
    // The whole word is highlighted from its first letter on, not just the letters walked so far.
    QCOMPARE(Parts(*window).TextPane->extraSelections().size(), 1);
    QCOMPARE(Parts(*window).TextPane->extraSelections().front().cursor.selectedText(), "then");
    QCOMPARE(Parts(*window).Canvas->Marks().size(), 2u); // the root and 't', on the path
    for (int i = 0; i < 3; ++i)
        panel.ForwardButton->click(); // 'h', 'e' walked, 'n' made
    const TTrieDrawing &drawing = *Parts(*window).Canvas->Drawing();
    const TMarks &marks = Parts(*window).Canvas->Marks();
    // The root and the four letters of "then". The path is in order from the root, so the newest
    // node is the last mark.
    QCOMPARE(marks.size(), 5u);
    QCOMPARE(drawing.Spelling(marks.back().first), "then");
    QCOMPARE(marks.back().second, TMark::Created);
    // The node is there before its word is counted: the count rises only with the step that
    // follows the last letter.
    QCOMPARE(drawing.Count(marks.back().first), 0);
    panel.ForwardButton->click(); // counted
    // Marks and drawing are asked of the canvas again, because the click may have left the
    // references taken above pointing at what was shown before.
    QCOMPARE(Parts(*window).Canvas->Marks().back().second, TMark::Selected);
    QCOMPARE(Parts(*window).Canvas->Drawing()->Count(Parts(*window).Canvas->Marks().back().first), 1);
    // The count of the last word was the last step, so only the ways back stay open.
    QVERIFY(!panel.ForwardButton->isEnabled());
    QVERIFY(!panel.ToEndButton->isEnabled());
    QVERIFY(panel.BackButton->isEnabled());
}

void StepWindowTest::theMarkedWordIsInView()
{
    QString text;
    // Enough lines that the last word lies far below what the pane shows at first. The pane has to
    // scroll to bring the word into view.
    for (int line = 0; line < 300; ++line)
        text += QStringLiteral("line %1 of the text\n").arg(line);
    const auto window = Stepping(text + "last");
    const QTextCursor word = Parts(*window).TextPane->extraSelections().front().cursor;
    QCOMPARE(word.selectedText(), "last");
    QVERIFY(Parts(*window).TextPane->viewport()->rect().contains(Parts(*window).TextPane->cursorRect(word)));
    // Setting the text puts the cursor at 0. The pane must scroll to the word without moving that
    // cursor, or the user would lose the place where they type.
    QCOMPARE(Parts(*window).TextPane->textCursor().position(), 0); // the user's own cursor stays
    // The other direction: the first word lies above the part now shown, so the pane has to scroll
    // up again.
    window->StepPanel()->ToStartButton->click();
    window->StepPanel()->WordForwardButton->click();
    QVERIFY(Parts(*window).TextPane->viewport()->rect().contains(
        Parts(*window).TextPane->cursorRect(Parts(*window).TextPane->extraSelections().front().cursor)));
}

// The pane counts characters, the replay bytes: forwards and back, through letters of two and four
// bytes, the mark stays on the word.
void StepWindowTest::theMarkedWordIsTheWordAmongOtherScripts()
{
    // The two counts drift apart early. "the" starts at character 4 but byte 7, since each letter
    // of «кот» takes two bytes. "cat" starts at character 11 but byte 16, since the emoji is two
    // units in a QString and four bytes in UTF-8. Taking one count for the other would move the
    // mark off the word.
    const auto window =
        FromTheStart(QString::fromUtf8("кот the \xf0\x9f\x98\x80 cat\n дом then \xf0\x9f\x98\x80\xf0\x9f\x98\x80 end"));
    const auto marked = [&] { return Parts(*window).TextPane->extraSelections().front().cursor.selectedText(); };
    // The words of the replay are made of the letters a to z, so «кот», «дом» and the emoji only
    // separate words and are never marked.
    const QStringList words{"the", "cat", "then", "end"};
    for (const QString &word : words) {
        window->StepPanel()->WordForwardButton->click();
        QCOMPARE(marked(), word);
    }
    // Stops at the first word, because before it the trie is empty and no word would be marked.
    // That makes three clicks back: to "then", "cat" and "the".
    for (qsizetype i = words.size() - 1; i > 0; --i) {
        window->StepPanel()->WordBackButton->click();
        QCOMPARE(marked(), words[i - 1]);
    }
    // A jump over several words has to find the same place as going word by word.
    window->StepPanel()->ToEndButton->click();
    QCOMPARE(marked(), "end");
}

void StepWindowTest::keysStepWhileTheDrawingHasFocus()
{
    const auto window = Stepping("the cat");
    Press(*window, Qt::Key_Home);
    Press(*window, Qt::Key_Right);
    QCOMPARE(window->Status(), "«t» — new node");
    // With Ctrl the step goes to the end of the word under way: «t» was already made, and the rest
    // of "the" and its count follow.
    Press(*window, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(window->Status(), "«t» — new node, «h» — new node, «e» — new node; «the» now 1 time");
    Press(*window, Qt::Key_End);
    QCOMPARE(Nodes(*window), "7");
    // Each key a step, however fast they come.
    Press(*window, Qt::Key_Left);
    // Two back and one forward leave the replay one step before its end. Only the count of "cat"
    // is undone, so all 7 nodes are still there.
    Press(*window, Qt::Key_Left);
    Press(*window, Qt::Key_Right);
    QCOMPARE(Nodes(*window), "7");
    QCOMPARE(window->Status(), "«c» — new node, «a» — new node, «t» — new node");
    // A word back from inside "cat" undoes the letters taken so far and stands at the end of
    // "the", with 4 nodes.
    Press(*window, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(Nodes(*window), "4");
    Press(*window, Qt::Key_Home);
    QCOMPARE(Nodes(*window), "0");
    // Space starts the playing and a second Space stops it.
    Press(*window, Qt::Key_Space);
    QVERIFY(window->Stepping().Playing());
    Press(*window, Qt::Key_Space);
    QVERIFY(!window->Stepping().Playing());
    // In the word box the same keys edit the word.
    window->StepPanel()->WordBox->setFocus();
    // Home and Space would rewind and play the replay on the drawing. Here they move the cursor
    // and put a blank before "ab".
    QTest::keyClicks(window->StepPanel()->WordBox, "ab");
    QTest::keyClick(window->StepPanel()->WordBox, Qt::Key_Home);
    QTest::keyClick(window->StepPanel()->WordBox, Qt::Key_Space);
    QCOMPARE(window->StepPanel()->WordBox->text(), " ab");
    QVERIFY(!window->Stepping().Playing());
}

void StepWindowTest::deletingPrunesAndTheNodeCountDrops()
{
    const auto window = Stepping("the then the");
    TStepPanel &panel = *window->StepPanel();
    QCOMPARE(Nodes(*window), "5");
    panel.SpeedSlider->setValue(panel.SpeedSlider->maximum());
    panel.WordBox->setText("then");
    panel.DeleteWordButton->click();
    // Holds right after the click, before any event is handled: the button starts the playing
    // itself, and the wait below is for its end.
    QVERIFY(window->Stepping().Playing());
    QVERIFY(QTest::qWaitFor([&] { return !window->Stepping().Playing(); }, 5000));
    QCOMPARE(window->Status(), "«then» deleted: it was counted 1 time; node «n» removed: no word below it; "
                               "node «e» stays: «the» ends there" +
                                   EditsDone);
    QCOMPARE(Nodes(*window), "4");
    // "then" was deleted a moment ago, so this request and the next are refused. Each only sets
    // the status.
    panel.WordBox->setText("then");
    panel.DeleteWordButton->click();
    QCOMPARE(window->Status(), "«then» is not in the trie: nothing to delete");
    panel.WordBox->setText("th3n");
    panel.DeleteWordButton->click();
    QCOMPARE(window->Status(), "«th3n» is not a word of the letters a to z");
    // Back through the deletion, exactly.
    panel.BackButton->click();
    panel.BackButton->click();
    // Two steps back undo the stop at «e» and the removal of «n», which brings the fifth node back
    // while the count stays taken away. Two are enough because the refused requests added no steps
    // to the replay.
    QCOMPARE(Nodes(*window), "5");
    QCOMPARE(window->Status(), "«then» deleted: it was counted 1 time");
}

void StepWindowTest::typedWordsPlayTheirSteps()
{
    // The text holds just "the", so "them" walks three nodes and makes one: the root and four
    // letters, 5 nodes.
    const auto window = Stepping("the");
    QVERIFY(Typed(*window, "them", window->StepPanel()->AddWordButton));
    QCOMPARE(window->Status(),
             "Adding «them»: «t» — exists, «h» — exists, «e» — exists, «m» — new node; «them» now 1 time" + EditsDone);
    QCOMPARE(Nodes(*window), "5");
    QVERIFY(Parts(*window).TextPane->extraSelections().isEmpty()); // a typed word is in no text
}

// The trie shown stays when the replay starts: the replay stands at its end, the list and the
// figures are its own, and a deletion finds the word there.
void StepWindowTest::theReplayStartsFromTheTrieShown()
{
    const auto window = Stepping("the cat the dog then");
    QCOMPARE(window->Status(), "Step by step: the trie of the whole text, as drawn, at the end of its replay. "
                               "Space replays it from the empty trie, Left steps back");
    // The same object and not an equal copy: starting the replay at its end puts no new drawing on
    // the canvas.
    QCOMPARE(Parts(*window).Canvas->Drawing(), window->Scene()->Drawing.get());
    // The root, three nodes each for "the", "cat" and "dog", and the «n» of "then".
    QCOMPARE(Nodes(*window), "11");
    QCOMPARE(Listed(*window), QStringList({"cat-1", "dog-1", "the-2", "then-1"}));
    QVERIFY(Parts(*window).QueryPanel->isEnabled());
    QVERIFY(Typed(*window, "then", window->StepPanel()->DeleteWordButton));
    QCOMPARE(Nodes(*window), "10");
    QCOMPARE(Listed(*window), QStringList({"cat-1", "dog-1", "the-2"}));
    // This figure counts occurrences, not distinct words: the five words of the text less the
    // deleted one.
    QCOMPARE(Parts(*window).WordsValue->text(), "4");
    QVERIFY(Edited(*window));
    // An empty text gives an empty trie, but step mode still takes words. "a" brings the root and
    // one node.
    const auto empty = Stepping("");
    QCOMPARE(empty->Status(), "Step by step: the text has no words yet. Type a text, or add a word below");
    QVERIFY(Typed(*empty, "a", empty->StepPanel()->AddWordButton));
    QCOMPARE(Nodes(*empty), "2");
}

void StepWindowTest::aChangedTextStartsAgainFromItsTrie()
{
    const auto window = Stepping("the cat");
    QVERIFY(Typed(*window, "dog", window->StepPanel()->AddWordButton));
    // The edits belong to the old text, so the new one drops them, and the status names what was
    // dropped.
    Parts(*window).TextPane->setPlainText("the cat then");
    QCOMPARE(window->Status(), "The trie is the text's again, without the edits: «dog» added; "
                               "Step by step: the replay starts once the text's trie is drawn");
    QVERIFY(!Edited(*window));
    // There is no stepper between the change of the text and the drawing of its trie, so a
    // non-null one tells that the new replay has begun.
    QVERIFY(QTest::qWaitFor([&] { return window->Stepping().Stepper() != nullptr; }, 20000));
    QCOMPARE(Nodes(*window), "8");
    QVERIFY(window->Status().startsWith("Step by step: the trie of the whole text"));
    // The new replay also stands at its end: one step back undoes the count of "then" and leaves
    // its letters.
    window->StepPanel()->BackButton->click();
    QCOMPARE(window->Status(), "«t» — exists, «h» — exists, «e» — exists, «n» — new node");
}

// Words added and deleted stay in the trie when step mode ends: the drawing, the figures, the list,
// the query and a click all answer of it, the status bar names it, and step mode comes back to it.
void StepWindowTest::editsStayWhenStepModeEnds()
{
    const auto window = Stepping("the then the");
    TStepPanel &panel = *window->StepPanel();
    // The edits come one after the other: deleting "then" prunes «n» and leaves 4 nodes, and
    // adding "them" makes the fifth.
    QVERIFY(Typed(*window, "then", panel.DeleteWordButton));
    QVERIFY(Typed(*window, "them", panel.AddWordButton));
    panel.setChecked(false);
    QCOMPARE(window->Status(), "The edited trie stays: «then» deleted, «them» added. View, Back to the text's trie "
                               "draws the text's own");
    QVERIFY(Edited(*window));
    QCOMPARE(Nodes(*window), "5");
    // "the" twice and "them" once.
    QCOMPARE(Parts(*window).WordsValue->text(), "3");
    QCOMPARE(Listed(*window), QStringList({"the-2", "them-1"}));
    QCOMPARE(Parts(*window).Canvas->Legend(), TDrawingPainter::QueryLegend());
    QVERIFY(Parts(*window).TextPane->extraSelections().isEmpty());
    // «n» was pruned with "then", so the query stops after "the". It would find the word if it
    // still asked the text's own trie.
    Parts(*window).QueryBox->setText("then");
    QCOMPARE(window->Status(), "No branch «n» after «the»");
    Parts(*window).QueryBox->setText("th");
    QCOMPARE(window->Status(), "«th» is not a word but begins 2 distinct words (3 occurrences)");
    QCOMPARE(Listed(*window), QStringList({"the-2", "them-1"}));
    const TTrieDrawing &drawing = *Parts(*window).Canvas->Drawing();
    // The signal is sent by hand in place of a mouse click, which would need the node's place on
    // the screen. The path of "them" ends at the node of its last letter.
    emit Parts(*window).Canvas->NodeClicked(drawing.PathOf("them").Nodes.back());
    QCOMPARE(window->Status(), "Node «them»: count 1; it begins 1 distinct word (1 occurrence)");
    Parts(*window).CompressedView->setChecked(true);
    QVERIFY(Parts(*window).Canvas->Drawing()->Compressed());
    // The figure counts the nodes of the trie and not the shapes drawn, so the compressed view
    // leaves it as it was.
    QCOMPARE(Nodes(*window), "5");
    Parts(*window).CompressedView->setChecked(false);
    // Step mode again: the replay of the edits, at its end.
    panel.setChecked(true);
    QCOMPARE(window->Status(), "Step by step: the edited trie («then» deleted, «them» added), at the end of its "
                               "replay. Left steps back through the edits, Space replays it all from the empty trie");
    // One word back undoes the whole adding of "them" and shows the last step of the deletion
    // again. It lacks the ending about the finished replay because a later edit is still to come.
    panel.WordBackButton->click();
    QCOMPARE(Nodes(*window), "4");
    QCOMPARE(window->Status(), "«then» deleted: it was counted 1 time; node «n» removed: no word below it; "
                               "node «e» stays: «the» ends there");
}

void StepWindowTest::editsGoWhenTheTextsTrieComesBack()
{
    const auto window = Stepping("the then the");
    QVERIFY(Typed(*window, "then", window->StepPanel()->DeleteWordButton));
    window->StepPanel()->setChecked(false);
    Parts(*window).actionTextTrie->trigger();
    QCOMPARE(window->Status(), "The trie is the text's again, without the edits: «then» deleted");
    // The drawing of the text's trie was kept beside the edited one, and the same object is shown
    // again.
    QCOMPARE(Parts(*window).Canvas->Drawing(), window->Scene()->Drawing.get());
    QCOMPARE(Listed(*window), QStringList({"the-2", "then-1"}));
    QVERIFY(!Edited(*window));
    // Asked on its own, since Edited is already false when just the label is gone.
    QVERIFY(!Parts(*window).actionTextTrie->isEnabled());
    // A changed text brings its own trie, and says what it leaves out.
    window->StepPanel()->setChecked(true);
    QVERIFY(Typed(*window, "dog", window->StepPanel()->AddWordButton));
    window->StepPanel()->setChecked(false);
    // The text changes while step mode is off, so the end of the build is waited for and not a
    // stepper.
    Parts(*window).TextPane->setPlainText("the cat");
    QVERIFY(QTest::qWaitFor([&] { return !window->Building(); }, 20000));
    // Only the end of the status is compared, as the window may put other words before it.
    QVERIFY2(window->Status().endsWith("The trie is the text's again, without the edits: «dog» added"),
             qPrintable(window->Status()));
    QCOMPARE(Listed(*window), QStringList({"cat-1", "the-1"}));
    QVERIFY(!Edited(*window));
    // Step mode again before the changed text's trie is drawn: that trie comes, not the edited one.
    window->StepPanel()->setChecked(true);
    QVERIFY(Typed(*window, "dog", window->StepPanel()->AddWordButton));
    window->StepPanel()->setChecked(false);
    Parts(*window).TextPane->setPlainText("the cat then");
    // Switched on with no wait after the change of text, so the new trie is not drawn yet and the
    // edited one must not be taken up instead.
    window->StepPanel()->setChecked(true);
    QCOMPARE(window->Status(), "The trie is the text's again, without the edits: «dog» added; "
                               "Step by step: the replay starts once the text's trie is drawn");
    QVERIFY(QTest::qWaitFor([&] { return window->Stepping().Stepper() != nullptr; }, 20000));
    QCOMPARE(Listed(*window), QStringList({"cat-1", "the-1", "then-1"}));
    QVERIFY(!Edited(*window));
}

void StepWindowTest::wordsTypedAtAnEarlierPointKeepTheLaterOnes()
{
    const auto window = Stepping("the cat");
    TStepPanel &panel = *window->StepPanel();
    QVERIFY(Typed(*window, "dog", panel.AddWordButton));
    // The replay now holds "the", "cat" and "dog". After the rewind and one word forward it stands
    // behind "the", and "then" is put in there.
    panel.ToStartButton->click();
    panel.WordForwardButton->click();
    QVERIFY(Typed(*window, "then", panel.AddWordButton));
    panel.setChecked(false);
    // "cat" and "dog" come after the point where "then" was typed. They would be missing if typing
    // there cut off the rest of the replay, or if leaving step mode kept only what had been
    // replayed.
    QCOMPARE(Listed(*window), QStringList({"cat-1", "dog-1", "the-1", "then-1"}));
}

// While stepping, the query, the subtree and the compressed view are of the trie as it stands.
void StepWindowTest::queryAndViewsWorkOnTheTrieOfTheStep()
{
    const auto window = FromTheStart("the cat the dog then");
    TStepPanel &panel = *window->StepPanel();
    panel.WordForwardButton->click();
    panel.WordForwardButton->click();
    Parts(*window).QueryBox->setText("th");
    // Two words in, the trie holds "the" and "cat" but not yet "then", so «th» begins one word.
    QCOMPARE(window->Status(), "«th» is not a word but begins 1 distinct word (1 occurrence)");
    QCOMPARE(Listed(*window), QStringList({"the-1"}));
    QCOMPARE(Parts(*window).Canvas->Marks().size(), 3u);
    Parts(*window).OnlySubtree->setChecked(true);
    QCOMPARE(Parts(*window).Canvas->Drawing()->StartPrefix(), "th");
    // The subtree begins at the node of «th» and holds one more, that of "the".
    QCOMPARE(Nodes(*window), "2");
    QCOMPARE(Parts(*window).StatisticsBox->title(), "Statistics of the subtree «th»");
    panel.WordForwardButton->click(); // the again
    QCOMPARE(Listed(*window), QStringList({"the-2"}));
    // The figures are of the subtree: "the" twice. The whole trie has three words counted at this
    // point, "cat" among them.
    QCOMPARE(Parts(*window).WordsValue->text(), "2");
    panel.ToEndButton->click();
    QCOMPARE(Listed(*window), QStringList({"the-2", "then-1"}));
    QCOMPARE(Nodes(*window), "3");
    // With the subtree view on, a new query moves the start of the drawing along.
    Parts(*window).QueryBox->setText("d");
    QCOMPARE(Parts(*window).Canvas->Drawing()->StartPrefix(), "d");
    Parts(*window).OnlySubtree->setChecked(false);
    Parts(*window).QueryBox->clear();
    Parts(*window).CompressedView->setChecked(true);
    QVERIFY(Parts(*window).Canvas->Drawing()->Compressed());
    // Nodes without a branch or a word are drawn together with the next, so "cat" and "dog" take
    // one node each, and «n» hangs below "the".
    QCOMPARE(Parts(*window).Canvas->Drawing()->Size(), 5u); // the root, cat, dog, the, n
    panel.BackButton->click(); // then's count undone: «then» is no word, its chain is th…
    QVERIFY(Parts(*window).Canvas->Drawing()->Compressed());
    const TTrieDrawing &drawing = *Parts(*window).Canvas->Drawing();
    emit Parts(*window).Canvas->NodeClicked(drawing.PathOf("the").Nodes.back());
    // "then" has lost its count but not its letters, so the click finds "the" with only itself as
    // a word.
    QCOMPARE(window->Status(), "Node «the»: count 2; it begins 1 distinct word (2 occurrences)");
}

void StepWindowTest::searchReplayedStepByStep_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("status");
    QTest::addColumn<TMark>("last");
    // The mark tells whether the letters were all found, not whether they make a word: «th» is no
    // word, yet its last node is marked as selected.
    QTest::newRow("a prefix")
        << "th"
        << "Searching «th»: «t» — exists, «h» — exists, «th» is not a word; it begins 2 distinct words"
        << TMark::Selected;
    // The words begun include the word itself, "the" and "then" here.
    QTest::newRow("a word that begins others") << "the"
                                               << "Searching «the»: «t» — exists, «h» — exists, «e» — exists, «the» is "
                                                  "a word, counted 2 times; it begins 2 distinct words"
                                               << TMark::Selected;
    QTest::newRow("a word alone")
        << "then"
        << "Searching «then»: «t» — exists, «h» — exists, «e» — exists, «n» — exists, «then» is a word, counted 1 time"
        << TMark::Selected;
    // The search stops at the last node it reached, and that node gets the stopped mark.
    QTest::newRow("missing") << "thx"
                             << "Searching «thx»: «t» — exists, «h» — exists, «x» — missing: no word begins with «thx»"
                             << TMark::Stopped;
    // The path has no letter at all, so the stopped mark falls on the root.
    QTest::newRow("missing at once") << "x"
                                     << "Searching «x»: «x» — missing: no word begins with «x»" << TMark::Stopped;
}

void StepWindowTest::searchReplayedStepByStep()
{
    QFETCH(QString, word);
    QFETCH(QString, status);
    QFETCH(TMark, last);
    const auto window = Stepping("the then the");
    QVERIFY(Typed(*window, word, window->StepPanel()->SearchWordButton));
    // Done and not the ending with the edits, since a search leaves the trie of the text as it is.
    QCOMPARE(window->Status(), status + Done);
    QCOMPARE(Parts(*window).Canvas->Marks().back().second, last);
    QCOMPARE(Nodes(*window), "5");
    QVERIFY(!Edited(*window)); // a search changes nothing
    // The ending belongs to the last step alone: it goes with one step back and returns with the
    // step forward.
    window->StepPanel()->BackButton->click();
    QVERIFY(!window->Status().endsWith(Done));
    window->StepPanel()->ForwardButton->click();
    QCOMPARE(window->Status(), status + Done);
}

void StepWindowTest::theQueryReplayedByEnter()
{
    const auto window = Stepping("the then");
    window->StepPanel()->SpeedSlider->setValue(window->StepPanel()->SpeedSlider->maximum());
    Parts(*window).QueryBox->setFocus();
    // While typing, the query answers at once and plays nothing. Enter then replays the same word
    // as a search, which narrates its letters.
    QTest::keyClicks(Parts(*window).QueryBox, "th");
    QCOMPARE(window->Status(), "«th» is not a word but begins 2 distinct words (2 occurrences)");
    QTest::keyClick(Parts(*window).QueryBox, Qt::Key_Return);
    QVERIFY(window->Stepping().Playing());
    QVERIFY(QTest::qWaitFor([&] { return !window->Stepping().Playing(); }, 5000));
    QCOMPARE(window->Status(),
             "Searching «th»: «t» — exists, «h» — exists, «th» is not a word; it begins 2 distinct words" + Done);
}

void StepWindowTest::stepModeHasAMenuEntryAndAKeyOfEveryLayout()
{
    // Made by hand and not by Stepping, which would have switched step mode on already.
    auto window = std::make_unique<TLabWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Parts(*window).TextPane->setPlainText("the cat");
    QVERIFY(Settled(*window));
    QVERIFY(Parts(*window).ViewMenu->actions().contains(Parts(*window).actionStepByStep));
    QCOMPARE(Parts(*window).actionStepByStep->shortcut(), QKeySequence(Qt::Key_F8));
    // The focus starts in the text pane, so the check below shows that F8 moved it to the drawing.
    Parts(*window).TextPane->setFocus();
    QTest::keyClick(window.get(), Qt::Key_F8);
    QVERIFY(window->StepPanel()->isChecked());
    QVERIFY(Parts(*window).actionStepByStep->isChecked());
    QCOMPARE(QApplication::focusWidget(), Parts(*window).Canvas); // where the keys step
    Press(*window, Qt::Key_Left);
    QCOMPARE(window->Status(), "«c» — new node, «a» — new node, «t» — new node");
    // The same entry switches step mode off again, and the panel's box has to follow it.
    Parts(*window).actionStepByStep->trigger();
    QVERIFY(!window->StepPanel()->isChecked());
    QCOMPARE(window->Status(), "Step by step off: the trie of the whole text");
}

void StepWindowTest::speedIsAFewPresetsOnASlider()
{
    const auto window = Stepping("the cat");
    TStepPanel &panel = *window->StepPanel();
    // The speed of a new window, read before anything moves the slider.
    QCOMPARE(panel.SpeedValue->text(), "2 steps/s");
    const double speeds[] = {0.25, 0.5, 1, 2, 5, 10, 20};
    // One position for each speed, so the loop below covers the whole slider.
    QCOMPARE(panel.SpeedSlider->maximum() - panel.SpeedSlider->minimum() + 1, int(std::size(speeds)));
    for (int i = 0; i < int(std::size(speeds)); ++i) {
        panel.SpeedSlider->setValue(panel.SpeedSlider->minimum() + i);
        QCOMPARE(panel.Speed(), speeds[i]);
    }
    // With the slider's focus the arrow keys move the slider, not the replay.
    panel.SpeedSlider->setValue(3);
    const QString status = window->Status();
    panel.SpeedSlider->setFocus();
    QTest::keyClick(panel.SpeedSlider, Qt::Key_Left);
    // Position 3 stands for 2 steps a second and position 2 for 1. The unchanged status shows that
    // the replay did not take the key as a step back.
    QCOMPARE(panel.SpeedSlider->value(), 2);
    QCOMPARE(panel.SpeedValue->text(), "1 steps/s");
    QCOMPARE(window->Status(), status);
}

void StepWindowTest::aFinishedReplaySaysSoAndPlaysAgainFromTheStart()
{
    const auto window = FromTheStart("ab");
    TStepPanel &panel = *window->StepPanel();
    panel.SpeedSlider->setValue(panel.SpeedSlider->maximum());
    panel.PlayButton->click();
    QVERIFY(QTest::qWaitFor([&] { return !window->Stepping().Playing(); }, 5000));
    QCOMPARE(window->Status(), "«a» — new node, «b» — new node; «ab» now 1 time" + Done);
    // The button comes up by itself at the end, so the next click starts playing and does not stop
    // it.
    QVERIFY(!panel.PlayButton->isChecked());
    panel.PlayButton->click();
    QVERIFY(window->Stepping().Playing());
    // Playing from the end has to go back first. The check allows for the first step being taken
    // at once or not yet, and the wait below then sees the whole word replayed.
    QVERIFY(window->Stepping().Stepper()->Job() == nullptr || window->Stepping().Stepper()->Done() <= 1);
    QVERIFY(QTest::qWaitFor([&] { return !window->Stepping().Playing(); }, 5000));
    QCOMPARE(window->Status(), "«a» — new node, «b» — new node; «ab» now 1 time" + Done);
}

// A screen reader hears a step's narration, not the figures it changes: their names stay, the
// figures are their descriptions.
void StepWindowTest::aStepChangesNoNameButTheStatusLines()
{
    const auto window = FromTheStart("the cat");
    const QList<QLabel *> figures{Parts(*window).WordsValue,     Parts(*window).DistinctValue,
                                  Parts(*window).NodesValue,     Parts(*window).HeightValue,
                                  Parts(*window).LettersValue,   Parts(*window).TrieBytesValue,
                                  Parts(*window).WordBytesValue, Parts(*window).CompressedValue};
    QStringList names;
    // The names are noted at the empty trie, and the step below changes the figures they belong
    // to.
    for (const QLabel *figure : figures)
        names << figure->accessibleName();
    window->StepPanel()->WordForwardButton->click();
    for (qsizetype i = 0; i < figures.size(); ++i)
        QCOMPARE(figures[i]->accessibleName(), names[i]);
    QCOMPARE(Parts(*window).NodesValue->accessibleName(), "Nodes");
    QCOMPARE(Parts(*window).NodesValue->accessibleDescription(), "4");
    // One word forward from the empty trie: "the" is counted once and makes 4 nodes with the root.
    QCOMPARE(Parts(*window).WordsValue->accessibleDescription(), "1");
}

void StepWindowTest::switchingOffShowsTheWholeTextAgain()
{
    const auto window = Stepping("the cat");
    window->StepPanel()->ToStartButton->click();
    window->StepPanel()->ForwardButton->click();
    // While stepping, the legend has an entry for new nodes. It gives way to the query's legend
    // when step mode ends.
    QCOMPARE(Parts(*window).Canvas->Legend()[1], std::make_pair(TMark::Created, QString("Node just made")));
    Parts(*window).TextPane->setPlainText("the cat dog"); // the replay starts again from the new text's trie
    QVERIFY(QTest::qWaitFor([&] { return window->Stepping().Stepper() != nullptr; }, 20000));
    // The root and three nodes for each of the three words: the new replay stands at its end,
    // although the old one had been stopped after one letter.
    QCOMPARE(Nodes(*window), "10");
    window->StepPanel()->setChecked(false);
    QCOMPARE(Parts(*window).Canvas->Drawing(), window->Scene()->Drawing.get());
    QCOMPARE(Nodes(*window), "10");
    QCOMPARE(Parts(*window).Canvas->Legend(), TDrawingPainter::QueryLegend());
    QVERIFY(Parts(*window).TextPane->extraSelections().isEmpty());
    QVERIFY(!Edited(*window));
}

int main(int argc, char **argv)
{
    // Widgets and translations need the application, so it comes first and outlives both.
    QApplication application(argc, argv);
    // The tests compare whole English sentences, so the language is set here and not left to the
    // system. The object must live until the tests have run.
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    StepWindowTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "StepWindowTest.moc"
