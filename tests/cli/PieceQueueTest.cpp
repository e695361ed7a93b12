#include "cli/input/PieceQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(PieceQueueTest, AReaderHoldingEveryBufferFailsInsteadOfWaitingForever)
{
    PieceQueue queue(2);
    std::string first = queue.Buffer();
    std::string second = queue.Buffer();
    // No piece waits and no worker counts one: no buffer can come back.
    EXPECT_THROW(queue.Buffer(), std::logic_error);

    queue.Take(std::move(first));
    std::optional<std::string> piece = queue.Pop();
    ASSERT_TRUE(piece);
    queue.Counted(std::move(*piece));
    EXPECT_NO_THROW(first = queue.Buffer()); // the counted buffer came back
    queue.Recycle(std::move(second));
    EXPECT_NO_THROW(second = queue.Buffer()); // and so did the one the reader did not need
    EXPECT_THROW(queue.Buffer(), std::logic_error);
}

} // namespace
