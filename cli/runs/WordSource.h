// A stream of distinct words in byte order, each with its count, read one at a time.
#pragma once

#include "cli/runs/WordView.h"

#include <cstdint>
#include <string>

class WordSource {
public:
    virtual ~WordSource() = default;
    // Moves to the next word; false once there is none.
    virtual bool Next() = 0;
    // Good until the next Next; what it holds past its letters in memory, until the source goes.
    WordView Word() const { return {Current, Rest}; }
    std::int64_t Count() const { return Counted; }

protected:
    void Take(const WordView &Word)
    {
        Current.assign(Word.Held);
        Rest = Word.Rest;
    }

    std::string Current; // the word, or its first letters when Rest holds the others
    WordRest Rest;
    std::int64_t Counted = 0;
};
