#include "cli/input/PieceQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(PieceQueueTest, AReaderHoldingEveryBufferFailsInsteadOfWaitingForever)
{
    PieceQueue queue(2, 1);
    std::string first = queue.Buffer();
    std::string second = queue.Buffer();
    // No piece waits and no worker counts one: no buffer can come back.
    EXPECT_THROW(queue.Buffer(), std::logic_error);

    queue.Take(std::move(first));
    ASSERT_TRUE(queue.Piece(0));
    queue.Counted(0);
    EXPECT_NO_THROW(first = queue.Buffer()); // the counted buffer came back
    queue.Recycle(std::move(second));
    EXPECT_NO_THROW(second = queue.Buffer()); // and so did the one the reader did not need
    EXPECT_THROW(queue.Buffer(), std::logic_error);
}

TEST(PieceQueueTest, EveryWorkerReadsEveryPieceAndTheLastOneGivesTheBufferBack)
{
    PieceQueue queue(1, 2);
    queue.Take("first piece");
    queue.Close();
    for (int worker = 0; worker < 2; ++worker) {
        const std::string *piece = queue.Piece(0);
        ASSERT_TRUE(piece);
        EXPECT_EQ(*piece, "first piece");
        EXPECT_FALSE(queue.Piece(1)); // closed: no more will come
    }
    queue.Counted(0);
    queue.Counted(0);
    EXPECT_EQ(queue.Buffer(), "first piece"); // the buffer itself, to be filled again
}

} // namespace
