// trie-words: prints the words of text files in alphabetical order, each with its count, or the
// sum of such lists.
#include "cli/StandardStreams.h"
#include "cli/WordCount.h"
#include "cli/common/Failure.h"
#include "cli/common/Options.h"
#include "cli/merge/ListMerge.h"
#include "cli/print/Output.h"
#include "cli/progress/ProgressLine.h"
#include "system/FileIo.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <new>
#include <optional>
#include <unistd.h>

namespace {

int Report(const std::string &Message, int Status)
{
    std::fprintf(stderr, "trie-words: %s\n", Message.c_str());
    return Status;
}

// Reports the exception being handled in one line; returns the exit status.
int ReportFailure()
{
    try {
        throw;
    } catch (const Failure &failure) {
        return Report(failure.what(), failure.Status);
    } catch (const Sys::WriteError &error) {
        return Report("Cannot write standard output. " + Reason(error.code().value()) + ".", 1);
    } catch (const std::bad_alloc &) {
        return Report("Out of memory.", 1);
    } catch (const std::exception &error) {
        return Report(std::string("Stopped by an internal error: ") + error.what() + ".", 1);
    } catch (...) {
        return Report("Stopped by an internal error.", 1);
    }
}

int Execute(int argc, char **argv)
{
    Output out(STDOUT_FILENO);
    try {
        if (HoldStandardStreams())
            throw Sys::WriteError(EBADF, std::generic_category()); // said before a word is read
        Options options = ParseArguments(argc, argv);
        if (options.Action != Options::Count) {
            out.Write(options.Action == Options::Help ? Usage : "trie-words " TRIE_VERSION "\n");
            out.Flush();
            return 0;
        }
        ProgressLine progress(options); // erased before any message, and before the exit
        options.BytesRead = progress.BytesRead();
        std::optional<WordCount> count;
        if (!options.Merge)
            count.emplace(options);
        // However the count ends, its tries are left to the system: taking millions of nodes apart
        // one by one would only delay the exit, and after running out of memory it might fail.
        try {
            if (count) {
                count->Read();
                progress.Writing();
                count->Print(out);
            } else {
                MergeLists(options, out);
            }
            out.Flush();
        } catch (...) {
            progress.Erase();
            std::exit(ReportFailure());
        }
        progress.Erase();
        std::exit(0);
    } catch (...) {
        return ReportFailure();
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGPIPE, SIG_IGN); // a closed pipe is reported as an error, not a silent death
    // Blocks of a mebibyte and more come from the system and go back to it when a trie is cleared
    // after its run is written; left to itself, the allocator would keep them, and the tries that
    // follow would grow past the memory they are given.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // An arena for each worker would keep each one's freed memory apart: far more than the workers
    // hold when many count a small vocabulary. They allocate seldom, so that two arenas are enough.
    mallopt(M_ARENA_MAX, 2);
    return Execute(argc, argv);
}
