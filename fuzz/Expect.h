// The one way a fuzz target reports a fault: a message, then abort, which both libFuzzer and the
// seed replay take as a failed input.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void Expect(bool Holds, const char *What)
{
    if (Holds)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", What);
    std::abort();
}
