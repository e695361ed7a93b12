#include "lab/steps/TextWords.h"

#include "trie/Letters.h"

namespace {

bool Letter(char c)
{
    return IsLetter(static_cast<unsigned char>(c));
}

bool Break(char c)
{
    return c == '\n' || c == '\r';
}

// Whether the line that breaks (or ends) at End is not empty and ends in a separator.
bool EndsInSeparator(std::string_view Text, std::size_t End)
{
    return End > 0 && !Break(Text[End - 1]) && !Letter(Text[End - 1]);
}

std::size_t PastBreak(std::string_view Text, std::size_t At)
{
    return At + (Text[At] == '\r' && At + 1 < Text.size() && Text[At + 1] == '\n' ? 2 : 1);
}

// The first word from p, which is not inside a word, nor past a line end whose empty word came already.
std::optional<TTextWord> WordFrom(std::string_view Text, std::size_t p)
{
    for (;;) {
        while (p < Text.size() && !Letter(Text[p]) && !Break(Text[p]))
            ++p;
        if (p < Text.size() && Letter(Text[p])) {
            std::size_t end = p;
            while (end < Text.size() && Letter(Text[end]))
                ++end;
            return TTextWord{p, end};
        }
        if (EndsInSeparator(Text, p))
            return TTextWord{p, p};
        if (p == Text.size())
            return std::nullopt;
        p = PastBreak(Text, p);
    }
}

// The last word before q; with LineEnd, q is where a line breaks or the text ends, and that line's
// empty word counts.
std::optional<TTextWord> WordUpTo(std::string_view Text, std::size_t q, bool LineEnd)
{
    for (;;) {
        if (LineEnd && EndsInSeparator(Text, q))
            return TTextWord{q, q};
        std::size_t p = q;
        while (p > 0 && !Letter(Text[p - 1]) && !Break(Text[p - 1]))
            --p;
        if (p > 0 && Letter(Text[p - 1])) {
            std::size_t begin = p;
            while (begin > 0 && Letter(Text[begin - 1]))
                --begin;
            return TTextWord{begin, p};
        }
        if (p == 0)
            return std::nullopt;
        q = p - 1;
        if (Text[q] == '\n' && q > 0 && Text[q - 1] == '\r')
            --q;
        LineEnd = true;
    }
}

} // namespace

std::optional<TTextWord> FirstWord(std::string_view Text)
{
    return WordFrom(Text, 0);
}

std::size_t After(std::string_view Text, const TTextWord &Word)
{
    if (!Word.Empty() || Word.End == Text.size())
        return Word.End;
    return PastBreak(Text, Word.End);
}

std::optional<TTextWord> WordAfter(std::string_view Text, const TTextWord &Word)
{
    if (Word.Empty() && Word.End == Text.size())
        return std::nullopt;
    return WordFrom(Text, After(Text, Word));
}

std::optional<TTextWord> LastWord(std::string_view Text)
{
    return WordUpTo(Text, Text.size(), true);
}

std::optional<TTextWord> WordBefore(std::string_view Text, const TTextWord &Word)
{
    return WordUpTo(Text, Word.Begin, false);
}

TTextWord WordAt(std::string_view Text, std::size_t Begin)
{
    std::size_t end = Begin;
    while (end < Text.size() && Letter(Text[end]))
        ++end;
    return {Begin, end};
}
