// The lab's window offscreen, as a student uses it: text typed, opened or pasted, prefixes asked,
// words chosen, builds cancelled, and the Russian locale.
#include "lab/window/LabTranslations.h"
#include "lab/window/TextBytes.h"
#include "tests/lab/LabWindowDriver.h"

#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace {

// Count distinct words of five letters, which take the build a while.
QString ManyWords(int Count)
{
    // Each word is i written in base 26, lowest digit first: 0 gives "aaaaa", 1 "baaaa", 26
    // "abaaa". Five digits keep the words distinct up to 26^5 = 11,881,376, far above the 1 << 20
    // asked for here. The space after each word makes the six characters reserved for it.
    QString text;
    text.reserve(Count * 6);
    for (int i = 0; i < Count; ++i) {
        for (int n = i, letter = 0; letter < 5; ++letter, n /= 26)
            text += QChar('a' + n % 26);
        text += ' ';
    }
    return text;
}

} // namespace

// Each test opens a window of its own, so none depends on what another left behind. The usual
// course is to put in a text, wait with Settled until its trie is drawn, ask with Query, then
// compare the status line, the word list and the canvas. Skipping the wait would let a check read
// the state of the text before.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void typedTextAnswersEveryKindOfPrefix_data();
    void typedTextAnswersEveryKindOfPrefix();
    void statisticsOfTheTypedText();
    void typingEnterMakesLines();
    void aThousandWordsListedThenHowManyMore();
    void capitalsFoldedOnlyWhenAsked();
    void fileShownAsUtf8OrWindows1251_data();
    void fileShownAsUtf8OrWindows1251();
    void fileThatCannotBeReadSaysWhy();
    void fileOfThirtyTwoMebibytesOpensWhateverItsBreaks();
    void chosenWordNamedInTheStatus();
    void cancelledBuildKeepsTheDrawingShown();
    void theLatestTextWins();
    void windowClosedDuringABuild();
    void queryMarksItsPathAndWhereItStopped();
    void clickedNodeNamesItsPrefixCountAndWords();
    void onlyThisSubtreeDrawsThePartBelowThePrefix();
    void compressedViewDrawsChainsAsOneNode();
    void russianLocaleShowsRussianTexts();
    void everyControlHasATooltipAndEveryCommandAKey();
};

// The rows answer for "the cat the dog then", where "the" stands twice and the other words once. A
// prefix counts the words below it as well: "th" begins "the" and "then", so 2 distinct words and
// 2 + 1 = 3 occurrences.
void WindowTest::typedTextAnswersEveryKindOfPrefix_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("words");
    const QStringList th{"the-2", "then-1"};
    QTest::newRow("prefix") << "th"
                            << "«th» is not a word but begins 2 distinct words (3 occurrences)" << th;
    // A word is listed among the words it begins, so "the" gives the same list as "th", while its
    // status counts only its own 2 occurrences.
    QTest::newRow("word") << "the"
                          << "«the» is a word, 2 occurrences" << th;
    QTest::newRow("word, once") << "then"
                                << "«then» is a word, 1 occurrence" << QStringList{"then-1"};
    QTest::newRow("no branch") << "thx"
                               << "No branch «x» after «th»" << QStringList{};
    QTest::newRow("no branch at the root") << "x"
                                           << "No branch «x» at the root" << QStringList{};
    QTest::newRow("capital") << "The"
                             << "No branch «T» at the root" << QStringList{};
    // In UTF-8 this letter takes two bytes, yet the status must name the whole letter and the part
    // matched before it.
    QTest::newRow("not Latin") << "thé"
                               << "No branch «é» after «th»" << QStringList{};
    QTest::newRow("one word below") << "c"
                                    << "«c» is not a word but begins 1 distinct word (1 occurrence)"
                                    << QStringList{"cat-1"};
}

void WindowTest::typedTextAnswersEveryKindOfPrefix()
{
    QFETCH(QString, prefix);
    QFETCH(QString, status);
    QFETCH(QStringList, words);
    const auto window = OpenWindow();
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    Query(*window, prefix);
    QCOMPARE(window->Status(), status);
    QCOMPARE(Listed(*window), words);
}

void WindowTest::statisticsOfTheTypedText()
{
    // The 11 nodes are the root, t-h-e-n (4), c-a-t (3) and d-o-g (3), as "the" shares its nodes
    // with "then". The longest word gives the height of 4, and the distinct words add up to 3 + 4
    // + 3 + 3 = 13 letters.
    const auto window = OpenWindow();
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    QCOMPARE(Parts(*window).WordsValue->text(), "5");
    QCOMPARE(Parts(*window).DistinctValue->text(), "4");
    QCOMPARE(Parts(*window).NodesValue->text(), "11");
    QCOMPARE(Parts(*window).HeightValue->text(), "4");
    QCOMPARE(Parts(*window).LettersValue->text(), "13 letters in 10 nodes"); // the root holds no letter
    // The node's size is taken from TTrietree, so the test holds when a node grows or shrinks. The
    // product is formatted by the locale because it may carry group separators.
    QCOMPARE(Parts(*window).TrieBytesValue->text(), QString("11 × %1 B = %2 B")
                                                        .arg(TTrietree::NodeBytes)
                                                        .arg(QLocale().toString(qint64{11 * TTrietree::NodeBytes})));
    QCOMPARE(Parts(*window).WordBytesValue->text(), "13 B");
    QCOMPARE(Parts(*window).CompressedValue->text(), "5 (instead of 11)"); // the, then, cat, dog and the root
    QVERIFY2(window->Status().startsWith("Drawn: 5 occurrences, 11 nodes"), qPrintable(window->Status()));
}

void WindowTest::typingEnterMakesLines()
{
    const auto window = OpenWindow();
    Type(*window, "ab");
    // Return is sent to the pane as a key, so the break comes from the pane's own handling and
    // must read back as a single '\n'.
    QTest::keyClick(Parts(*window).TextPane, Qt::Key_Return);
    QTest::keyClicks(Parts(*window).TextPane, "cd");
    QVERIFY(Settled(*window));
    QCOMPARE(Parts(*window).TextPane->toPlainText(), "ab\ncd");
    Query(*window, "");
    QCOMPARE(Listed(*window), (QStringList{"ab-1", "cd-1"})); // not "abcd": a line ends a word
}

void WindowTest::aThousandWordsListedThenHowManyMore()
{
    const auto window = OpenWindow();
    QString text;
    // Here the highest base-26 digit comes first, so alphabetical order is the order of i and the
    // word in row i can be worked out: row 0 is "waaa", and the last word, i = 1233 = 1 * 676 + 21
    // * 26 + 11, is "wbvl".
    for (int i = 0; i < 1234; ++i)
        text += QString("w%1%2%3 ").arg(QChar('a' + i / 676), QChar('a' + i / 26 % 26), QChar('a' + i % 26));
    Parts(*window).TextPane->setPlainText(text);
    QVERIFY(Settled(*window));
    Query(*window, "w");
    QCOMPARE(Parts(*window).WordList->count(), 1000);
    QCOMPARE(Parts(*window).WordList->item(0)->text(), "waaa-1");
    QCOMPARE(Parts(*window).WordList->item(999)->text(), "wbml-1"); // the thousandth: 999 = 1 * 676 + 12 * 26 + 11
    // The list stops at 1000 of the 1234 words, which leaves 234. isVisibleTo asks whether the
    // label would show with its window, so the answer does not depend on the window being on the
    // screen.
    QVERIFY(Parts(*window).MoreWords->isVisibleTo(window.get()));
    QCOMPARE(Parts(*window).MoreWords->text(), "… and 234 more");
    // Only i from 0 to 675 has 'a' as its second letter: 676 words, all of which fit in the list,
    // so the label must go.
    Query(*window, "wa");
    QVERIFY(!Parts(*window).MoreWords->isVisibleTo(window.get()));
}

void WindowTest::capitalsFoldedOnlyWhenAsked()
{
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText("The CAT saw the cat");
    QVERIFY(Settled(*window));
    Query(*window, "");
    // Without folding a capital is no letter of a word: "The" leaves "he", and "CAT" leaves
    // nothing at all.
    QCOMPARE(Listed(*window), (QStringList{"cat-1", "he-1", "saw-1", "the-1"}));
    Parts(*window).FoldCapitals->setChecked(true);
    QVERIFY(Settled(*window));
    // No new query is made after the box is checked: the list must follow the rebuilt trie by
    // itself, with "The" and "CAT" now counted under their small letters.
    QCOMPARE(Listed(*window), (QStringList{"cat-2", "saw-1", "the-2"}));
    Query(*window, "THE"); // the query is folded too
    QCOMPARE(window->Status(), "«the» is a word, 2 occurrences");
}

void WindowTest::fileShownAsUtf8OrWindows1251_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("status");
    // The first two rows hold the same text in two encodings, and between them a CR LF and a lone
    // CR: both breaks must be shown as '\n'. The second row's letters do not form valid UTF-8,
    // since 0xea would need continuation bytes after it.
    QTest::newRow("UTF-8") << QByteArray("the \xd0\xba\xd0\xbe\xd1\x82 cat\r\nthe") << "the кот cat\nthe"
                           << "Opened text.txt (UTF-8)";
    QTest::newRow("Windows-1251") << QByteArray("the \xea\xee\xf2 cat\rthe") << "the кот cat\nthe"
                                  << "Opened text.txt (Windows-1251)";
    // The length is given because a QByteArray made from the literal alone would end at the zero
    // byte: 7 + 1 + 3 = 11.
    QTest::newRow("cut at a zero byte") << QByteArray("the cat\0dog", 11) << "the cat"
                                        << "Opened text.txt up to its first zero byte: the rest is not loaded";
}

void WindowTest::fileShownAsUtf8OrWindows1251()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QString, status);
    QTemporaryDir folder;
    QFile file(folder.filePath("text.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closing writes out what QFile still buffers, so the window finds the whole file. It was
    // opened without the Text flag, so its breaks reach the disk exactly as given.
    file.close();
    const auto window = OpenWindow();
    window->OpenFile(file.fileName());
    QCOMPARE(Parts(*window).TextPane->toPlainText(), shown);
    // The order of the checks matters: the status names the file alone until the build is done,
    // and then keeps that part with "; Drawn: " after it.
    QCOMPARE(window->Status(), status);
    QVERIFY(Settled(*window));
    QVERIFY2(window->Status().startsWith(status + "; Drawn: "), qPrintable(window->Status()));
    Query(*window, "");
    // The first two rows have a second "the" after the break, while the last is cut before any
    // break and has one. The Cyrillic word is shown in the pane but is not listed.
    QCOMPARE(Listed(*window),
             shown.contains("cat\n") ? (QStringList{"cat-1", "the-2"}) : (QStringList{"cat-1", "the-1"}));
}

void WindowTest::fileThatCannotBeReadSaysWhy()
{
    QTemporaryDir folder;
    QFile large(folder.filePath("large.txt"));
    // One byte over the limit: 33,554,432 + 1.
    const QByteArray tooMuch((32 << 20) + 1, 'w');
    QVERIFY(large.open(QIODevice::WriteOnly) && large.write(tooMuch) == tooMuch.size());
    large.close();
    const auto window = OpenWindow();
    Type(*window, "kept");
    window->OpenFile(folder.filePath("missing.txt"));
    QVERIFY2(window->Status().startsWith("Not opened: Cannot open file"), qPrintable(window->Status()));
    // A file that fails to open must leave the text in the pane alone. The same is checked again
    // after the files that are too large or have too long a line.
    QCOMPARE(Parts(*window).TextPane->toPlainText(), "kept");
    // A folder exists but cannot be opened for reading as a file, so it must end in the same
    // message as a missing one.
    window->OpenFile(folder.path());
    QVERIFY2(window->Status().startsWith("Not opened: Cannot open file"), qPrintable(window->Status()));
    QVERIFY(OpenAndWait(*window, large.fileName())); // read off the window's thread
    QCOMPARE(window->Status(), "large.txt is larger than 32 MiB and was not opened");
    QFile longLine(folder.filePath("long.txt"));
    // The long line, 32,768 + 1 letters, stands between short ones, so the check has to look at
    // each line and not just at the first or at the whole size.
    const QByteArray lines = "short\n" + QByteArray((32 << 10) + 1, 'w') + "\nshort";
    QVERIFY(longLine.open(QIODevice::WriteOnly) && longLine.write(lines) == lines.size());
    longLine.close();
    window->OpenFile(longLine.fileName());
    QCOMPARE(window->Status(), "long.txt has a line longer than 32 KiB and was not opened");
    QCOMPARE(Parts(*window).TextPane->toPlainText(), "kept");
    // The same file is written anew with one letter fewer and no breaks, which puts its only line
    // exactly on the limit.
    QVERIFY(longLine.open(QIODevice::WriteOnly | QIODevice::Truncate) && longLine.write(QByteArray(32 << 10, 'w')) > 0);
    longLine.close();
    window->OpenFile(longLine.fileName()); // a line of exactly 32 KiB is taken
    QCOMPARE(window->Status(), "Opened long.txt (UTF-8)");
    QCOMPARE(Parts(*window).TextPane->toPlainText().size(), 32 << 10);
}

// The limit counts what the file holds: LF breaks, which the reading makes CR LF, add nothing.
void WindowTest::fileOfThirtyTwoMebibytesOpensWhateverItsBreaks()
{
    QTemporaryDir folder;
    QFile full(folder.filePath("full.txt"));
    // 1024 bytes with the break, times the 32,768 lines written below, is exactly 32 MiB. Counting
    // each break as two bytes would add 32,768 and go over the limit.
    const QByteArray line = QByteArray(1023, 'w') + '\n';
    QVERIFY(full.open(QIODevice::WriteOnly));
    for (int i = 0; i < 32 << 10; ++i)
        QVERIFY(full.write(line) == line.size());
    QCOMPARE(full.size(), qint64{32} << 20);
    full.close();
    const auto window = OpenWindow();
    QVERIFY(OpenAndWait(*window, full.fileName()));
    QCOMPARE(window->Status(), "Opened full.txt (UTF-8)");
    // characterCount includes the paragraph separator that QTextDocument keeps at its end, even
    // when empty, hence the 1 taken off.
    QCOMPARE(Parts(*window).TextPane->document()->characterCount() - 1, 32 << 20); // a character or a break a byte
}

void WindowTest::chosenWordNamedInTheStatus()
{
    const auto window = OpenWindow();
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    Query(*window, "t");
    Parts(*window).WordList->setFocus();
    // The list for "t" holds just "the-2" and "then-1", so after two presses the last row is
    // current. The status must then speak of the chosen word and no longer of the query.
    QTest::keyClick(Parts(*window).WordList, Qt::Key_Down);
    QTest::keyClick(Parts(*window).WordList, Qt::Key_Down);
    QCOMPARE(Parts(*window).WordList->currentItem()->text(), "then-1");
    QCOMPARE(window->Status(), "«then» is a word, 1 occurrence");
}

void WindowTest::cancelledBuildKeepsTheDrawingShown()
{
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText("the cat");
    QVERIFY(Settled(*window));
    // Keeps the scene from before the long build, so that the check below can tell whether the
    // very same object is still shown.
    const auto shown = window->Scene();
    Parts(*window).TextPane->setPlainText(ManyWords(1 << 20));
    QCoreApplication::processEvents(); // the build starts
    QVERIFY(window->Building());
    QVERIFY(Parts(*window).actionCancelBuild->isEnabled());
    Parts(*window).actionCancelBuild->trigger(); // before the window's thread could take any result
    QVERIFY(!window->Building());
    QCOMPARE(window->Status(), "Build cancelled: the drawing shows the text as it was before");
    // Gives a late result of the cancelled build time to arrive. It must change neither the scene
    // nor the status.
    QTest::qWait(300);
    QCOMPARE(window->Scene(), shown);
    QCOMPARE(window->Status(), "Build cancelled: the drawing shows the text as it was before");
}

void WindowTest::theLatestTextWins()
{
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText(ManyWords(1 << 19));
    QCoreApplication::processEvents(); // its build starts
    // Replaces the text while 1 << 19 = 524,288 words are still being built: the older build may
    // finish later, but its result must not take the place of this one.
    Parts(*window).TextPane->setPlainText("the cat");
    QVERIFY(Settled(*window));
    QTest::qWait(300); // a result of the text before would arrive in this time
    Query(*window, "");
    QCOMPARE(Listed(*window), (QStringList{"cat-1", "the-1"}));
}

// The drawn nodes of a spelling, from the root.
std::vector<TTrieCanvas::Index> DrawnPath(const TLabWindow &Window, std::string_view Spelled)
{
    // The indexes belong to the drawing shown at the time of the call, so take them after Settled
    // and again once another drawing is shown.
    return Parts(Window).Canvas->Drawing()->PathOf(Spelled).Nodes;
}

void WindowTest::queryMarksItsPathAndWhereItStopped()
{
    const auto window = OpenWindow();
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    const auto path = DrawnPath(*window, "th");
    // The root counts as the first node of the path: root, t, h.
    QCOMPARE(path.size(), 3u);
    Query(*window, "th");
    QCOMPARE(Parts(*window).Canvas->Marks(),
             (TMarks{{path[0], TMark::Path}, {path[1], TMark::Path}, {path[2], TMark::Path}}));
    // No node stands for the 'x', so the mark for stopping goes to the last node reached, the 'h'.
    Query(*window, "thx");
    QCOMPARE(Parts(*window).Canvas->Marks(),
             (TMarks{{path[0], TMark::Path}, {path[1], TMark::Path}, {path[2], TMark::Stopped}}));
    // Nothing matches, so the root itself is where the query stopped. An empty query, by contrast,
    // marks nothing, not even the root.
    Query(*window, "x");
    QCOMPARE(Parts(*window).Canvas->Marks(), (TMarks{{path[0], TMark::Stopped}}));
    Query(*window, "");
    QVERIFY(Parts(*window).Canvas->Marks().empty());
}

void WindowTest::clickedNodeNamesItsPrefixCountAndWords()
{
    const auto window = OpenWindow();
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    // The count is that of the word ending at the node, while the occurrences take in everything
    // below it: "the" has count 2 but begins 3 occurrences, with "then" among them. The empty
    // spelling stands for the root, which has a status text of its own.
    const struct {
        const char *Spelled;
        QString Status;
        QStringList Words;
    } clicks[] = {
        {"th", "Node «th»: count 0; it begins 2 distinct words (3 occurrences)", {"the-2", "then-1"}},
        {"the", "Node «the»: count 2; it begins 2 distinct words (3 occurrences)", {"the-2", "then-1"}},
        {"dog", "Node «dog»: count 1; it begins 1 distinct word (1 occurrence)", {"dog-1"}},
        {"", "The root: it begins 4 distinct words (5 occurrences)", {"cat-1", "dog-1", "the-2", "then-1"}},
    };
    for (const auto &click : clicks) {
        const auto path = DrawnPath(*window, click.Spelled);
        const QPoint at = Parts(*window).Canvas->ViewportPointOf(path.back()).toPoint();
        // The click goes to the viewport, the child widget that gets the mouse events of a scroll
        // area, and the point is in its coordinates.
        QTest::mouseClick(Parts(*window).Canvas->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(window->Status(), click.Status);
        QCOMPARE(Listed(*window), click.Words);
        // A click marks the whole way from the root to the node, in that order, and no longer with
        // the marks a query leaves.
        TMarks selected;
        for (const auto node : path)
            selected.emplace_back(node, TMark::Selected);
        QCOMPARE(Parts(*window).Canvas->Marks(), selected);
    }
}

void WindowTest::onlyThisSubtreeDrawsThePartBelowThePrefix()
{
    const auto window = OpenWindow();
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    Query(*window, "th");
    Parts(*window).OnlySubtree->setChecked(true);
    QVERIFY(Settled(*window));
    QCOMPARE(Parts(*window).Canvas->Drawing()->StartPrefix(), "th");
    QCOMPARE(Parts(*window).Canvas->Drawing()->Size(), 3u); // h, e and n
    QCOMPARE(Parts(*window).StatisticsBox->title(), "Statistics of the subtree «th»");
    QCOMPARE(Parts(*window).NodesValue->text(), "3");
    QCOMPARE(Parts(*window).WordsValue->text(), "3"); // the twice and then once
    QCOMPARE(window->Status(), "«th» is not a word but begins 2 distinct words (3 occurrences)");
    // The letter is typed after the "th" already there, which moves the start of the subtree to
    // "the", leaving e and n. The new drawing comes some time after the key, so the test waits for
    // its prefix.
    QTest::keyClicks(Parts(*window).QueryBox, "e");
    QVERIFY(QTest::qWaitFor([&] { return Parts(*window).Canvas->Drawing()->StartPrefix() == "the"; }));
    QCOMPARE(Parts(*window).Canvas->Drawing()->Size(), 2u);
    // With no prefix there is no subtree to cut out: the whole trie comes back although the box
    // stays checked.
    Parts(*window).QueryBox->clear();
    QVERIFY(QTest::qWaitFor([&] { return Parts(*window).Canvas->Drawing()->Size() == 11; }));
    QCOMPARE(Parts(*window).Canvas->Drawing()->StartPrefix(), "");
    QCOMPARE(Parts(*window).StatisticsBox->title(), "Statistics");
    QCOMPARE(Parts(*window).NodesValue->text(), "11");
    // The text changes: the subtree is drawn from the new trie.
    Query(*window, "d");
    // The space in front ends "then", the last word of the text, so that "dot" becomes a word of
    // its own.
    Type(*window, " dot");
    QVERIFY(
        QTest::qWaitFor([&] { return Parts(*window).Canvas->Drawing()->StartPrefix() == "d" && !window->Building(); }));
    QCOMPARE(Parts(*window).Canvas->Drawing()->Size(), 4u); // d, o, g and t
}

void WindowTest::compressedViewDrawsChainsAsOneNode()
{
    const auto window = OpenWindow();
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    Parts(*window).actionCompressed->trigger(); // the menu and the check box are one
    QVERIFY(Parts(*window).CompressedView->isChecked());
    QVERIFY(QTest::qWaitFor([&] { return Parts(*window).Canvas->Drawing()->Compressed(); }));
    // This reference is good only while the canvas keeps the compressed drawing, so it must not be
    // used once the view is switched back below.
    const TTrieDrawing &drawing = *Parts(*window).Canvas->Drawing();
    QCOMPARE(drawing.Size(), 5u);
    QCOMPARE(Parts(*window).CompressedValue->text(), "5 (instead of 11)");
    // A node carries the whole chain of letters that it replaces, so "the" is one step from the
    // root.
    QCOMPARE(drawing.Label(drawing.PathOf("the").Nodes.back()), "the");
    Query(*window, "th"); // in the middle of a drawn node
    // The query ends inside the node "the", which is marked together with the root: 2 marks where
    // the full drawing has 3. The status still counts for "th" itself.
    QCOMPARE(Parts(*window).Canvas->Marks().size(), 2u);
    QCOMPARE(window->Status(), "«th» is not a word but begins 2 distinct words (3 occurrences)");
    Parts(*window).CompressedView->setChecked(false);
    QVERIFY(QTest::qWaitFor([&] { return !Parts(*window).Canvas->Drawing()->Compressed(); }));
    QVERIFY(!Parts(*window).actionCompressed->isChecked());
}

void WindowTest::windowClosedDuringABuild()
{
    auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText(ManyWords(1 << 20));
    QCoreApplication::processEvents(); // the build starts
    QVERIFY(window->Building());
    window.reset(); // the build still runs on, with nothing of the window's to reach
    // waitForDone gives false on a timeout, so a build that hangs fails the test. Waiting also
    // keeps the build from running on into the next test.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
}

void WindowTest::russianLocaleShowsRussianTexts()
{
    // Made before the window, whose title and labels are then checked in Russian, and destroyed
    // after it, as locals go in reverse order.
    TLabTranslations russian(*QCoreApplication::instance(), QLocale(QLocale::Russian, QLocale::Russia));
    const auto window = OpenWindow();
    QCOMPARE(window->windowTitle(), "Лаборатория префиксного дерева");
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    QCOMPARE(Parts(*window).LettersValue->text(), "13 букв в 10 узлах");
    // Russian nouns and verbs change with the number, so the rows mix counts of 1, 2 and 3, and
    // one sentence holds two numbers that each need their own form.
    const std::pair<QString, QString> answers[] = {
        {"the", "«the» — слово дерева, 2 вхождения"},
        {"then", "«then» — слово дерева, 1 вхождение"},
        {"th", "«th» — не слово дерева, но с него начинаются 2 различных слова (3 вхождения)"},
        {"c", "«c» — не слово дерева, но с него начинается 1 различное слово (1 вхождение)"},
        {"thx", "Нет ветви «x» после «th»"},
    };
    for (const auto &[prefix, status] : answers) {
        Query(*window, prefix);
        QCOMPARE(window->Status(), status);
    }
    Query(*window, "th");
    Parts(*window).OnlySubtree->setChecked(true);
    QVERIFY(QTest::qWaitFor([&] { return Parts(*window).StatisticsBox->title() == "Статистика поддерева «th»"; }));
    // "the" and "then" have 3 + 4 = 7 letters, held by t, h, e and n. That is one node more than
    // the subtree draws, since the 't' lies above its start.
    QCOMPARE(Parts(*window).LettersValue->text(), "7 букв в 4 узлах");
}

void WindowTest::everyControlHasATooltipAndEveryCommandAKey()
{
    const auto window = OpenWindow();
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        // Leaves what a user can reach by keyboard: widgets that take no focus or are hidden are
        // passed over, as are Qt's inner parts, which have "qt_" names or none.
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(window.get()) ||
            control->objectName().startsWith("qt_") || control->objectName().isEmpty())
            continue;
        QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
    }
    // Each entry of the menu bar must open a menu, as menu() is used without a test for null.
    for (const QAction *menu : Parts(*window).MenuBar->actions())
        for (const QAction *action : menu->menu()->actions()) {
            if (action->isSeparator())
                continue;
            QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->objectName()));
            // The shortcut is looked for in the tooltip as the platform writes it, so the tooltip
            // has to be made with NativeText too.
            QVERIFY2(action->toolTip().contains(action->shortcut().toString(QKeySequence::NativeText)),
                     qPrintable(action->objectName()));
        }
    // The list's type is spelled out because the four pointers are of different classes, from
    // which no common type would be deduced. These panes need a name for screen readers.
    for (const QWidget *main : std::initializer_list<QWidget *>{Parts(*window).TextPane, Parts(*window).Canvas,
                                                                Parts(*window).QueryBox, Parts(*window).WordList})
        QVERIFY2(!main->accessibleName().isEmpty(), qPrintable(main->objectName()));
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The English texts' plural forms, as an English or any other locale gets them.
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    WindowTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "WindowTest.moc"
