// Threads started as far as the system lets: under a limit on threads or on address space, those
// that did start share the work, so that fewer of them only make it slower.
#pragma once

#include <system_error>
#include <thread>
#include <vector>

namespace Sys {

// Starts Count threads, each running a copy of Run with its number from 0, into Threads, and
// stops at the first one the system refuses; that refusal, a std::system_error, is thrown only
// when none started.
template <class Body> void StartThreads(std::vector<std::jthread> &Threads, unsigned Count, const Body &Run)
{
    const std::size_t before = Threads.size();
    for (unsigned i = 0; i < Count; ++i) {
        try {
            Threads.emplace_back(Run, i);
        } catch (const std::system_error &) {
            if (Threads.size() == before)
                throw;
            return;
        }
    }
}

} // namespace Sys
