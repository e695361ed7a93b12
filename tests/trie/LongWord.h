// A whole line can be a single word of millions of letters: no walk may recurse per letter.
#pragma once

#include "tests/support/MemoryOutline.h"
#include "trie/TrieStatistics.h"
#include "trie/UTrie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <pthread.h>
#include <string>

// Runs Work on a thread with a stack of 512 KiB: a walk that recursed once per letter would need
// tens of bytes of stack per letter, more than that for the words here, and crash.
inline void OnSmallStack(const std::function<void()> &Work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 512 * 1024), 0);
    pthread_t thread;
    auto run = [](void *work) -> void * {
        (*static_cast<const std::function<void()> *>(work))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()> *>(&Work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Builds, lists, walks, shows and frees a trie of one word of Length letters, added twice.
inline void CheckLongWord(std::size_t Length)
{
    auto trie = std::make_unique<TTrietree>();
    trie->AddLine(std::string(Length, 'q'));
    ASSERT_TRUE(trie->AddWord(std::string(Length, 'q')));
    TStrings list;
    trie->ListWords(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].size(), Length + 2);
    EXPECT_EQ(list[0].substr(Length), "-2");
    std::size_t words = 0;
    trie->ForEachWordFrom(*trie->Root(), {}, [&](const std::string &word, std::int64_t count) {
        EXPECT_EQ(word.size(), Length);
        EXPECT_EQ(count, 2);
        return ++words != 0;
    });
    EXPECT_EQ(words, 1u);
    const TTrieStatistics figures = Statistics(*trie);
    EXPECT_EQ(figures.Height, Length);
    EXPECT_EQ(figures.CompressedNodes, 2u);

    TMemoryOutline outline;
    trie->ShowInTreeView(outline);
    EXPECT_EQ(outline.ItemCount(), Length + 1);
    std::size_t deepest = 0;
    outline.ForEachItem([&deepest](std::size_t depth, std::string_view) { deepest = std::max(deepest, depth); });
    EXPECT_EQ(deepest, Length);
    trie.reset();
}
