// trie-words: prints the words of text files in alphabetical order, each with its count.
#include "DotGraph.h"
#include "MemoryOutline.h"
#include "Output.h"
#include "ULineFeed.h"
#include "UTrie.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *Usage =
    "Usage: trie-words [--tree | --dot] [FILE...]\n"
    "Prints the words (runs of 'a'..'z') of the FILEs, or of standard input when there is none or\n"
    "FILE is -, in alphabetical order as 'word-count' lines. All files together give one trie.\n"
    "\n"
    "  --tree     print the trie as an outline instead, two spaces of indent per level\n"
    "  --dot      print the trie as a Graphviz graph instead: word ends are double circles with\n"
    "             their counts. Past 2000 nodes it warns that the picture will be unreadable.\n"
    "             For a picture: trie-words --dot text.txt | dot -Tsvg > trie.svg\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

struct Options {
    enum { Count, Help, Version } Action = Count;
    bool Tree = false;
    bool Dot = false; // wins over Tree
    std::vector<std::string> Files;
};

// A failure that ends the run with its message and exit status.
struct Failure {
    std::string Message;
    int Status;
};

std::string Reason(int error)
{
    return std::strerror(error);
}

void ReadStream(int fd, const std::string &name, TLineFeed &feed)
{
    static constexpr std::size_t BlockSize = 1 << 20;
    std::vector<char> block(BlockSize);
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            throw Failure{"Cannot read " + name + ". " + Reason(error) + ".", 1};
        }
        if (got == 0)
            break;
        feed.FeedText(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
    feed.EndLine(); // the end of a file ends its last line
}

void ReadFile(const std::string &path, TLineFeed &feed)
{
    if (path == "-") {
        ReadStream(STDIN_FILENO, "standard input", feed);
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw Failure{"Cannot open file \"" + path + "\". " + Reason(error) + ".", 1};
    }
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    ReadStream(fd, "file \"" + path + "\"", feed);
}

Options ParseArguments(int argc, char **argv)
{
    Options options;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-') {
            options.Files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--tree") {
            options.Tree = true;
        } else if (arg == "--dot") {
            options.Dot = true;
        } else if (arg == "--help") {
            options.Action = Options::Help;
        } else if (arg == "--version") {
            options.Action = Options::Version;
        } else {
            throw Failure{"unknown option '" + arg + "'. Try 'trie-words --help'.", 2};
        }
    }
    if (options.Files.empty())
        options.Files.push_back("-");
    return options;
}

void WriteList(const TTrietree &trie, Output &out)
{
    std::string word;
    trie.ForEachWord(word, [&out](const std::string &w, std::int64_t count) {
        if (w.empty())
            return;
        out.Write(w);
        out.Write('-');
        out.Write(std::to_string(count));
        out.Write('\n');
    });
}

void WriteTree(const TTrietree &trie, Output &out)
{
    TMemoryOutline outline;
    trie.ShowInTreeView(outline);
    outline.ForEachItem([&out](std::size_t depth, std::string_view text) {
        for (std::size_t i = 0; i < depth; ++i)
            out.Write("  ");
        out.Write(text);
        out.Write('\n');
    });
}

int Run(int argc, char **argv)
{
    Output out(STDOUT_FILENO);
    try {
        const Options options = ParseArguments(argc, argv);
        if (options.Action != Options::Count) {
            out.Write(options.Action == Options::Help ? Usage : "trie-words " TRIE_VERSION "\n");
            out.Flush();
            return 0;
        }
        TTrietree trie;
        {
            TLineFeed feed(trie); // all counts are in the trie once the feed is gone
            for (const std::string &path : options.Files)
                ReadFile(path, feed);
        }
        if (options.Dot)
            WriteDotGraph(trie, out, stderr);
        else if (options.Tree)
            WriteTree(trie, out);
        else
            WriteList(trie, out);
        out.Flush();
        return 0;
    } catch (const Failure &failure) {
        std::fprintf(stderr, "trie-words: %s\n", failure.Message.c_str());
        return failure.Status;
    } catch (const std::system_error &error) {
        std::fprintf(stderr, "trie-words: Cannot write standard output. %s.\n", Reason(error.code().value()).c_str());
        return 1;
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "trie-words: Out of memory.\n");
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGPIPE, SIG_IGN); // a closed pipe is reported as an error, not a silent death
    return Run(argc, argv);
}
