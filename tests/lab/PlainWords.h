// The words of a text counted the plain way, with a map, for the lab's answers to be checked against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct TPlainWords {
    std::map<std::string, std::int64_t> Counts; // non-empty words
    std::int64_t EmptyWord = 0;                  // lines that end in a separator
    bool AnyLine = false;

    explicit TPlainWords(std::string_view Text)
    {
        std::size_t start = 0;
        while (start < Text.size()) {
            std::size_t end = Text.find_first_of("\r\n", start);
            if (end == std::string_view::npos)
                end = Text.size();
            AddLine(Text.substr(start, end - start));
            start = end + (Text.substr(end, 2) == "\r\n" ? 2 : 1);
        }
    }

    void AddLine(std::string_view Line)
    {
        AnyLine = true;
        std::string word;
        for (const char c : Line) {
            if (c >= 'a' && c <= 'z') {
                word.push_back(c);
            } else if (!word.empty()) {
                ++Counts[word];
                word.clear();
            }
        }
        if (!word.empty())
            ++Counts[word];
        else if (!Line.empty())
            ++EmptyWord;
    }

    // Every prefix of every word, the empty one included: the nodes of the trie.
    std::set<std::string> Prefixes() const
    {
        std::set<std::string> prefixes{""};
        for (const auto &[word, count] : Counts)
            for (std::size_t length = 1; length <= word.size(); ++length)
                prefixes.insert(word.substr(0, length));
        return prefixes;
    }
};
