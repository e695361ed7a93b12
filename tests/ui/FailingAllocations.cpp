/*
 * Replaces the program's global allocation and deallocation operators with ones built on malloc
 * and free, so that a test can make one chosen allocation throw. FailAfter sets a countdown, and
 * each throwing operator new hands its return address to Allocate, which counts the call only if
 * the address lies in the program file's own code. The nothrow forms stay out of the countdown.
 */
#include "tests/ui/FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The bounds of the program file's own code, from the linker.
extern "C" const char __executable_start;
extern "C" const char etext;

namespace {

std::atomic<std::size_t> Left{0}; // allocations until the failing one; 0: none fails
std::atomic<bool> FailedOnce{false};

bool OwnCode(const void *caller)
{
    const auto *at = static_cast<const char *>(caller);
    return at >= &__executable_start && at < &etext;
}

void *Allocate(std::size_t size, const void *caller)
{
    // A call from outside stops at the first test and uses up no count. With Left at 2, the first
    // own call leaves 1 and gets memory, the second reaches 0 and throws.
    if (OwnCode(caller) && Left.load() > 0 && --Left == 0) {
        FailedOnce = true;
        throw std::bad_alloc();
    }
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void *AllocateOrNull(std::size_t size) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

namespace FailingAllocations {

void FailAfter(std::size_t Count)
{
    FailedOnce = false;
    Left = Count;
}

void Stop()
{
    Left = 0;
}

bool Failed()
{
    return FailedOnce;
}

} // namespace FailingAllocations

void *operator new(std::size_t size)
{
    return Allocate(size, __builtin_return_address(0));
}

void *operator new[](std::size_t size)
{
    return Allocate(size, __builtin_return_address(0));
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return AllocateOrNull(size);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return AllocateOrNull(size);
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}
