/*
 * Packs counted words into a temporary file through a buffer and reads them back in the same
 * order, each word resting on the one before it.
 */
#include "cli/bycount/CountRun.h"

#include "coding/Varint.h"

CountRunWriter::CountRunWriter(std::size_t BufferSize) : BufferSize(BufferSize)
{
    Buffer.reserve(BufferSize + 3 * Varint::MaxBytes);
}

void CountRunWriter::Add(const WordView &Word, std::int64_t Count)
{
    Varint::Append(Buffer, static_cast<std::uint64_t>(Count));
    AppendWord(Buffer, Previous, Word);
    if (!Word.Whole()) {
        // The buffer goes out first, so that the rest lands right behind what AppendWord stored of
        // this word.
        Flush();
        Written.File.Write(Word.Rest);
        Written.Bytes += Word.Rest.Size;
    }
    if (Buffer.size() >= BufferSize)
        Flush();
}

void CountRunWriter::Flush()
{
    Written.File.Write(Buffer);
    Written.Bytes += Buffer.size();
    Buffer.clear();
}

CountRun CountRunWriter::Finish()
{
    Flush();
    // Moves the file out, so no Add may follow.
    return std::move(Written);
}

bool CountRunReader::Next()
{
    if (Bytes.AtEnd())
        return false;
    Counted = static_cast<std::int64_t>(Bytes.Number());
    Bytes.NextWord(Current, Rest);
    return true;
}
