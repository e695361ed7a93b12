#include "cli/input/PieceQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

std::vector<std::string> Texts(const std::deque<std::string> &Words)
{
    return {Words.begin(), Words.end()};
}

TEST(PieceQueueTest, AReaderHoldingEveryBufferFailsInsteadOfWaitingForever)
{
    PieceQueue queue(2, 100, 1);
    std::string first = queue.Buffer();
    std::string second = queue.Buffer();
    // No piece waits and no worker routes one: no buffer can come back.
    EXPECT_THROW(queue.Buffer(), std::logic_error);

    queue.Take(std::move(first));
    PieceQueue::Work work;
    queue.Next(0, work);
    ASSERT_TRUE(work.Routes);
    ASSERT_TRUE(queue.Reserve(0, 0, work));
    std::vector<std::string> none(1);
    queue.Deliver(none, std::move(work.Piece));
    EXPECT_NO_THROW(first = queue.Buffer()); // the routed piece's buffer came back
    queue.Recycle(std::move(second));
    EXPECT_NO_THROW(second = queue.Buffer()); // and so did the one the reader did not need
    EXPECT_THROW(queue.Buffer(), std::logic_error);
}

TEST(PieceQueueTest, EachPieceGoesToOneWorkerAndItsWordsToTheirOwners)
{
    PieceQueue queue(2, 100, 2);
    queue.Take("a b");
    queue.Take("c");
    queue.Close();
    PieceQueue::Work first, second;
    queue.Next(0, first);
    queue.Next(1, second);
    ASSERT_TRUE(first.Routes && second.Routes);
    EXPECT_EQ(first.Piece + second.Piece, "a bc");

    std::vector<std::string> words = {"a\n", "b\n"};
    ASSERT_TRUE(queue.Reserve(0, 4, first));
    queue.Deliver(words, std::move(first.Piece));
    words = {"", "c\n"};
    ASSERT_TRUE(queue.Reserve(1, 2, second));
    EXPECT_EQ(Texts(second.Words), std::vector<std::string>{"b\n"}); // to count once it has routed
    queue.Deliver(words, std::move(second.Piece));

    queue.Next(0, first);
    queue.Next(1, second);
    EXPECT_FALSE(first.Routes || first.Ends);
    EXPECT_EQ(Texts(first.Words), std::vector<std::string>{"a\n"});
    EXPECT_EQ(Texts(second.Words), (std::vector<std::string>{"b\n", "c\n"})); // none is lost
    first.Words.clear();
    second.Words.clear();
    queue.Next(0, first);
    queue.Next(1, second);
    EXPECT_TRUE(first.Ends && second.Ends);
}

TEST(PieceQueueTest, AWorkerWaitingForRoomCountsItsOwnWordsAndRoomComesBack)
{
    PieceQueue queue(2, 10, 2);
    queue.Take("piece");
    PieceQueue::Work work;
    queue.Next(0, work);
    // Room is given while none is taken, however much is asked.
    ASSERT_TRUE(queue.Reserve(0, 50, work));
    std::vector<std::string> words = {std::string(20, 'a'), std::string(30, 'b')};
    queue.Deliver(words, std::move(work.Piece));

    // No room: worker 0 is handed its own words to count instead.
    ASSERT_FALSE(queue.Reserve(0, 5, work));
    EXPECT_EQ(Texts(work.Words), std::vector<std::string>{std::string(20, 'a')});
    work.Spent.push_back(std::move(work.Words.front()));
    work.Words.clear();
    // Still no room until worker 1 has counted its words and waits for more: the wait ends then.
    std::jthread other([&queue] {
        PieceQueue::Work theirs;
        queue.Next(1, theirs);
        theirs.Spent.push_back(std::move(theirs.Words.front()));
        theirs.Words.clear();
        queue.Next(1, theirs); // waits until the queue is closed
    });
    EXPECT_TRUE(queue.Reserve(0, 5, work));
    queue.Close();
}

TEST(PieceQueueTest, TheBuffersOfTextsCountedCarryTheTextsRoutedNext)
{
    PieceQueue queue(2, 1000, 2);
    queue.Take("one");
    queue.Take("two");
    PieceQueue::Work first, second;
    queue.Next(0, first);
    ASSERT_TRUE(queue.Reserve(0, 100, first));
    std::vector<std::string> words = {"", std::string(100, 'a')};
    queue.Deliver(words, std::move(first.Piece));

    queue.Next(1, second);
    ASSERT_EQ(Texts(second.Words), std::vector<std::string>{std::string(100, 'a')});
    const char *const counted = second.Words.front().data();
    second.Spent.push_back(std::move(second.Words.front()));
    second.Words.clear();
    ASSERT_TRUE(second.Routes);
    ASSERT_TRUE(queue.Reserve(1, 1, second)); // gives the counted text back
    words = {"b", ""};
    queue.Deliver(words, std::move(second.Piece));
    EXPECT_EQ(words[0].data(), counted); // in place of the text delivered, for the next piece's words
    queue.Close();
}

TEST(PieceQueueTest, AFailureEndsEveryWaitWithTheFirstError)
{
    PieceQueue queue(1, 10, 2);
    PieceQueue::Work waiting;
    std::jthread worker([&] { queue.Next(1, waiting); });
    queue.Fail(std::make_exception_ptr(std::runtime_error("first")));
    queue.Fail(std::make_exception_ptr(std::runtime_error("second")));
    worker.join();
    EXPECT_TRUE(waiting.Ends);
    try {
        queue.Take("piece");
        FAIL() << "the reader goes on after a failure";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "first");
    }
}

} // namespace
