// The threads of trie-words: as many as asked where the system lets (Sys::StartThreads), and a
// Failure with the system's reason when it lets none start.
#pragma once

#include "cli/common/Failure.h"
#include "system/Threads.h"

#include <system_error>
#include <thread>
#include <vector>

template <class Body> void StartWorkers(std::vector<std::jthread> &Threads, unsigned Count, const Body &Run)
{
    try {
        Sys::StartThreads(Threads, Count, Run);
    } catch (const std::system_error &error) {
        throw Failure("Cannot start a worker. " + Reason(error.code().value()) + ".");
    }
}
