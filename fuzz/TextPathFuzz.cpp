// Feeds raw bytes through the window's text path and checks that they come back: file bytes ->
// the text the input pane takes -> Windows-1251 characters in the pane -> the pane's lines and
// text -> file bytes.
//
// What comes back: the pane takes its text zero-terminated, and the reading makes every line
// break CR LF, so the bytes before the first zero, with each CR LF, lone CR and lone LF made CR LF,
// are the pane's text; that text, and no other, is what a save writes and a new load reads again.
// The pane's lines are that text cut at CR LF (none for an empty pane), and the result pane gives
// back any such lines exactly, and reads them to assistive technology joined by LF.
#include "fuzz/Expect.h"
#include "tests/support/PaneText.h"
#include "text/Cp1251.h"
#include "text/TextFiles.h"
#include "ui/MemoLines.h"
#include "ui/TListMemo.h"
#include "ui/TMemo.h"

#include <QApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Lines cut at CR LF, lone CR and lone LF alike: the plain form of the reading's rule.
TStrings SplitLines(std::string_view Bytes)
{
    TStrings lines(1);
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        if (Bytes[i] == '\r' || Bytes[i] == '\n') {
            if (Bytes[i] == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(Bytes[i]);
        }
    }
    return lines;
}

std::string Joined(const TStrings &Lines, std::string_view Separator)
{
    std::string text;
    for (std::size_t i = 0; i < Lines.size(); ++i)
        text.append(i == 0 ? "" : Separator).append(Lines[i]);
    return text;
}

// A text holds its characters and one for each break between its lines.
bool TakesModel(const TStrings &Lines, std::size_t Capacity, std::size_t LineCapacity)
{
    std::size_t held = Lines.size() - 1;
    for (const std::string &line : Lines)
        held += line.size();
    if (held > Capacity)
        return false;
    for (const std::string &line : Lines)
        if (line.size() > LineCapacity)
            return false;
    return true;
}

// The panes need an application, made once for every input that follows.
void EnsureApplication()
{
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "text_path_fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    EnsureApplication();
    const std::string_view bytes(reinterpret_cast<const char *>(Data), Size);
    Expect(Cp1251::Encode(Cp1251::Decode(bytes)) == bytes, "every byte has its own character");

    const std::string_view beforeZero = bytes.substr(0, bytes.find('\0'));
    const TStrings lines = SplitLines(beforeZero);
    const std::string text = Joined(lines, "\r\n");
    Expect(NormaliseBreaks(beforeZero) == text, "the reading makes every break CR LF");

    const TStrings expectedLines = text.empty() ? TStrings{} : lines;

    // The first byte also picks the limits: the text's size or a byte less, and a line length.
    const unsigned first = Size > 0 ? Data[0] : 0;
    const TMemoCapacity capacity{text.size() - std::min<std::size_t>(first & 1, text.size()), first >> 1};
    TMemo input(nullptr, capacity);
    Expect(input.Takes(text) == TakesModel(lines, capacity.Text, capacity.Line),
           "the pane takes a text within its size and line limits");

    SetMemoText(input, text);
    Expect(MemoLines(input) == expectedLines, "the pane holds the text's lines");
    Expect(MemoText(input) == text, "a save writes the text the pane took");
    Expect(NormaliseBreaks(MemoText(input)) == text, "loading a saved text gives the same text");

    TListMemo result;
    result.SetLines(expectedLines);
    Expect(result.Lines() == expectedLines, "the result pane holds the lines it is given");
    Expect(Cp1251::Encode(result.toPlainText()) == Joined(expectedLines, "\n"), "the result pane reads its lines joined by LF");
    Expect(LinesText(expectedLines) == (text.empty() ? "" : text + "\r\n"), "a saved list ends every line with CR LF");
    return 0;
}
