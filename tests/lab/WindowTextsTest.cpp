// The lab's texts offscreen, as a class reads them: the statistics below a prefix, the empty word,
// a text without a word, the larger font and the presentation, the help.
#include "lab/window/LabHelp.h"
#include "lab/window/LabTexts.h"
#include "lab/window/LabTranslations.h"
#include "lab/window/StepController.h"
#include "lab/window/StepPanel.h"
#include "tests/lab/LabWindowDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolTip>

#include <memory>
#include <optional>

namespace {

// The tooltip that the drawing shows over the drawn node.
QString ToolTipAt(TLabWindow &Window, TTrieCanvas::Index Node)
{
    // The node's place is in viewport coordinates, so the event goes to the viewport, with the
    // same point mapped to the screen as its global position. sendEvent returns only after the
    // event has been handled, so the tooltip's text can be read straight afterwards, without a
    // wait.
    const QPoint at = Parts(Window).Canvas->ViewportPointOf(Node).toPoint();
    QHelpEvent help(QEvent::ToolTip, at, Parts(Window).Canvas->viewport()->mapToGlobal(at));
    QApplication::sendEvent(Parts(Window).Canvas->viewport(), &help);
    return QToolTip::text();
}

// Sends a press and release to the canvas's viewport at the node's drawn place, so a test goes
// through the mouse handling a user's click would. The callers then read the effect from
// window->Status().
void ClickNode(TLabWindow &Window, TTrieCanvas::Index Node)
{
    QTest::mouseClick(Parts(Window).Canvas->viewport(), Qt::LeftButton, {},
                      Parts(Window).Canvas->ViewportPointOf(Node).toPoint());
}

// Takes the first label found below the status bar, which lets the font tests compare that label
// with others. findChild gives null when there is none, and the callers use the result unchecked.
QLabel *StatusLine(const TLabWindow &Window)
{
    return Parts(Window).StatusBar->findChild<QLabel *>();
}

} // namespace

// Qt Test calls each private slot as a test of its own, and a slot ending in _data fills the rows
// for the test of the same name, which then runs once for each row. Each test opens its own
// window, so no text, setting or step carries over through the window.
class WindowTextsTest : public QObject {
    Q_OBJECT

private slots:
    void statisticsBelowAPrefixAreOfItsWords_data();
    void statisticsBelowAPrefixAreOfItsWords();
    void fullStopIsNoWordUntilTheEmptyWordIsShown();
    void fullStopIsNoStepUntilTheEmptyWordIsShown();
    void textWithoutAWordIsExplained_data();
    void textWithoutAWordIsExplained();
    void largerFontReachesEveryText();
    void drawnTimeLeavesOutTheTypingPause();
    void presentationShowsTheDrawingAloneWithItsCaption();
    void aFittedDrawingFitsTheScreenAndTheWindowAgain_data();
    void aFittedDrawingFitsTheScreenAndTheWindowAgain();
    void helpTellsTheWordRuleTheKeysAndTheStatistics();
    void mnemonicsAreDistinct_data();
    void mnemonicsAreDistinct();
};

void WindowTextsTest::statisticsBelowAPrefixAreOfItsWords_data()
{
    // The rows are all figures of the text "the cat the dog then". The column names must match the
    // QFETCH names in the test, and the figures must keep the order in which the test collects the
    // labels.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("figures"); // words, distinct, nodes, longest, letters, word bytes, compressed
    // Five words, four of them distinct. The nodes are the root, t-h-e-n, c-a-t and d-o-g, 1 + 4 +
    // 3 + 3 = 11. Letters count each distinct word once: 3 + 4 + 3 + 3 = 13, in the 10 nodes other
    // than the root. With chains joined, the root, "the", "n", "cat" and "dog" remain, which makes
    // 5.
    QTest::newRow("whole trie") << ""
                                << "Statistics"
                                << QStringList{
                                       "5", "4", "11", "4", "13 letters in 10 nodes", "13 B", "5 (instead of 11)"};
    // the and then: their seven letters lie in t, h, e and n
    QTest::newRow("th") << "th"
                        << "Statistics of the subtree «th»"
                        << QStringList{
                               "3", "2", "3", "4", "7 letters in 4 nodes", "7 B", "3 (as many: no chain to join)"};
    // The subtree begins at the node of the prefix's last letter, so its nodes are e and n, while
    // the letters still count whole words from the root: 3 + 4 = 7 in t, h, e and n. The node e
    // ends a word, so it cannot be joined with n.
    QTest::newRow("a word") << "the"
                            << "Statistics of the subtree «the»"
                            << QStringList{
                                   "3", "2", "2", "4", "7 letters in 4 nodes", "7 B", "2 (as many: no chain to join)"};
    // Here joining does save a node: c stays as the top of the subtree, and a and t become one, so
    // 3 nodes become 2.
    QTest::newRow("a chain") << "c"
                             << "Statistics of the subtree «c»"
                             << QStringList{"1", "1", "3", "3", "3 letters in 3 nodes", "3 B", "2 (instead of 3)"};
}

void WindowTextsTest::statisticsBelowAPrefixAreOfItsWords()
{
    QFETCH(QString, prefix);
    QFETCH(QString, title);
    QFETCH(QStringList, figures);
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText("the cat the dog then");
    // With the empty prefix the expected title is plain "Statistics", so the first row checks that
    // this option changes nothing until there is a query.
    Parts(*window).OnlySubtree->setChecked(true);
    Query(*window, prefix);
    // The title shows that the query has reached the box, and Building() that no build is still
    // under way. Both are needed, since a matching title alone could stand over figures that are
    // about to change.
    QVERIFY(QTest::qWaitFor([&] { return Parts(*window).StatisticsBox->title() == title && !window->Building(); }));
    const QStringList shown{Parts(*window).WordsValue->text(),     Parts(*window).DistinctValue->text(),
                            Parts(*window).NodesValue->text(),     Parts(*window).HeightValue->text(),
                            Parts(*window).LettersValue->text(),   Parts(*window).WordBytesValue->text(),
                            Parts(*window).CompressedValue->text()};
    QCOMPARE(shown, figures);
    // The expected text is worked out from the row's node count, so the rows need not change with
    // the size of a node. QLocale() groups the digits of the product as the default locale does.
    QCOMPARE(Parts(*window).TrieBytesValue->text(),
             QString("%1 × %2 B = %3 B")
                 .arg(figures[2])
                 .arg(TTrietree::NodeBytes)
                 .arg(QLocale().toString(figures[2].toLongLong() * qint64{TTrietree::NodeBytes})));
}

// A full stop ends the first line: the model counts the empty word, the default view shows no word
// there, and "Show the empty word" shows it everywhere at once.
void WindowTextsTest::fullStopIsNoWordUntilTheEmptyWordIsShown()
{
    const auto window = OpenWindow();
    // The full stop is the last character of its line once Return is pressed, and that gives the
    // one empty word. The second line ends in a letter and adds none.
    Type(*window, "the cat.");
    QTest::keyClick(Parts(*window).TextPane, Qt::Key_Return);
    QTest::keyClicks(Parts(*window).TextPane, "the dog");
    QVERIFY(Settled(*window));
    // The first check reads the built model, the second the drawing at node 0, the root. They must
    // differ here: the word is counted, but not shown.
    QCOMPARE(window->Scene()->Built->Statistics.EmptyWord, 1);
    QCOMPARE(Parts(*window).Canvas->Drawing()->Count(0), 0);
    QCOMPARE(Listed(*window), (QStringList{"cat-1", "dog-1", "the-2"}));
    QCOMPARE(Parts(*window).WordsValue->text(), "4");
    QCOMPARE(Parts(*window).DistinctValue->text(), "3");
    // Only the beginning is compared, because the build time that follows varies. The 10 nodes are
    // the root and three for each of "the", "cat" and "dog".
    QVERIFY2(window->Status().startsWith("Drawn: 4 occurrences, 10 nodes, in "), qPrintable(window->Status()));
    QCOMPARE(ToolTipAt(*window, 0), "The root, where every word begins: it holds no letter.");
    ClickNode(*window, 0);
    QCOMPARE(window->Status(), "The root: it begins 3 distinct words (4 occurrences)");

    Parts(*window).actionEmptyWord->trigger();
    // The action acts on the drawing and may start a build, so the wait asks for the new count in
    // the root and for the end of any build before the figures are read.
    QVERIFY(QTest::qWaitFor([&] { return Parts(*window).Canvas->Drawing()->Count(0) == 1 && !window->Building(); }));
    QCOMPARE(Listed(*window), (QStringList{"(the empty word)-1", "cat-1", "dog-1", "the-2"}));
    QCOMPARE(Parts(*window).WordsValue->text(), "5");
    QCOMPARE(Parts(*window).DistinctValue->text(), "4");
    // One occurrence more but still 10 nodes: the empty word has no letters, so it is counted in
    // the root and needs no node of its own.
    QVERIFY2(window->Status().startsWith("Drawn: 5 occurrences, 10 nodes, in "), qPrintable(window->Status()));
    const QString tip = ToolTipAt(*window, 0);
    QVERIFY2(tip.contains("empty word") && tip.contains("Its count, 1,"), qPrintable(tip));
    ClickNode(*window, 0);
    QCOMPARE(window->Status(),
             "The root: the empty word ends here, count 1; it begins 4 distinct words (5 occurrences)");
    // Row 0 is the empty word because it is listed before all other words, as the list checked
    // above shows. Selecting it must mark the root, where it ends.
    Parts(*window).WordList->setCurrentRow(0);
    QCOMPARE(window->Status(), "The empty word: 1 occurrence, one for each line that ends in a separator");
    QCOMPARE(Parts(*window).Canvas->Marks(), (TMarks{{0, TMark::Selected}}));
}

// The replay counts the empty word as the trie does, but tells of it, and stops at it, only where it
// is shown.
void WindowTextsTest::fullStopIsNoStepUntilTheEmptyWordIsShown()
{
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText("the cat.\nthe dog");
    QVERIFY(Settled(*window));
    TStepPanel &panel = *window->StepPanel();
    panel.setChecked(true);
    // Plays the whole text from the start and gives the status after each click, so told[n]
    // belongs to click n + 1. The loop ends when the Forward button is disabled at the last step,
    // and it leaves the panel there for the checks that follow.
    const auto replay = [&] {
        panel.ToStartButton->click();
        QStringList told;
        while (panel.ForwardButton->isEnabled()) {
            panel.ForwardButton->click();
            told << window->Status();
        }
        return told;
    };
    // The empty word falls between "cat" and the second "the". Clicks 1 to 4 are "the" and clicks
    // 5 to 8 "cat", so hidden[7] is the counting of "cat", and hidden[8] must already be the next
    // t, with nothing told in between.
    const QStringList hidden = replay();
    QCOMPARE(hidden.size(), 16); // four words of three letters, each then counted
    for (const QString &told : hidden)
        QVERIFY2(!told.contains("empty word") && !told.front().isLower(), qPrintable(told));
    QCOMPARE(hidden[7], "«c» — new node, «a» — new node, «t» — new node; «cat» now 1 time");
    QCOMPARE(hidden[8], "«t» — exists");
    QCOMPARE(Parts(*window).Canvas->Drawing()->Count(0), 0);
    // Back over it too, as exactly as forward.
    panel.ToStartButton->click();
    // Nine clicks end on the step of hidden[8]. One click back must then cross the untold empty
    // word as well and land on hidden[7], not stop between the two.
    for (int step = 0; step < 9; ++step)
        panel.ForwardButton->click();
    panel.BackButton->click();
    QCOMPARE(window->Status(), hidden[7]);

    Parts(*window).actionEmptyWord->trigger();
    // The same text now gives 16 + 1 steps, with the additional one at index 8, just after "cat"
    // has been counted and before the second "the" begins.
    const QStringList shown = replay();
    QCOMPARE(shown.size(), 17);
    QCOMPARE(shown[8], "The empty word now 1 time");
    QCOMPARE(Parts(*window).Canvas->Drawing()->Count(0), 1);
    Parts(*window).actionEmptyWord->trigger(); // the step's drawing follows at once
    QCOMPARE(Parts(*window).Canvas->Drawing()->Count(0), 0);
}

void WindowTextsTest::textWithoutAWordIsExplained_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    // The status is compared as a whole, so any change to the wording, the quotation marks or the
    // dashes in the window's text must be made here too.
    const QString english = "No word in this text, so the trie is its root alone. A word here is a run of the small "
                            "Latin letters a to z within one line; everything else separates words: spaces, "
                            "punctuation, digits, Cyrillic and other letters, and capitals unless \"Fold A–Z to "
                            "a–z\" is on.";
    const QString russian = "В тексте нет ни одного слова, поэтому дерево — один корень. Слово здесь — это цепочка "
                            "строчных латинских букв от a до z в пределах одной строки; всё остальное разделяет "
                            "слова: пробелы, знаки препинания, цифры, буквы кириллицы и других алфавитов, а также "
                            "заглавные буквы, если не включено «Заглавные A–Z как строчные a–z».";
    // The first row and the last share their text and differ only in the window's language: the
    // explanation follows the window, not the text. The middle row relies on folding of capitals
    // being off by default, as otherwise CAT would be a word.
    QTest::newRow("Russian text") << false << "Привет, мир" << english;
    QTest::newRow("digits and capitals") << false << "2024 CAT" << english;
    QTest::newRow("Russian text, Russian window") << true << "Привет, мир" << russian;
}

void WindowTextsTest::textWithoutAWordIsExplained()
{
    QFETCH(bool, russian);
    QFETCH(QString, text);
    QFETCH(QString, status);
    // Made before the window, so that the window finds the Russian texts when it opens, and
    // declared before it, so that it is destroyed after it. In the English rows it stays empty and
    // the translations from main apply.
    std::optional<TLabTranslations> translations;
    if (russian)
        translations.emplace(*QCoreApplication::instance(), QLocale(QLocale::Russian, QLocale::Russia));
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText(text);
    QVERIFY(Settled(*window));
    QCOMPARE(window->Status(), status);
}

void WindowTextsTest::largerFontReachesEveryText()
{
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText("the cat the dog then");
    QVERIFY(Settled(*window));
    // One widget for each kind of place that shows text, among them the menus, a checkbox, the
    // status line and the caption that only a presentation shows. A widget added here is covered
    // by both loops below.
    const QList<QWidget *> texts{Parts(*window).TextPane,
                                 Parts(*window).QueryBox,
                                 Parts(*window).WordList,
                                 Parts(*window).WordsValue,
                                 StatusLine(*window),
                                 window->StepPanel(),
                                 Parts(*window).MenuBar,
                                 Parts(*window).ViewMenu,
                                 Parts(*window).FoldCapitals,
                                 Parts(*window).StatisticsBox,
                                 Parts(*window).PresentationCaption};
    // Sizes are kept in the order of texts, so that index i means the same widget in both lists.
    QList<double> before;
    for (const QWidget *text : texts)
        before << text->font().pointSizeF();
    Parts(*window).actionLargerFont->trigger();
    for (qsizetype i = 0; i < texts.size(); ++i)
        QVERIFY2(texts[i]->font().pointSizeF() >= 1.5 * before[i], qPrintable(texts[i]->objectName()));
    // The drawing's text is checked through the canvas's own scale, since the widgets' fonts above
    // say nothing about it.
    QVERIFY(Parts(*window).Canvas->FontScale() >= 1.5);
    // The action is a toggle: triggering it again must bring back the former sizes rather than
    // enlarge them once more.
    Parts(*window).actionLargerFont->trigger();
    for (qsizetype i = 0; i < texts.size(); ++i)
        QCOMPARE(texts[i]->font().pointSizeF(), before[i]);
    QCOMPARE(Parts(*window).Canvas->FontScale(), 1.0);
}

// One key waits for the typing to rest before the build begins; that wait is not the build's.
void WindowTextsTest::drawnTimeLeavesOutTheTypingPause()
{
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText("the cat the dog");
    QVERIFY(Settled(*window));
    // Started before the key is sent, so the measured time holds the typing pause, the build and
    // the wait for the window to settle.
    QElapsedTimer sinceKey;
    sinceKey.start();
    Type(*window, "s");
    QVERIFY(Settled(*window));
    const qint64 shownAfter = sinceKey.elapsed();
    const QRegularExpressionMatch drawn = QRegularExpression(" in (\\d+) ms$").match(window->Status());
    // Must come before the number is used: without a match captured(1) is empty and reads as 0,
    // and the comparison below could then pass although no time was told.
    QVERIFY2(drawn.hasMatch(), qPrintable(window->Status()));
    // The pause is 200 ms: what is told leaves out at least half of it, whatever the timers' slack.
    QVERIFY2(drawn.captured(1).toLongLong() + 100 <= shownAfter,
             qPrintable(QString("%1, shown after %2 ms").arg(window->Status()).arg(shownAfter)));
}

void WindowTextsTest::presentationShowsTheDrawingAloneWithItsCaption()
{
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText("the cat the dog then");
    QVERIFY(Settled(*window));
    // The key goes to the window itself, so this checks the shortcut along with the presentation.
    QTest::keyClick(window.get(), Qt::Key_F5);
    QVERIFY(Parts(*window).actionPresent->isChecked());
    QVERIFY(window->windowState() & Qt::WindowFullScreen);
    for (const QWidget *hidden : std::initializer_list<const QWidget *>{
             Parts(*window).TextPanel, Parts(*window).SideSplitter, Parts(*window).MenuBar, Parts(*window).StatusBar})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    QVERIFY(Parts(*window).Canvas->isVisible());
    QVERIFY(Parts(*window).Canvas->hasFocus());
    QVERIFY(Parts(*window).PresentationCaption->isVisible());
    QCOMPARE(Parts(*window).PresentationCaption->text(), window->Status());
    // 2 / 1.6 is 1.25, so the caption's font must be more than a quarter larger than the status
    // line's: above 12.5 points beside a status line of 10.
    QVERIFY(Parts(*window).PresentationCaption->font().pointSizeF() >
            2 * StatusLine(*window)->font().pointSizeF() / 1.6);
    QVERIFY(Parts(*window).Canvas->FontScale() > 1);
    // The menus' keys work with the menu bar hidden, and the caption follows what happens.
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_F, Qt::ControlModifier);
    // "th" begins "the", which occurs twice, and "then", which occurs once: 2 distinct words in 3
    // occurrences.
    QTest::keyClicks(Parts(*window).QueryBox, "th");
    QCOMPARE(Parts(*window).PresentationCaption->text(),
             "«th» is not a word but begins 2 distinct words (3 occurrences)");
    // Escape is sent to the query box rather than the canvas, so the presentation must also end
    // while the user is typing a query.
    QTest::keyClick(Parts(*window).QueryBox, Qt::Key_Escape);
    QVERIFY(!Parts(*window).actionPresent->isChecked());
    QVERIFY(!(window->windowState() & Qt::WindowFullScreen));
    for (const QWidget *shown : std::initializer_list<const QWidget *>{
             Parts(*window).TextPanel, Parts(*window).SideSplitter, Parts(*window).MenuBar, Parts(*window).StatusBar})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
    QVERIFY(!Parts(*window).PresentationCaption->isVisible());
    QCOMPARE(Parts(*window).Canvas->FontScale(), 1.0);
}

void WindowTextsTest::aFittedDrawingFitsTheScreenAndTheWindowAgain_data()
{
    // The second row draws through the step panel instead of from the finished text, and the fit
    // has to hold for that drawing too.
    QTest::addColumn<bool>("stepping");
    QTest::newRow("the text's trie") << false;
    QTest::newRow("step by step") << true;
}

// After Fit, the drawing fills the whole screen of the presentation, and the window again after it.
void WindowTextsTest::aFittedDrawingFitsTheScreenAndTheWindowAgain()
{
    QFETCH(bool, stepping);
    const auto window = OpenWindow();
    window->resize(520, 400); // smaller than the screen
    Parts(*window).TextPane->setPlainText("the cat the dog then");
    QVERIFY(Settled(*window));
    window->StepPanel()->setChecked(stepping);
    // Without stepping the condition is true at once. With it, the stepper must exist before the
    // fit, or the drawing measured would not yet be the one of the steps.
    QVERIFY(QTest::qWaitFor([&] { return !stepping || window->Stepping().Stepper(); }));
    Parts(*window).actionFitToWindow->trigger();
    // Fitted: the drawing touches the edges of the room it has, one way or the other.
    const auto fills = [&] {
        // The drawing's size at the present scale is computed anew on each call, so the same
        // lambda serves in the window, on the full screen and as a condition to wait for.
        const QSizeF drawn =
            TDrawingPainter::ContentSize(*Parts(*window).Canvas->Drawing(), Parts(*window).Canvas->Scale());
        const QSize room = Parts(*window).Canvas->viewport()->size();
        // One pixel of slack allows for rounding. The drawing may not be wider than the room, and
        // must either take its full width or at least 60% of its height: in a room of 500 by 300,
        // a drawing 400 wide has to be at least 180 high.
        return Parts(*window).Canvas->Fitted() && drawn.width() <= room.width() + 1 &&
               (drawn.width() >= room.width() - 1 || drawn.height() >= room.height() * 0.6);
    };
    QVERIFY(fills());
    const double inWindow = Parts(*window).Canvas->Scale();
    Parts(*window).actionPresent->setChecked(true);
    // The canvas lies inside a window 520 wide, so a greater width proves that the full screen has
    // taken effect. The fit is awaited separately, because it can follow the resize with a delay.
    QVERIFY(QTest::qWaitFor([&] { return Parts(*window).Canvas->width() > 520; }));
    QVERIFY(QTest::qWaitFor(fills));
    const double presented = Parts(*window).Canvas->Scale();
    QVERIFY(presented > inWindow);
    Parts(*window).actionPresent->setChecked(false);
    // Waits for the narrow canvas first: until the window has shrunk, the drawing still fits the
    // full screen, and fills() would be true too early.
    QVERIFY(QTest::qWaitFor([&] { return Parts(*window).Canvas->width() < 520; }));
    QVERIFY(QTest::qWaitFor(fills));
    QVERIFY(Parts(*window).Canvas->Scale() < presented);
}

void WindowTextsTest::helpTellsTheWordRuleTheKeysAndTheStatistics()
{
    const auto window = OpenWindow();
    QTest::keyClick(window.get(), Qt::Key_F1);
    const TLabHelp *help = window->findChild<TLabHelp *>();
    QVERIFY(help && help->isVisible());
    const QString text = help->Text();
    QVERIFY(text.contains(LabTexts::WordRule()));
    QVERIFY(text.contains(LabTexts::EmptyWordRule()));
    // Goes through the live menus instead of a list of keys, so an action that gets a shortcut
    // later fails here until the help tells of it. Actions without a shortcut, separators among
    // them, are passed over.
    for (const QAction *menu : Parts(*window).MenuBar->actions())
        for (const QAction *action : menu->menu()->actions()) {
            QStringList keys;
            for (const QKeySequence &key : action->shortcuts())
                keys << key.toString(QKeySequence::NativeText);
            // The help must show the keys on one line and the action's text on the next, without
            // the mnemonic's & and the ellipsis (U+2026). An action «&Open…» with Ctrl+O would
            // have to appear as Ctrl+O, then Open.
            if (!keys.isEmpty())
                QVERIFY2(
                    text.contains(keys.join(", ") + '\n' + QString(action->text()).remove('&').remove(QChar(0x2026))),
                    qPrintable(action->objectName()));
        }
    // The explanations are the captions' own tooltips, so the help and the window cannot tell
    // different things about a figure without failing here.
    for (const QLabel *caption :
         {Parts(*window).WordsCaption, Parts(*window).HeightCaption, Parts(*window).LettersCaption,
          Parts(*window).TrieBytesCaption, Parts(*window).CompressedCaption})
        QVERIFY2(text.contains(caption->text() + '\n' + caption->toolTip()), qPrintable(caption->objectName()));
    // The marks are shown as the drawing's legend draws them.
    const QTextDocument *document = help->findChild<QTextBrowser *>()->document();
    // Each picture is fetched from the document under the name its text uses. A null image means
    // that nothing usable is registered under that name, and the help would show a gap.
    for (const char *legend : {"legend:query", "legend:steps"})
        QVERIFY2(!document->resource(QTextDocument::ImageResource, QUrl(legend)).value<QImage>().isNull(), legend);
}

void WindowTextsTest::mnemonicsAreDistinct_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Russian") << "ru";
}

// Alt and a letter reaches one thing: among each menu's entries, and in the window, among the menu
// bar's menus and the controls of the panes.
void WindowTextsTest::mnemonicsAreDistinct()
{
    QFETCH(QString, language);
    // Only the Russian row needs this, as English is installed in main for the whole run. It is
    // declared before the window and so outlives it.
    std::optional<TLabTranslations> translated;
    if (language == "ru")
        translated.emplace(*QCoreApplication::instance(), QLocale(QLocale::Russian, QLocale::Russia));
    const auto window = OpenWindow();
    QStringList clashes;
    // Each group's texts, by the key Alt and their mnemonic make.
    const auto check = [&](const QString &Group, const QStringList &Texts) {
        // Starts empty for each group, so the same letter may serve in two different menus.
        QMap<QString, QString> taken;
        for (const QString &text : Texts) {
            // Gives Alt with the letter after the &, or an empty sequence for a text without a
            // mnemonic, which can clash with nothing.
            const QString key = QKeySequence::mnemonic(text).toString();
            if (key.isEmpty())
                continue;
            // Clashes are collected, not failed at once, so that one run names them all. The later
            // text then takes the key, so a third text with the same letter is reported against
            // the second.
            if (taken.contains(key))
                clashes << QStringLiteral("%1: %2 in «%3» and «%4»").arg(Group, key, taken[key], text);
            taken[key] = text;
        }
    };
    // Everything reachable by Alt while no menu is open shares this one group: menu titles,
    // buttons, labels and group boxes.
    QStringList window_;
    for (QAction *menu : Parts(*window).MenuBar->actions()) {
        window_ << menu->text();
        QStringList entries;
        for (const QAction *action : menu->menu()->actions())
            entries << action->text();
        check(menu->text(), entries);
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        window_ << button->text();
    // A label's mnemonic moves the focus to its buddy. Without a buddy it does nothing, so such
    // labels cannot clash.
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy())
            window_ << label->text();
    for (const QGroupBox *box : window->findChildren<QGroupBox *>())
        window_ << box->title();
    check(QStringLiteral("the window"), window_);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
}

// A main of its own installs the English texts before any window opens, so the literal texts
// compared above do not depend on the machine's language. The application is made first, since the
// translations and the windows need it. qExec's result becomes the exit code, which is not zero
// when a test fails.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    WindowTextsTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "WindowTextsTest.moc"
