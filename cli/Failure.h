// A failure that ends a run of trie-words with its one-line message and exit status.
#pragma once

#include <cstring>
#include <string>

struct Failure {
    std::string Message;
    int Status = 1;
};

// The system's text for an errno value.
inline std::string Reason(int Error)
{
    return std::strerror(Error);
}
