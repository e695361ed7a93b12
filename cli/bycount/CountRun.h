// Words with their counts in the order of the list by count, in a temporary file: what a sorter
// cannot hold. A word is stored as its count, the length it shares with the word before it, and the
// rest of its letters, all in 7-bit groups but the letters.
#pragma once

#include "cli/runs/TemporaryFile.h"
#include "cli/runs/WordSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct CountRun {
    TemporaryFile File;
    std::uint64_t Bytes = 0;
};

class CountRunWriter {
public:
    // Makes the file; throws Failure if it cannot.
    explicit CountRunWriter(std::size_t BufferSize);
    // Words come in the order of the list by count.
    void Add(const WordView &Word, std::int64_t Count);
    CountRun Finish();

private:
    void Flush();

    CountRun Written;
    const std::size_t BufferSize;
    std::string Buffer;
    std::string Previous;
};

class CountRunReader final : public WordSource {
public:
    CountRunReader(const CountRun &From, std::size_t BufferSize) : Bytes(From.File.Fd(), 0, From.Bytes, BufferSize) {}
    bool Next() override;

private:
    TemporaryBytes Bytes;
};
