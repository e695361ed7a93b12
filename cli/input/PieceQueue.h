// The pieces between the thread that reads the input and the workers, and the words the workers
// hand each other. Each piece goes to one worker, which routes its words: a text for every worker
// of the words it owns, delivered to that worker to count. A fixed number of buffers goes round
// and routed words in flight have a fixed room, so that reading never runs far ahead of counting,
// and a worker that falls behind holds up the others only once the room is full; the texts'
// buffers go round too.
#pragma once

#include "cli/input/InputPieces.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PieceQueue final : public PieceSink {
public:
    // Room: bytes of routed words that may wait to be counted. WorkersRead: the workers read the
    // pieces themselves and each routes its own (see Reserve); the queue holds their words only,
    // and is closed once every worker has stopped reading (DoneReading).
    PieceQueue(std::size_t Buffers, std::size_t Room, unsigned Workers, bool WorkersRead = false);
    // The workers that could start, fewer than planned when no more could; before the first piece
    // is read.
    void SetWorkers(unsigned Started);
    // The workers that run, once they are all started.
    unsigned WorkerCount();

    // For the reader; both rethrow a worker's failure, which ends the reading. Buffer throws
    // std::logic_error when the reader holds every buffer: none could ever come back.
    std::string Buffer() override;
    void Take(std::string Piece) override;
    void Recycle(std::string Unused) noexcept override;
    // No more pieces will come.
    void Close() noexcept;

    // What a worker does next. Before it asks again, it counts Words, moving each into Spent once
    // counted, and routes Piece, if any.
    struct Work {
        std::deque<std::string> Words; // routed to the worker, all that have come
        std::string Piece;
        bool Routes = false;
        bool Ends = false; // no more can come: every piece has been routed; or the queue has failed
        // The words counted since the last look: their room is then free, their buffers used again.
        std::vector<std::string> Spent;
    };
    // Waits for work for Worker: words routed to it first, then a piece to route.
    void Next(unsigned Worker, Work &Into);
    // Room for Bytes more routed words: true once taken, or false when there is none yet. Either
    // way Into.Words then holds the words come for Worker, to count before it asks again: while it
    // waits for room, its own words make room for others. Room is always given while none is
    // taken, however much is asked. Own, when the workers read: the texts of a piece the worker
    // read itself, delivered as Deliver delivers them once the room is taken.
    bool Reserve(unsigned Worker, std::size_t Bytes, Work &Into, std::vector<std::string> *Own = nullptr);
    // Delivers Words[W] to worker W (none if empty), within the room taken for them, and leaves a
    // spent buffer, or none, in its place; Piece, the buffer they were routed from, goes back to
    // the reader.
    void Deliver(std::vector<std::string> &Words, std::string Piece);
    // When the workers read: Worker reads no more.
    void DoneReading();

    // Stops the queue with a worker's error, the first one kept.
    void Fail(std::exception_ptr Error);
    // The first worker's error, if any.
    std::exception_ptr Error();

private:
    void ThrowIfFailed() const;
    void WakeEveryone() noexcept;
    // Workers to wake once the lock is let go, so that they do not wake only to wait for it.
    class Wakes;
    // Waits on Worker's own condition until Ready holds, once the workers to wake are woken.
    static constexpr char ForWork = 1;
    static constexpr char ForRoom = 2;
    template <typename Ready>
    void Wait(std::unique_lock<std::mutex> &Lock, unsigned Worker, char For, Wakes &Wakes, Ready ready);
    // Frees the room of the words counted, and keeps their buffers.
    void Release(Work &Work, Wakes &Wakes);
    // Adds the words come for Worker to those it is to count.
    void Gather(unsigned Worker, Work &Work);
    // Moves Words to the inboxes of their workers.
    void Send(std::vector<std::string> &Words, Wakes &Wakes);
    bool Ended() const { return Closed && Pieces.empty() && Routing == 0; }

    const std::size_t Buffers;
    const std::size_t Room;
    const unsigned Planned;
    const bool WorkersRead;
    unsigned Workers;
    bool WorkersSet = false;
    unsigned Reading;          // workers that read the pieces and have not stopped, when they read
    std::mutex Guard;
    std::condition_variable AllStarted;
    std::condition_variable ReaderWaits;
    std::unique_ptr<std::condition_variable[]> WorkerWaits;
    std::vector<char> Waiting; // what the worker waits for on its condition, if it waits
    std::deque<std::string> Pieces; // read, not yet routed
    std::vector<std::string> FreeBuffers;
    std::size_t MadeBuffers = 0;
    std::vector<std::deque<std::string>> Inboxes; // routed words, by worker
    std::vector<std::string> SpentTexts; // buffers of words counted, for words to come
    std::size_t Taken = 0;  // room taken by words routed and not counted yet
    unsigned WaitingForRoom = 0;
    unsigned Routing = 0;   // pieces being routed
    bool Closed = false;
    std::exception_ptr Failed;
};
