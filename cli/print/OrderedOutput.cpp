#include "cli/print/OrderedOutput.h"

#include "cli/common/Partitions.h"

#include <algorithm>
#include <cstring>

namespace {

// Thrown to a maker when the writing has stopped; never reaches the user.
struct WritingStopped {};

} // namespace

OrderedOutput::OrderedOutput(Output &Out, std::size_t Parts, std::size_t Budget, std::size_t GroupHead,
                             std::uint64_t Lines)
    : Writer(Out, GroupHead, Lines), Budget(Budget), Slots(Parts)
{
}

void OrderedOutput::Put(std::size_t Part, std::string Text)
{
    std::unique_lock lock(Guard);
    // The part being written waits too, while text of its own is there to be written and so to
    // free the budget; with none there, it must go on, or the writer would wait for it forever.
    Changed.wait(lock, [&] {
        return Stopped || Waiting < Budget || (Part == Writing && Slots[Part].Texts.empty());
    });
    if (Stopped)
        throw WritingStopped{};
    Waiting += Text.size();
    Slots[Part].Texts.push_back(std::move(Text));
    lock.unlock();
    Changed.notify_all();
}

void OrderedOutput::Done(std::size_t Part)
{
    {
        const std::lock_guard lock(Guard);
        Slots[Part].Done = true;
    }
    Changed.notify_all();
}

void OrderedOutput::Fail(std::exception_ptr Error)
{
    {
        const std::lock_guard lock(Guard);
        try {
            std::rethrow_exception(Error);
        } catch (const WritingStopped &) {
            return; // the writer's own error goes on
        } catch (...) {
        }
        if (!Failed)
            Failed = Error;
        Stopped = true;
    }
    Changed.notify_all();
}

class OrderedOutput::StopOnExit {
public:
    explicit StopOnExit(OrderedOutput &Owner) : Owner(Owner) {}
    ~StopOnExit()
    {
        {
            const std::lock_guard lock(Owner.Guard);
            Owner.Stopped = true;
        }
        Owner.Changed.notify_all();
    }
    StopOnExit(const StopOnExit &) = delete;
    StopOnExit &operator=(const StopOnExit &) = delete;

private:
    OrderedOutput &Owner;
};

void OrderedOutput::WriteAll()
{
    const StopOnExit stop(*this);
    for (std::size_t part = 0; part < Slots.size() && !Writer.Full(); ++part)
        WritePart(part);
}

void OrderedOutput::WritePart(std::size_t Part)
{
    Slot &slot = Slots[Part];
    for (;;) {
        std::string text;
        {
            std::unique_lock lock(Guard);
            Changed.wait(lock, [&] { return Failed || slot.Done || !slot.Texts.empty(); });
            if (Failed)
                std::rethrow_exception(Failed);
            if (slot.Texts.empty()) {
                Writing = Part + 1;
                lock.unlock();
                Changed.notify_all();
                return;
            }
            text = std::move(slot.Texts.front());
            slot.Texts.pop_front();
            Waiting -= text.size();
        }
        Changed.notify_all();
        Writer.Write(Part, text);
        if (Writer.Full())
            return;
    }
}

void PartWriter::Write(std::size_t Part, std::string_view Text)
{
    if (Part != LastPart) {
        LastPart = Part;
        const std::size_t group = Partition::GroupOf(Part);
        if (group == LastGroup)
            Text.remove_prefix(std::min(GroupHead, Text.size()));
        LastGroup = group;
    }
    if (LinesLeft != Options::AllLines) {
        // Up to the end of the last line left, or the whole text if it ends before: inside a line,
        // perhaps, which goes on in the next text.
        std::size_t end = 0;
        while (LinesLeft != 0 && end != Text.size()) {
            const auto *lineEnd = static_cast<const char *>(std::memchr(Text.data() + end, '\n', Text.size() - end));
            if (!lineEnd) {
                end = Text.size();
                break;
            }
            end = static_cast<std::size_t>(lineEnd - Text.data()) + 1;
            --LinesLeft;
        }
        Text = Text.substr(0, end);
    }
    Out.Write(Text);
}
