// The failure that ends a run of trie-words with its one-line message and exit status.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string &Message, int Status = 1) : std::runtime_error(Message), Status(Status) {}
    int Status;
};

// The system's text for an errno value.
inline std::string Reason(int Error)
{
    return std::strerror(Error);
}
