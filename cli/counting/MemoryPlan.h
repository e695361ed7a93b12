// How trie-words shares the memory it is given among its workers' tries and its buffers.
#pragma once

#include <cstddef>

struct MemoryPlan {
    unsigned Jobs;            // workers: fewer than asked when the memory cannot hold their buffers
    std::size_t TrieBudget;   // storage each worker's trie may hold before it goes to a run
    std::size_t PieceSize;    // bytes of input read at once
    std::size_t LongWord;     // letters from which on a word goes to a run of its own, past the tries
    std::size_t Buffers;      // input buffers going round between the reader and the workers
    std::size_t RouteRoom;    // bytes of words routed among the workers that may wait to be counted
    std::size_t Frequent;     // entries of each worker's table of frequent words, 0 for none
    bool CommonWords;         // several workers count the common words where they meet them
    std::size_t FanIn;        // runs merged at once
    std::size_t ReadBuffer;   // buffer of each run being read
    std::size_t OutputBudget; // text that may wait to be printed
};

// Memory is what the whole process may hold; below what one worker needs for its buffers, that
// one worker's buffers are held all the same.
MemoryPlan PlanMemory(std::size_t Memory, unsigned Jobs);
