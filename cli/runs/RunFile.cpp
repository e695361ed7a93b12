/*
 * Writes words in byte order to a temporary file and reads them back by part. RunWriter encodes
 * each word against the one before it and notes in Starts where parts begin; LongWordWriter
 * produces the same format for a single word whose length is known only at the end. RunReader
 * decodes either, from the start of any part.
 */
#include "cli/runs/RunFile.h"

#include "coding/Varint.h"

#include <algorithm>

namespace {

constexpr std::size_t WriteBufferSize = 1 << 20;

} // namespace

RunWriter::RunWriter()
{
    Buffer.reserve(WriteBufferSize + 64);
}

void RunWriter::Add(const WordView &Word, std::int64_t Count)
{
    const std::size_t part = Partition::Of(Word.Held);
    if (part != Part) {
        // Parts passed over are empty and start where the new one does: going from part 2 to part
        // 5 sets Starts[3] to Starts[5]. This needs parts that never go down.
        std::fill(Written.Starts.begin() + static_cast<std::ptrdiff_t>(Part) + 1,
                  Written.Starts.begin() + static_cast<std::ptrdiff_t>(part) + 1, Position + Buffer.size());
        Part = part;
        Previous.clear(); // a part reads on its own
    }
    AppendWord(Buffer, Previous, Word);
    if (!Word.Whole()) {
        // The rest is copied straight to the file, so the buffered bytes before it must go out
        // first.
        Flush();
        Written.File.Write(Word.Rest);
        Position += Word.Rest.Size;
    }
    Varint::Append(Buffer, static_cast<std::uint64_t>(Count));
    if (Buffer.size() >= WriteBufferSize)
        Flush();
}

void RunWriter::Flush()
{
    Written.File.Write(Buffer);
    Position += Buffer.size();
    Buffer.clear();
}

SortedRun RunWriter::Finish()
{
    Flush();
    // Parts after the last word are empty, and the last entry becomes the run's size.
    std::fill(Written.Starts.begin() + static_cast<std::ptrdiff_t>(Part) + 1, Written.Starts.end(), Position);
    return std::move(Written);
}

SortedRun WriteRun(WordSource &Words)
{
    RunWriter writer;
    while (Words.Next())
        writer.Add(Words.Word(), Words.Count());
    return writer.Finish();
}

LongWordWriter::LongWordWriter()
{
    // Shares nothing with a word before it; its length is written when it is known.
    std::string head(1, '\0');
    Varint::AppendWide(head, 0);
    Written.File.Write(head);
}

void LongWordWriter::Add(std::string_view More)
{
    if (Head.size() < 2)
        Head.append(More.substr(0, 2 - Head.size()));
    Written.File.Write(More);
    Length += More.size();
}

SortedRun LongWordWriter::Finish()
{
    Written.File.Write(std::string(1, '\1')); // counted once
    std::string length;
    Varint::AppendWide(length, Length);
    // Offset 1 is just past the shared length; the fixed width fills exactly the room the
    // constructor left.
    Written.File.Write(length, 1);
    const std::size_t part = Partition::Of(Head);
    const std::uint64_t bytes = 1 + Varint::MaxBytes + Length + 1;
    std::fill(Written.Starts.begin() + static_cast<std::ptrdiff_t>(part) + 1, Written.Starts.end(), bytes);
    return std::move(Written);
}

RunReader::RunReader(const SortedRun &From, std::size_t FirstPart, std::size_t EndPart, std::size_t BufferSize)
    : Bytes(From.File.Fd(), From.Starts[FirstPart], From.Starts[EndPart], BufferSize)
{
}

bool RunReader::Next()
{
    if (Bytes.AtEnd())
        return false;
    // Current still holds the previous word, whose first letters the next one may reuse.
    Bytes.NextWord(Current, Rest);
    Counted = static_cast<std::int64_t>(Bytes.Number());
    return true;
}
