/*
 * Turns the command line into an Options value, or ends the run by throwing a Failure.
 * ParseArguments walks argv once and passes the text of each valued option to ParseJobs, ParseTop
 * or ParseMemory. Only then does it refuse options that contradict each other and fill in what was
 * not given, so the order of options on the line does not matter to those checks. Zero in Jobs or
 * Memory means "not given", which is why the parsers refuse a zero from the user.
 */
#include "cli/Options.h"

#include "cli/Failure.h"

#include <charconv>
#include <limits>
#include <sched.h>
#include <unistd.h>

// This text is kept in step with ParseArguments by hand: an option added, renamed or given another
// default there has to be changed here too. The defaults it names for --jobs and --memory come
// from CoresAvailable and HalfOfPhysicalMemory.
const char *const Usage =
    "Usage: trie-words [OPTION]... [FILE]...\n"
    "  or:  trie-words --merge [OPTION]... [LIST]...\n"
    "Print the words (runs of 'a'..'z') of the FILEs as 'word-count' lines, in alphabetical order\n"
    "or by count. All files together give one list. With no FILE, or when FILE is -, read\n"
    "standard input.\n"
    "\n"
    "      --merge        add up LISTs that trie-words printed ('word-count' lines in\n"
    "                     byte order) instead of counting texts, into the list that\n"
    "                     counting their texts together gives: for the lists of runs made\n"
    "                     apart, such as yesterday's list and today's files, or shards\n"
    "                     counted on different machines. -c, -n and -i apply to the sum.\n"
    "                     Any number of lists, within --memory; every line is checked,\n"
    "                     and a bad one ends the merge with status 2, naming its list and\n"
    "                     line\n"
    "  -j, --jobs=N       count with N workers, each building a trie of the words that\n"
    "                     begin with its own letters (default: the cores this process\n"
    "                     may run on)\n"
    "      --memory=SIZE  hold about SIZE bytes of memory at most: the tries, the workers'\n"
    "                     tables and buffers (about 5M each: fewer workers run when SIZE\n"
    "                     cannot hold them all, one at least), the input and the text\n"
    "                     waiting to be printed. Beyond that, words go to sorted\n"
    "                     temporary files in TMPDIR (or /tmp), merged at the end; a word\n"
    "                     too long for a trie goes to a file of its own as it is read, and\n"
    "                     is held whole only while it is printed, about four times over.\n"
    "                     SIZE is a number of bytes, or ends in K, M, G or T (powers of\n"
    "                     1024); default: half of the physical memory\n"
    "  -c, --by-count     order the lines by count, largest first; equal counts in byte\n"
    "                     order of the words. A list larger than memory is sorted in\n"
    "                     temporary files within --memory\n"
    "  -n, --top=N        print only the first N lines of the list (0: none), alphabetical\n"
    "                     or by count, holding about 2N lines at most: trie-words -c -n 10\n"
    "                     gives the ten most frequent words\n"
    "  -i, --ignore-case  count 'A'..'Z' as 'a'..'z'; every other byte still separates\n"
    "                     words (with --tree and --dot too)\n"
    "      --tree         print the trie as an outline instead, two spaces of indent per level;\n"
    "                     it shows every word, so it refuses -c and -n (and so does --dot)\n"
    "      --dot          print the trie as a Graphviz graph instead: one node per trie node,\n"
    "                     word ends as double circles with their counts. It counts with one\n"
    "                     worker and no memory cap, for one whole trie. Past 2000 nodes it\n"
    "                     warns that the picture will be unreadable. For a picture:\n"
    "                     trie-words --dot text.txt | dot -Tsvg > trie.svg\n"
    "      --progress     show how far the count has got on a line of standard error:\n"
    "                     the bytes read, of how many when the input is regular files,\n"
    "                     how fast and the time left, then that the words are being\n"
    "                     merged and written; redrawn four times a second, erased at\n"
    "                     the end, and drawn from the start, wherever standard error\n"
    "                     goes. Without this option it is drawn only on a terminal\n"
    "                     (not where the words are typed), once the count has lasted\n"
    "                     a second\n"
    "      --no-progress  never show the progress line\n"
    "      --help         display this help and exit\n"
    "      --version      output version information and exit\n"
    "\n"
    "The output does not depend on --jobs or --memory.\n"
    "\n"
    "Exit status: 0 if all went well, 2 for a bad command line or, with --merge, a bad list,\n"
    "1 for any other failure (a file that cannot be read, output or a temporary file that\n"
    "cannot be written, too little memory).\n";

namespace {

// Limits only the number a user asks for; the count from CoresAvailable is not held to it.
constexpr unsigned MaxJobs = 1024;

// Replaces Failure's default status of 1 with 2, the exit status Usage promises for a bad command
// line. Callers rely on it not returning: they go on to use the parsed value, or the next
// argument, without an else.
[[noreturn]] void BadArgument(const std::string &What)
{
    throw Failure{What + ". Try 'trie-words --help'.", 2};
}

unsigned CoresAvailable()
{
    // The affinity mask comes first because it respects a restricted process: one pinned to 2
    // cores of 16 gets 2. The call can fail, for instance where the kernel's mask is larger than
    // cpu_set_t; the count of online cores then stands in, and a single worker if that is unknown
    // too.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1;
}

std::size_t HalfOfPhysicalMemory()
{
    // sysconf gives -1 for a value it cannot tell; 1 GiB is used then. Halving the pages before
    // multiplying keeps the product small, and drops the odd page: 1001 pages of 4096 bytes give
    // 500 * 4096 = 2048000.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::size_t{1} << 30;
    return static_cast<std::size_t>(pages) / 2 * static_cast<std::size_t>(pageSize);
}

unsigned ParseJobs(std::string_view Text)
{
    unsigned jobs = 0;
    // from_chars skips no blanks and takes no sign for an unsigned type, so " 4", "+4" and "-4"
    // fail, as does empty text. Comparing end with the end of the text refuses trailing
    // characters, as in "4x".
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), jobs);
    if (error != std::errc() || end != Text.data() + Text.size() || jobs == 0 || jobs > MaxJobs)
        BadArgument("invalid number of jobs '" + std::string(Text) + "' (1 to " + std::to_string(MaxJobs) + ")");
    return jobs;
}

std::uint64_t ParseTop(std::string_view Text)
{
    std::uint64_t lines = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), lines);
    // Zero is a valid request here, unlike in ParseJobs. The value of AllLines is refused because
    // it marks that no limit was given.
    if (Text.empty() || error != std::errc() || end != Text.data() + Text.size() || lines == Options::AllLines)
        BadArgument("invalid number of lines '" + std::string(Text) + "' (0 or more)");
    return lines;
}

// Short options without a value, alone or together: "-c", "-ci".
bool AreShortFlags(std::string_view Arg)
{
    // A lone "-" is too short to match, so it stays a file name. One foreign letter fails the
    // whole group: "-cn" is not taken as flags.
    return Arg.size() >= 2 && Arg[0] == '-' && Arg.find_first_not_of("ci", 1) == std::string_view::npos;
}

std::size_t ParseMemory(std::string_view Text)
{
    std::size_t bytes = 0;
    if (!ParseSize(Text, bytes) || bytes == 0)
        BadArgument("invalid memory size '" + std::string(Text) + "'");
    return bytes;
}

} // namespace

// Reads digits and at most one unit letter. Bytes is written only on success, and zero is
// accepted: refusing it is left to ParseMemory.
bool ParseSize(std::string_view Text, std::size_t &Bytes)
{
    std::size_t number = 0;
    const char *const end = Text.data() + Text.size();
    const auto [rest, error] = std::from_chars(Text.data(), end, number);
    if (error != std::errc() || rest == Text.data())
        return false;
    unsigned shift = 0;
    if (rest != end) {
        // Exactly one character may follow the digits, so "10K" passes and "10KB" does not.
        if (rest + 1 != end)
            return false;
        switch (*rest) {
        case 'K': case 'k': shift = 10; break;
        case 'M': case 'm': shift = 20; break;
        case 'G': case 'g': shift = 30; break;
        case 'T': case 't': shift = 40; break;
        default: return false;
        }
    }
    // Checked before shifting, since the shift would silently lose high bits. With a 64-bit
    // size_t, "16777215T" is the largest whole number of T that fits; "16777216T" would be 2^64
    // and is refused.
    if (number > (std::numeric_limits<std::size_t>::max() >> shift))
        return false;
    Bytes = number << shift;
    return true;
}

Options ParseArguments(int argc, char **argv)
{
    Options options;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The value of an option: glued to it ("-j4", "--jobs=4") or the next argument.
        auto value = [&](std::string_view name) -> std::string {
            // The extra 1 skips the '=' of a long option: "--jobs=4" is cut at 6 + 1, leaving "4".
            // "--jobs=" leaves empty text, which the parser then refuses.
            if (arg.size() > name.size())
                return arg.substr(name.size() + (name.starts_with("--") ? 1 : 0));
            if (i + 1 == argc)
                BadArgument("option '" + std::string(name) + "' requires an argument");
            // Advancing the loop's own index keeps the value from being read again as a file or an
            // option. It is taken whatever it looks like: "-n -c" tries to parse "-c" as a number.
            return argv[++i];
        };
        // This test has to come first, so that after "--" even "--help" is a file name.
        if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-') {
            options.Files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (AreShortFlags(arg)) {
            // AreShortFlags has let through only 'c' and 'i', so whatever is not 'c' is 'i'. A new
            // flag letter needs a change in both places.
            for (const char flag : arg.substr(1))
                (flag == 'c' ? options.ByCount : options.IgnoreCase) = true;
        } else if (arg == "--by-count") {
            options.ByCount = true;
        } else if (arg == "--ignore-case") {
            options.IgnoreCase = true;
        } else if (arg.starts_with("-n")) {
            // A prefix test is enough: the long options begin with "--", so "--no-progress" does
            // not match. A repeated option simply overwrites the earlier value.
            options.Top = ParseTop(value("-n"));
        } else if (arg == "--top" || arg.starts_with("--top=")) {
            options.Top = ParseTop(value("--top"));
        } else if (arg == "--merge") {
            options.Merge = true;
        } else if (arg == "--tree") {
            options.Tree = true;
        } else if (arg == "--dot") {
            options.Dot = true;
        } else if (arg == "--progress") {
            options.Progress = Options::ProgressAlways;
        } else if (arg == "--no-progress") {
            options.Progress = Options::ProgressNever;
        } else if (arg == "--help") {
            // The scan goes on after this, so a bad argument later on the line still throws
            // instead of showing the help.
            options.Action = Options::Help;
        } else if (arg == "--version") {
            options.Action = Options::Version;
        } else if (arg.starts_with("-j")) {
            options.Jobs = ParseJobs(value("-j"));
        } else if (arg == "--jobs" || arg.starts_with("--jobs=")) {
            options.Jobs = ParseJobs(value("--jobs"));
        } else if (arg == "--memory" || arg.starts_with("--memory=")) {
            options.Memory = ParseMemory(value("--memory"));
        } else {
            BadArgument("unknown option '" + arg + "'");
        }
    }
    // "-n 0" counts as a limit too, since only AllLines means none. With both --tree and --dot
    // given, the message names --dot.
    if ((options.Tree || options.Dot) && (options.ByCount || options.Top != Options::AllLines))
        BadArgument(std::string("option '") + (options.Dot ? "--dot" : "--tree") +
                    "' shows every word: it cannot be used with '--by-count' or '--top'");
    if (options.Merge && (options.Tree || options.Dot))
        BadArgument(std::string("option '--merge' prints a list: it cannot be used with '") +
                    (options.Dot ? "--dot" : "--tree") + "'");
    if (options.Files.empty())
        options.Files.push_back("-");
    // Overrides any -j and --memory on the line. Both values are nonzero, so the defaults below
    // leave them alone.
    if (options.Dot) { // a graph is drawn from the one trie of all the words
        options.Jobs = 1;
        options.Memory = std::numeric_limits<std::size_t>::max() / 2;
    }
    if (options.Jobs == 0)
        options.Jobs = CoresAvailable();
    if (options.Memory == 0)
        options.Memory = HalfOfPhysicalMemory();
    return options;
}
