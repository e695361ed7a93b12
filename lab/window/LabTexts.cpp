/*
 * Makes the sentences, labels and file filters that the lab shows, each through tr so that it can
 * be translated. Short pieces such as Occurrences, Number and Then are built into longer
 * sentences, and Utf8 turns the trie's byte strings into text first. Nothing is stored here: a
 * text is made in the language and locale of the moment it is asked for, and one already made does
 * not change with them. Some functions return a clause without capital or full stop, to stand
 * after the colon of another.
 */
#include "lab/window/LabTexts.h"

#include "lab/canvas/DrawingExport.h"
#include "trie/UTrie.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

QString Utf8(const std::string &Prefix)
{
    // The length is passed, so a zero byte inside the prefix does not end it early.
    return QString::fromUtf8(Prefix.data(), static_cast<qsizetype>(Prefix.size()));
}

QString FileName(const QString &Path)
{
    // Messages about opening name the file alone: "/texts/a.txt" reads "a.txt".
    return QFileInfo(Path).fileName();
}

} // namespace

// The pane holds at most 32 MiB, so no count it makes comes near the int that Qt's plurals take.
QString LabTexts::Occurrences(qint64 Count)
{
    // tr picks the plural form by the number and writes it in place of %Ln; "(s)" is what shows
    // when no translation is loaded.
    return tr("%Ln occurrence(s)", "", static_cast<int>(Count));
}

QString LabTexts::BeginsWords(qint64 Count)
{
    //: The verb of the clause that follows a prefix or a node, with its number of words.
    return tr("begins %Ln distinct word(s)", "", static_cast<int>(Count));
}

QString LabTexts::Answer(const TPrefixAnswer &Answer)
{
    const QString prefix = Utf8(Answer.Prefix);
    switch (Answer.Outcome) {
    case TPrefixAnswer::Kind::EmptyTrie:
        return tr("The trie is empty: type or open a text first");
    case TPrefixAnswer::Kind::Word:
        // Quoted like other words, the empty word would read «», so it has a sentence of its own.
        if (Answer.Prefix.empty())
            return tr("The empty word: %1, one for each line that ends in a separator").arg(Occurrences(Answer.Count));
        // Prefix and count go in by one call, so that a "%2" typed into the query stays as typed.
        return tr("«%1» is a word, %2").arg(prefix, Occurrences(Answer.Count));
    // The "//:" lines are picked up by Qt's translation tools for the text that follows, so they
    // have to stay directly above it.
    case TPrefixAnswer::Kind::Prefix:
        //: %2: "begins 2 distinct words"; %3: "3 occurrences".
        return tr("«%1» is not a word but %2 (%3)")
            .arg(prefix, BeginsWords(static_cast<qint64>(Answer.Distinct)), Occurrences(Answer.Occurrences));
    case TPrefixAnswer::Kind::Stopped:
        // The whole character that had no branch: a query may hold any, in UTF-8.
        const QString rest = Utf8(Answer.Prefix.substr(Answer.Matched));
        // A character outside the basic plane takes two QChars, and half of one would show as
        // garbage. An answer that stopped must have Matched below the prefix's length, or there is
        // no front to read.
        const QString letter = rest.left(rest.front().isHighSurrogate() ? 2 : 1);
        if (Answer.Matched == 0)
            return tr("No branch «%1» at the root").arg(letter);
        // For "cat" with two letters matched, this names "t" after "ca".
        return tr("No branch «%1» after «%2»").arg(letter, Utf8(Answer.Prefix.substr(0, Answer.Matched)));
    }
    // Reached only by a value outside the four kinds; each case above returns.
    return {};
}

QString LabTexts::NodeAnswer(const TPrefixAnswer &Answer)
{
    const QString words = BeginsWords(static_cast<qint64>(Answer.Distinct));
    if (!Answer.Prefix.empty())
        //: %3: "begins 2 distinct words"; %4: "3 occurrences".
        return tr("Node «%1»: count %2; it %3 (%4)")
            .arg(Utf8(Answer.Prefix), Number(Answer.Count), words, Occurrences(Answer.Occurrences));
    // The root is given a count only when the empty word was counted there; otherwise its sentence
    // leaves the count out.
    if (Answer.Count != 0)
        return tr("The root: the empty word ends here, count %1; it %2 (%3)")
            .arg(Number(Answer.Count), words, Occurrences(Answer.Occurrences));
    return tr("The root: it %1 (%2)").arg(words, Occurrences(Answer.Occurrences));
}

// Cuts the middle out of each run without spaces that is longer than LongestWord, and leaves the
// spaces between runs as they are. One walk finds the end of each run and copies it whole or as
// two halves around an ellipsis.
QString LabTexts::ShortWords(const QString &Text)
{
    QString shortened;
    // The room set aside is capped, because a huge text may shrink to very little; the string
    // grows if it needs more.
    shortened.reserve(std::min<qsizetype>(Text.size(), 1024));
    // One place is left for the ellipsis, so the result never exceeds the limit: a limit of 41
    // gives 20 + 1 + 20 = 41, one of 40 gives 19 + 1 + 19 = 39.
    const qsizetype half = (LongestWord - 1) / 2;
    qsizetype word = 0;
    // The walk goes one place past the end, so that the last run is closed as a space would close
    // it. Hence the checks of the size before Text[at] is read.
    for (qsizetype at = 0; at <= Text.size(); ++at) {
        if (at < Text.size() && !Text[at].isSpace())
            continue;
        // Two spaces in a row give an empty run here, which adds nothing.
        const QStringView run = QStringView(Text).mid(word, at - word);
        if (run.size() <= LongestWord) {
            shortened += run;
        } else {
            shortened += run.left(half);
            shortened += QChar(0x2026);
            shortened += run.right(half);
        }
        if (at < Text.size())
            shortened += Text[at];
        // The next run starts after the space just copied.
        word = at + 1;
    }
    return shortened;
}

QString LabTexts::Number(qint64 Value)
{
    // The default locale sets the grouping of digits, so 1234567 may read "1,234,567".
    return QLocale().toString(Value);
}

QString LabTexts::ListedWord(const QString &Word, qint64 Count)
{
    // The count is written without grouping, unlike Number: a word met 1234 times ends in "-1234".
    return tr("%1-%2").arg(Word.isEmpty() ? tr("(the empty word)") : Word, QString::number(Count));
}

QString LabTexts::MoreWords(qint64 More)
{
    return tr("… and %1 more").arg(Number(More));
}

QString LabTexts::Then(const QString &First, const QString &Second)
{
    // The joint is translated too, so a language may use another mark than the semicolon.
    return tr("%1; %2").arg(First, Second);
}

QString LabTexts::Ready()
{
    return tr("Type, paste or open a text: its trie is drawn as it changes");
}

QString LabTexts::Building()
{
    return tr("Building the trie…");
}

QString LabTexts::Built(qint64 Words, qint64 Nodes, qint64 Milliseconds)
{
    return tr("Drawn: %1, %2, in %3 ms")
        .arg(Occurrences(Words), tr("%Ln node(s)", "", static_cast<int>(Nodes)), Number(Milliseconds));
}

QString LabTexts::NoWords()
{
    // The rule is added because a text full of digits or capitals may look as if it had words.
    return tr("No word in this text, so the trie is its root alone. %1").arg(WordRule());
}

QString LabTexts::WordRule()
{
    return tr("A word here is a run of the small Latin letters a to z within one line; everything else "
              "separates words: spaces, punctuation, digits, Cyrillic and other letters, and capitals unless "
              "\"Fold A–Z to a–z\" is on.");
}

QString LabTexts::EmptyWordRule()
{
    return tr("A line that ends in anything but a letter (a full stop, a space) also adds the empty word, the "
              "word of no letters, which the trie counts at its root. The lab neither draws nor counts it unless "
              "\"Show the empty word\" is on.");
}

QString LabTexts::Cancelled()
{
    return tr("Build cancelled: the drawing shows the text as it was before");
}

QString LabTexts::BuildFailed(const QString &Reason)
{
    return tr("The trie could not be built: %1").arg(Reason);
}

QString LabTexts::OutOfMemory()
{
    return tr("out of memory");
}

QString LabTexts::UnknownError()
{
    return tr("an unknown error");
}

QString LabTexts::TooLargeToFit()
{
    return tr("The trie is too wide to fit readably, so its top is shown at the smallest readable size: "
              "\"Only this subtree\" (Ctrl+T) draws just the part below the query");
}

QString LabTexts::Opening(const QString &Path)
{
    return tr("Opening %1…").arg(FileName(Path));
}

QString LabTexts::OpenCancelled()
{
    return tr("Not opened: cancelled, the text is as it was");
}

QString LabTexts::Opened(const QString &Path, bool Utf8)
{
    // Two whole sentences, one for each encoding that a text is read as.
    return Utf8 ? tr("Opened %1 (UTF-8)").arg(FileName(Path)) : tr("Opened %1 (Windows-1251)").arg(FileName(Path));
}

QString LabTexts::CutAtZero(const QString &Path)
{
    return tr("Opened %1 up to its first zero byte: the rest is not loaded").arg(FileName(Path));
}

QString LabTexts::TextCap()
{
    // Bytes to whole MiB, any remainder dropped: 33554432 >> 20 is 32. The text follows the cap
    // itself, so changing the cap needs no change here.
    return tr("%1 MiB").arg(TextCaps::Text >> 20);
}

QString LabTexts::LineCap()
{
    // Bytes to whole KiB in the same way: 65536 >> 10 would read 64.
    return tr("%1 KiB").arg(TextCaps::Line >> 10);
}

QString LabTexts::TooLarge(const QString &Path)
{
    return tr("%1 is larger than %2 and was not opened").arg(FileName(Path), TextCap());
}

QString LabTexts::LineTooLong(const QString &Path)
{
    return tr("%1 has a line longer than %2 and was not opened").arg(FileName(Path), LineCap());
}

QString LabTexts::EditRefused(TextCaps::TPassed Cap, bool Pasted)
{
    // Any cap other than the line's is told as the text's. The four sentences are kept whole,
    // since a translation could not always be put together from pieces.
    if (Cap == TextCaps::TPassed::Line)
        return Pasted ? tr("Not pasted: a line would be longer than %1").arg(LineCap())
                      : tr("Not changed: a line would be longer than %1").arg(LineCap());
    return Pasted ? tr("Not pasted: the text would be larger than %1").arg(TextCap())
                  : tr("Not changed: the text would be larger than %1").arg(TextCap());
}

QString LabTexts::OpenFailed(const QString &Reason)
{
    return tr("Not opened: %1").arg(Reason);
}

QString LabTexts::Saved(const QString &Path)
{
    // The path is given as passed, not cut to its name, so that the user sees where the file went.
    return tr("Saved the drawing as %1").arg(Path);
}

QString LabTexts::SaveFailed(const QString &Path, const QString &Reason)
{
    return tr("The drawing could not be saved as %1: %2").arg(Path, Reason);
}

QString LabTexts::NothingToSave()
{
    return tr("There is no drawing to save yet");
}

QString LabTexts::NotSaved(const QString &Reason)
{
    return tr("Not saved: %1").arg(Reason);
}

QString LabTexts::SavingDrawing()
{
    return tr("Saving the drawing…");
}

QString LabTexts::CancelExport()
{
    return tr("Cancel");
}

QString LabTexts::SavingSteps()
{
    return tr("Saving the steps…");
}

QString LabTexts::SaveCancelled(const QString &Path)
{
    return tr("Saving cancelled: %1 is as it was").arg(Path);
}

QString LabTexts::StepsSaved(const QString &Path, qint64 Pages)
{
    // tr has filled in %Ln by the time the path replaces %1, so nothing in the path can be taken
    // for the number's place.
    return tr("Saved %Ln step(s) as %1, a page each", "", static_cast<int>(Pages)).arg(Path);
}

QString LabTexts::PngTooLarge(double Width, double Height)
{
    // A clause that fits after the colon in PngRefused, which brings the full stop.
    return tr("a PNG of the whole drawing would be %1 × %2 pixels; a PNG is at most %3 pixels a side and %4 "
              "pixels in all")
        .arg(Number(WholePixels(Width)), Number(WholePixels(Height)),
             Number(static_cast<qint64>(MaxPngSide)), Number(static_cast<qint64>(MaxPngPixels)));
}

QString LabTexts::PngTooSmall(double Width, double NodePixels)
{
    // Two significant digits keep a tiny size readable: 0.1234 reads 0.12, where a whole number
    // would say 0.
    return tr("at %1 pixels wide each node of the whole drawing would be a dot of %2 pixels, which shows nothing "
              "of it")
        .arg(Number(WholePixels(Width)), QLocale().toString(NodePixels, 'g', 2));
}

QString LabTexts::DataSize(double Bytes)
{
    // Units of a thousand with one decimal: 1500000 bytes read as 1.5 MB. The caps above count in
    // 1024s instead.
    return QLocale().formattedDataSize(static_cast<qint64>(Bytes), 1, QLocale::DataSizeSIFormat);
}

QString LabTexts::PictureEstimate(double Width, double Height, double SvgBytes, const QString &Refused)
{
    // A reason for refusing the PNG takes the place of its size, as there would be no such
    // picture. An SVG size of zero or less leaves the SVG out, and the PNG's part stands alone.
    const QString png = !Refused.isEmpty() ? Refused
                                           : tr("PNG: %1 × %2 pixels")
                                                 .arg(Number(WholePixels(Width)), Number(WholePixels(Height)));
    return SvgBytes <= 0 ? png : Then(tr("SVG: about %1").arg(DataSize(SvgBytes)), png);
}

QString LabTexts::PngRefused(const QString &Reason)
{
    return tr("The drawing cannot be saved as a PNG: %1.").arg(Reason);
}

QString LabTexts::LargeSvg(qint64 Nodes, double Bytes)
{
    return tr("The whole drawing has %1 nodes: as an SVG it would be about %2.").arg(Number(Nodes), DataSize(Bytes));
}

QString LabTexts::InsteadOfWhole(const QString &Prefix)
{
    // Without a prefix there is no subtree to offer, so the text tells how to get one.
    return Prefix.isEmpty() ? tr("Save what is in view instead? For a part of the trie, type a prefix into the query "
                                 "and save again.")
                            : tr("Save what is in view, or the subtree below «%1», instead?").arg(Prefix);
}

QString LabTexts::SaveViewInstead()
{
    // The "&" marks the key that presses the button. View, subtree and all have different letters,
    // and a translation should keep them different.
    return tr("Save &view");
}

QString LabTexts::SaveSubtreeInstead(const QString &Prefix)
{
    return tr("Save the &subtree «%1»").arg(Prefix);
}

QString LabTexts::SaveAllTheSame()
{
    return tr("Save &all");
}

QString LabTexts::NoStepsToSave()
{
    return tr("There are no steps to save: turn on Step by step first");
}

QString LabTexts::NoStepsThere()
{
    return tr("Not saved: the replay has no step there");
}

QString LabTexts::StepsSaveFailed(const QString &Path, const QString &Reason)
{
    return tr("The steps could not be saved as %1: %2").arg(Path, Reason);
}

QString LabTexts::StepsTitle()
{
    return tr("Save the steps");
}

QString LabTexts::PdfFilter()
{
    return tr("PDF document (*.pdf)");
}

QString LabTexts::WordAtHand(const QString &Word, qint64 Steps)
{
    // The word goes in after tr has set the number, so that a word is never searched for %Ln.
    return Word.isEmpty() ? tr("The steps of the empty word (%Ln)", "", static_cast<int>(Steps))
                          : tr("The steps of «%1» (%Ln)", "", static_cast<int>(Steps)).arg(Word);
}

QString LabTexts::TypedWordAtHand(const QString &Word)
{
    return tr("«%1» was typed in: only the text's own steps are saved").arg(Word);
}

QString LabTexts::StepOfWord(const QString &Word, qint64 Step, qint64 Steps)
{
    return Word.isEmpty() ? tr("The empty word: step %1 of %2").arg(Number(Step), Number(Steps))
                          : tr("«%1»: step %2 of %3").arg(Word, Number(Step), Number(Steps));
}

QString LabTexts::StepsWithoutTyped()
{
    // Begins in lower case, as a clause to be joined to another text.
    return tr("the pages replay the text: the words typed in with Add word or Delete word are not in them");
}

QString LabTexts::OpenTitle()
{
    return tr("Open a text");
}

QString LabTexts::TextFilter()
{
    // Two semicolons part the filters in Qt's file dialogs; the first is the one offered at the
    // start.
    return tr("Text files (*.txt);;All files (*)");
}

QString LabTexts::SaveTitle(bool WholeDrawing)
{
    return WholeDrawing ? tr("Save the whole drawing") : tr("Save the drawing as in view");
}

QString LabTexts::SvgFilter()
{
    // The save dialog tells which filter was chosen by comparing these texts, so the SVG's and the
    // PNG's must differ in every translation.
    return tr("SVG drawing (*.svg)");
}

QString LabTexts::PngFilter()
{
    return tr("PNG picture (*.png)");
}

QString LabTexts::Statistics()
{
    return tr("Statistics");
}

QString LabTexts::StatisticsBelow(const QString &Prefix)
{
    // Shortened because a prefix can be as long as a line, which would stretch the title.
    return tr("Statistics of the subtree «%1»").arg(ShortWords(Prefix));
}

QString LabTexts::LettersInNodes(qint64 Letters, qint64 Nodes)
{
    // The second argument of tr tells this use of the nodes' number from the one in Built, so that
    // a language can give it another case after "in".
    return tr("%1 in %2", "letters in nodes")
        .arg(tr("%Ln letter(s)", "", static_cast<int>(Letters)), tr("%Ln node(s)", "letters in", static_cast<int>(Nodes)));
}

QString LabTexts::TrieBytes(qint64 Nodes, qint64 NodeBytes)
{
    // Three nodes of 100 B each read "3 × 100 B = 300 B"; the product is taken in 64 bits.
    return tr("%1 × %2 B = %3 B").arg(Number(Nodes), Number(NodeBytes), Number(Nodes * NodeBytes));
}

QString LabTexts::NodeBytes()
{
    constexpr std::size_t count = sizeof(TNode::Count);
    constexpr auto links = static_cast<std::size_t>(LetterCount);
    // What the count leaves, shared among the links: of 216 B with a count of 8 B and 26 links,
    // each link has (216 - 8) / 26 = 8 B.
    constexpr std::size_t link = (TTrietree::NodeBytes - count) / links;
    // The division drops a remainder, so padding or a new field in the node could make the
    // sentence false; this stops the build instead. With 220 B in the example above, 8 + 8 * 26 =
    // 216 would not match.
    static_assert(count + link * links == TTrietree::NodeBytes, "a node is its count and its links");
    return tr("The nodes times the bytes of one node, %1 B: its count of %2 B and its %3 links of %4 B, "
              "one for each letter")
        .arg(Number(TTrietree::NodeBytes), Number(count), Number(links), Number(link));
}

QString LabTexts::Bytes(qint64 Bytes)
{
    return tr("%1 B").arg(Number(Bytes));
}

QString LabTexts::CompressedNodes(qint64 Compressed, qint64 Nodes)
{
    // Equal numbers mean that compressing joined nothing, which is said outright so that the
    // figure does not look like a mistake.
    if (Compressed == Nodes)
        return tr("%1 (as many: no chain to join)").arg(Number(Compressed));
    return tr("%1 (instead of %2)").arg(Number(Compressed), Number(Nodes));
}

QString LabTexts::About()
{
    return tr("Trie lab draws the trie of a text's words as a tree: search it by prefix, click its "
              "nodes, compare it with its compressed form, and see what it costs.");
}
