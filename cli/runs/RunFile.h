// Sorted runs: a trie's words with their counts in a temporary file, so that its memory can go to
// the rest of the input. A word is stored as the length it shares with the word before it in its
// part, the rest of its letters and its count, all in 7-bit groups.
#pragma once

#include "cli/common/Partitions.h"
#include "cli/runs/TemporaryFile.h"
#include "cli/runs/WordSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A run on disk, in a temporary file.
struct SortedRun {
    TemporaryFile File;
    std::array<std::uint64_t, Partition::Count + 1> Starts{}; // where each part starts, then the end
    std::uint64_t Bytes() const { return Starts.back(); }
};

class RunWriter {
public:
    // Makes the file in TMPDIR, or /tmp; throws Failure if it cannot.
    RunWriter();
    // Words come in byte order, each once.
    void Add(const WordView &Word, std::int64_t Count);
    SortedRun Finish();

private:
    void Flush();

    SortedRun Written;
    std::string Buffer;
    std::string Previous;
    std::size_t Part = 0;
    std::uint64_t Position = 0; // bytes added, buffered or not
};

// The words of a stream in byte order, each once, written as a run.
SortedRun WriteRun(WordSource &Words);

// A run of one word counted once, written as its letters come: a word too long to be held.
class LongWordWriter {
public:
    // Makes the file in TMPDIR, or /tmp; throws Failure if it cannot.
    LongWordWriter();
    void Add(std::string_view More);
    // The word has at least two letters.
    SortedRun Finish();

private:
    SortedRun Written;
    std::string Head; // the first two letters, which give the word's part
    std::uint64_t Length = 0;
};

// The words of parts [FirstPart, EndPart) of a run.
class RunReader final : public WordSource {
public:
    RunReader(const SortedRun &From, std::size_t FirstPart, std::size_t EndPart, std::size_t BufferSize);
    bool Next() override;

private:
    TemporaryBytes Bytes;
};
