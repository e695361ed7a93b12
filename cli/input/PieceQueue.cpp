#include "cli/input/PieceQueue.h"

#include <stdexcept>

PieceQueue::PieceQueue(std::size_t Buffers, std::size_t Room, unsigned Workers, bool WorkersRead)
    : Buffers(Buffers), Room(Room), Planned(Workers), WorkersRead(WorkersRead), Workers(Workers),
      Reading(WorkersRead ? Workers : 0),
      WorkerWaits(std::make_unique<std::condition_variable[]>(Workers)), Waiting(Workers, 0), Inboxes(Workers)
{
    // Giving a buffer back then never allocates, and so cannot fail.
    FreeBuffers.reserve(Buffers);
}

std::string PieceQueue::Buffer()
{
    std::unique_lock lock(Guard);
    // A buffer is free, with a piece or a worker routing one, or with the reader: once none of
    // them is left, only the reader could give one back.
    const auto readerHoldsAll = [this] {
        return MadeBuffers == Buffers && FreeBuffers.empty() && Pieces.empty() && Routing == 0;
    };
    ReaderWaits.wait(lock, [&] { return Failed || !FreeBuffers.empty() || MadeBuffers < Buffers || readerHoldsAll(); });
    ThrowIfFailed();
    if (readerHoldsAll())
        throw std::logic_error("the reader of the input holds every buffer");
    if (FreeBuffers.empty()) {
        ++MadeBuffers;
        return {};
    }
    std::string buffer = std::move(FreeBuffers.back());
    FreeBuffers.pop_back();
    return buffer;
}

// Workers to wake once the lock is let go, so that they do not wake only to wait for it: made
// before the lock is taken, it goes after the lock is given back.
class PieceQueue::Wakes {
public:
    explicit Wakes(PieceQueue &Queue) : Queue(Queue) {}
    ~Wakes() { Now(); }
    Wakes(const Wakes &) = delete;
    Wakes &operator=(const Wakes &) = delete;

    // Under the lock.
    void Worker(unsigned Worker)
    {
        if (Queue.Waiting[Worker]) {
            Queue.Waiting[Worker] = 0; // woken once is enough
            Woken.push_back(Worker);
        }
    }
    void AllWorkers()
    {
        for (unsigned worker = 0; worker < Queue.Workers; ++worker)
            Worker(worker);
    }
    void TheReader() { Reader = true; }
    // Before the waker itself waits: they would wait for it otherwise.
    void Now()
    {
        for (const unsigned worker : Woken)
            Queue.WorkerWaits[worker].notify_one();
        Woken.clear();
        if (Reader)
            Queue.ReaderWaits.notify_one();
        Reader = false;
    }

private:
    PieceQueue &Queue;
    std::vector<unsigned> Woken;
    bool Reader = false;
};

void PieceQueue::SetWorkers(unsigned Started)
{
    {
        Wakes wakes(*this);
        const std::lock_guard lock(Guard);
        if (WorkersRead) {
            Reading -= Workers - Started; // those that did not start read nothing
            if (Reading == 0) {
                Closed = true;
                wakes.AllWorkers();
            }
        }
        Workers = Started;
        WorkersSet = true;
    }
    AllStarted.notify_all();
}

unsigned PieceQueue::WorkerCount()
{
    std::unique_lock lock(Guard);
    // The words are shared out among the workers that run: none may be routed to one that never
    // started.
    AllStarted.wait(lock, [this] { return WorkersSet || Failed; });
    return Workers;
}

void PieceQueue::Take(std::string Piece)
{
    Wakes wakes(*this);
    const std::lock_guard lock(Guard);
    ThrowIfFailed();
    Pieces.push_back(std::move(Piece));
    // One worker is enough to route it; one busy now comes back to it. One waiting for room
    // would not take it.
    for (unsigned worker = 0; worker < Workers; ++worker)
        if (Waiting[worker] == ForWork) {
            wakes.Worker(worker);
            break;
        }
}

void PieceQueue::Recycle(std::string Unused) noexcept
{
    {
        const std::lock_guard lock(Guard);
        FreeBuffers.push_back(std::move(Unused));
    }
    ReaderWaits.notify_one();
}

void PieceQueue::Close() noexcept
{
    {
        const std::lock_guard lock(Guard);
        Closed = true;
    }
    WakeEveryone();
}

void PieceQueue::Release(Work &Work, Wakes &Wakes)
{
    if (!Work.Spent.empty() && WaitingForRoom != 0)
        Wakes.AllWorkers();
    for (std::string &text : Work.Spent) {
        Taken -= text.size();
        if (SpentTexts.size() < static_cast<std::size_t>(Workers) * Workers)
            SpentTexts.push_back(std::move(text));
    }
    Work.Spent.clear();
}

void PieceQueue::Gather(unsigned Worker, Work &Work)
{
    std::deque<std::string> &inbox = Inboxes[Worker];
    if (Work.Words.empty()) {
        Work.Words.swap(inbox);
    } else {
        for (std::string &words : inbox)
            Work.Words.push_back(std::move(words));
        inbox.clear();
    }
}

void PieceQueue::Next(unsigned Worker, Work &Into)
{
    Wakes wakes(*this);
    std::unique_lock lock(Guard);
    Release(Into, wakes);
    Into.Routes = false;
    Wait(lock, Worker, ForWork, wakes, [&] { return Failed || !Inboxes[Worker].empty() || !Pieces.empty() || Ended(); });
    Gather(Worker, Into);
    if (!Failed && !Pieces.empty()) {
        Into.Piece = std::move(Pieces.front());
        Pieces.pop_front();
        ++Routing;
        Into.Routes = true;
    }
    Into.Ends = Failed || (Into.Words.empty() && !Into.Routes);
}

bool PieceQueue::Reserve(unsigned Worker, std::size_t Bytes, Work &Into, std::vector<std::string> *Own)
{
    Wakes wakes(*this);
    std::unique_lock lock(Guard);
    Release(Into, wakes);
    Gather(Worker, Into);
    const auto fits = [&] { return Taken == 0 || Taken + Bytes <= Room; };
    // Words in flight wait in the workers' inboxes: while this one waits, its own are counted, so
    // that some worker always has words to count and room comes back.
    if (Into.Words.empty()) {
        ++WaitingForRoom;
        Wait(lock, Worker, ForRoom, wakes, [&] { return Failed || fits() || !Inboxes[Worker].empty(); });
        --WaitingForRoom;
        Gather(Worker, Into);
    }
    ThrowIfFailed();
    if (!fits())
        return false;
    Taken += Bytes;
    if (Own)
        Send(*Own, wakes);
    return true;
}

void PieceQueue::Send(std::vector<std::string> &Words, Wakes &Wakes)
{
    for (unsigned worker = 0; worker < Words.size(); ++worker)
        if (!Words[worker].empty()) {
            Inboxes[worker].push_back(std::move(Words[worker]));
            if (SpentTexts.empty()) {
                Words[worker] = std::string();
            } else {
                Words[worker] = std::move(SpentTexts.back());
                SpentTexts.pop_back();
            }
            Wakes.Worker(worker);
        }
    if (Ended())
        Wakes.AllWorkers(); // the last words have gone out: the workers may end
}

void PieceQueue::Deliver(std::vector<std::string> &Words, std::string Piece)
{
    Wakes wakes(*this);
    const std::lock_guard lock(Guard);
    --Routing;
    FreeBuffers.push_back(std::move(Piece));
    wakes.TheReader();
    Send(Words, wakes);
}

void PieceQueue::DoneReading()
{
    Wakes wakes(*this);
    const std::lock_guard lock(Guard);
    if (--Reading == 0) {
        Closed = true;
        wakes.AllWorkers();
    }
}

void PieceQueue::Fail(std::exception_ptr Error)
{
    {
        const std::lock_guard lock(Guard);
        if (!Failed)
            Failed = Error;
    }
    WakeEveryone();
}

void PieceQueue::WakeEveryone() noexcept
{
    AllStarted.notify_all();
    ReaderWaits.notify_all();
    for (unsigned worker = 0; worker < Planned; ++worker)
        WorkerWaits[worker].notify_all();
}

std::exception_ptr PieceQueue::Error()
{
    const std::lock_guard lock(Guard);
    return Failed;
}

void PieceQueue::ThrowIfFailed() const
{
    if (Failed)
        std::rethrow_exception(Failed);
}

template <typename Ready>
void PieceQueue::Wait(std::unique_lock<std::mutex> &Lock, unsigned Worker, char For, Wakes &Wakes, Ready ready)
{
    while (!ready()) {
        Wakes.Now();
        Waiting[Worker] = For;
        WorkerWaits[Worker].wait(Lock);
        Waiting[Worker] = 0;
    }
}
