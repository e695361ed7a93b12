// A stream of distinct words in byte order, each with its count, read one at a time.
#pragma once

#include <cstdint>
#include <string>

class WordSource {
public:
    virtual ~WordSource() = default;
    // Moves to the next word; false once there is none.
    virtual bool Next() = 0;
    const std::string &Word() const { return Current; }
    std::int64_t Count() const { return Counted; }

protected:
    std::string Current;
    std::int64_t Counted = 0;
};
