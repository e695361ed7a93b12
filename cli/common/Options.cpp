/*
 * Turns argv into an Options value that is ready to use, or throws a Failure with status 2 that
 * points to --help. A table of rules ties each option to a small function that writes one setting;
 * Reader walks the arguments, looks up their rules, applies them in order and hands back the list
 * of rules it met. The conflict check reads that list and not the settings, since a setting
 * written twice no longer shows what was typed. Defaults for files, jobs and memory come last,
 * once it is known what was left out.
 */
#include "cli/common/Options.h"

#include "cli/common/Failure.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sched.h>
#include <unistd.h>

// The extern declaration in the header gives this const pointer external linkage; without it, a
// const at namespace scope would be visible in this file alone.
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
    "                     too long for a trie goes to a file of its own as it is read,\n"
    "                     and only its first 64K letters are held after that, so words\n"
    "                     of any length stay within SIZE.\n"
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
    "                     it shows every word, so it refuses -c and -n (and so does --dot),\n"
    "                     and it cannot be given with --dot\n"
    "      --dot          print the trie as a Graphviz graph instead: one node per trie node,\n"
    "                     word ends as double circles with their counts. It counts with one\n"
    "                     worker and no memory cap, for one whole trie. Past 2000 nodes it\n"
    "                     warns that the picture will be unreadable. For a picture:\n"
    "                     trie-words --dot text.txt | dot -Tsvg > trie.svg\n"
    "      --progress     show how far the count has got on a line of standard error:\n"
    "                     the bytes read, of how many when the input is regular files,\n"
    "                     how fast and the time left, then that the words are being\n"
    "                     merged and written; redrawn four times a second, erased at\n"
    "                     the end or when a signal such as Ctrl-C ends the program, and\n"
    "                     drawn from the start, wherever standard error goes. Without\n"
    "                     this option it is drawn only on a terminal\n"
    "                     (not where the words are typed), once the count has lasted\n"
    "                     a second\n"
    "      --no-progress  never show the progress line\n"
    "      --help         display this help and exit\n"
    "      --version      output version information and exit\n"
    "\n"
    "Short options go together as usual: -cin 10 is -c -i -n 10. The output does not\n"
    "depend on --jobs or --memory.\n"
    "\n"
    "Exit status: 0 if all went well, 2 for a bad command line or, with --merge, a bad list,\n"
    "1 for any other failure (a file that cannot be read, output or a temporary file that\n"
    "cannot be written, too little memory).\n";

namespace {

// Bounds a typed --jobs only; the default from CoresAvailable is not held to it. ParseJobs builds
// its message from this constant, so test and text stay in step.
constexpr unsigned MaxJobs = 1024;

// What comes without a final period, which is added here. As this never returns, callers go on
// below it as if their test had passed: the readers use a rule after it without a second null
// check.
[[noreturn]] void BadArgument(const std::string &What)
{
    throw Failure{What + ". Try 'trie-words --help'.", 2};
}

unsigned CoresAvailable()
{
    // The affinity mask comes first because it counts only the cores this process may run on:
    // pinned to 4 cores of 64, it gives 4. The call fails where the kernel's mask is wider than
    // cpu_set_t, and then the online processors are counted.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it cannot tell; one worker is the least that can be asked for.
    return online > 0 ? static_cast<unsigned>(online) : 1;
}

// Falls back to 1 GiB (1 << 30) when the system reports no page count or page size.
std::size_t HalfOfPhysicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::size_t{1} << 30;
    // Halving the pages before the product keeps it smaller and drops an odd page: 5 pages of 4096
    // bytes give 2 * 4096 = 8192.
    return static_cast<std::size_t>(pages) / 2 * static_cast<std::size_t>(pageSize);
}

unsigned ParseJobs(std::string_view Text)
{
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), jobs);
    // from_chars takes no leading space or '+', and no '-' for an unsigned type; the test of end
    // refuses what follows the digits, as in '4x'. Zero is refused because Options::Jobs uses it
    // for 'not given'.
    if (error != std::errc() || end != Text.data() + Text.size() || jobs == 0 || jobs > MaxJobs)
        BadArgument("invalid number of jobs '" + std::string(Text) + "' (1 to " + std::to_string(MaxJobs) + ")");
    return jobs;
}

// Any count of lines a number can hold: the largest one means every line, as no list has more.
std::uint64_t ParseTop(std::string_view Text)
{
    std::uint64_t lines = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), lines);
    // Zero passes here, unlike in ParseJobs, as a list of no lines can be asked for. A number past
    // 64 bits is an error and is not cut down to the maximum, which is itself accepted and equals
    // Options::AllLines.
    if (Text.empty() || error != std::errc() || end != Text.data() + Text.size())
        BadArgument("invalid number of lines '" + std::string(Text) + "' (0 to " +
                    std::to_string(std::numeric_limits<std::uint64_t>::max()) + ")");
    return lines;
}

std::size_t ParseMemory(std::string_view Text)
{
    std::size_t bytes = 0;
    // ParseSize accepts 0, but here it would mean 'not given' in Options::Memory and be replaced
    // by the default, so it is refused.
    if (!ParseSize(Text, bytes) || bytes == 0)
        BadArgument("invalid memory size '" + std::string(Text) + "' (a number of bytes from 1 to " +
                    std::to_string(std::numeric_limits<std::size_t>::max()) + ", or of K, M, G or T)");
    return bytes;
}

// One option of the command line: its letter (0 if none), its long name, whether it takes a value,
// and what it sets.
struct Rule {
    char Letter;
    std::string_view Name;
    bool TakesValue;
    // A plain function pointer, so the lambdas in the table can capture nothing. Value is empty
    // for a rule that takes none; a parser called from here may throw.
    void (*Apply)(Options &Into, std::string_view Value);
};

// Rules are applied as they are met, so the last one to write a field wins: '-j 2 -j 8' leaves 8,
// and '--progress --no-progress' leaves the line off. RefuseConflicts names some of these rules by
// their long names, so renaming one here means renaming it there too.
const Rule Rules[] = {
    {'c', "by-count", false, [](Options &o, std::string_view) { o.ByCount = true; }},
    {'n', "top", true, [](Options &o, std::string_view v) { o.Top = ParseTop(v); }},
    {'i', "ignore-case", false, [](Options &o, std::string_view) { o.IgnoreCase = true; }},
    {0, "merge", false, [](Options &o, std::string_view) { o.Merge = true; }},
    {0, "tree", false, [](Options &o, std::string_view) { o.Kind = Format::Outline; }},
    {0, "dot", false, [](Options &o, std::string_view) { o.Kind = Format::Dot; }},
    {'j', "jobs", true, [](Options &o, std::string_view v) { o.Jobs = ParseJobs(v); }},
    {0, "memory", true, [](Options &o, std::string_view v) { o.Memory = ParseMemory(v); }},
    {0, "progress", false, [](Options &o, std::string_view) { o.Progress = Options::ProgressAlways; }},
    {0, "no-progress", false, [](Options &o, std::string_view) { o.Progress = Options::ProgressNever; }},
    {0, "help", false, [](Options &o, std::string_view) { o.Action = Options::Help; }},
    {0, "version", false, [](Options &o, std::string_view) { o.Action = Options::Version; }},
};

// Rules that have only a long name hold 0 as their letter; the first test keeps a zero Letter from
// matching them.
const Rule *RuleOf(char Letter)
{
    for (const Rule &rule : Rules)
        if (rule.Letter != 0 && rule.Letter == Letter)
            return &rule;
    return nullptr;
}

// Only a whole name matches: '--mem' is unknown, not short for '--memory'.
const Rule *RuleOf(std::string_view Name)
{
    for (const Rule &rule : Rules)
        if (rule.Name == Name)
            return &rule;
    return nullptr;
}

// The command line read as GNU tools read theirs: "--name=value" or "--name value"; letters
// together ("-ci"), the first that takes a value taking the rest ("-cn2") or the next argument
// ("-cin 2"); "-" is standard input, and after "--" every argument is a file.
class Reader {
public:
    // Values are handed out as views into argv, so its strings must stay in place while the
    // arguments are read.
    Reader(int argc, char **argv) : Argc(argc), Argv(argv) {}

    // Applies every option to Into; returns the rules given, in order.
    std::vector<const Rule *> ReadInto(Options &Into)
    {
        // An option given twice is in the list twice; the conflict check only asks whether it is
        // there.
        std::vector<const Rule *> given;
        bool onlyFiles = false;
        // At is a member because NextValue moves it onto an argument used as a value; the ++At
        // here then steps past that value. Starting at 1 skips the program's name.
        for (At = 1; At < Argc; ++At) {
            const std::string_view arg = Argv[At];
            // An empty argument counts as a file name too, since it does not start with '-'. The
            // lone '-' must be caught here, before the branch for letters.
            if (onlyFiles || arg == "-" || !arg.starts_with('-')) {
                Into.Files.emplace_back(arg);
            } else if (arg == "--") {
                // The '--' itself is dropped; a second one is taken as a file name.
                onlyFiles = true;
            } else if (arg.starts_with("--")) {
                given.push_back(ReadLong(arg.substr(2), Into));
            } else {
                ReadLetters(arg.substr(1), Into, given);
            }
        }
        return given;
    }

private:
    // For '-cin 10' Letters is 'cin': c and i are applied, then n finds nothing after it and takes
    // '10' from the next argument. In '-n5c' the value is '5c', which ParseTop refuses, so a
    // letter with a value must come last in its group.
    void ReadLetters(std::string_view Letters, Options &Into, std::vector<const Rule *> &given)
    {
        for (std::size_t at = 0; at < Letters.size(); ++at) {
            // The braces make a string of these two characters; parentheses would read them as a
            // count and a character to repeat.
            const std::string option{'-', Letters[at]};
            const Rule *rule = RuleOf(Letters[at]);
            if (!rule)
                BadArgument("unknown option '" + option + "'");
            given.push_back(rule);
            if (rule->TakesValue) {
                rule->Apply(Into, at + 1 < Letters.size() ? Letters.substr(at + 1) : NextValue(option));
                return;
            }
            rule->Apply(Into, {});
        }
    }

    const Rule *ReadLong(std::string_view Arg, Options &Into)
    {
        const std::size_t equals = Arg.find('=');
        // Without '=' equals is npos, which substr reads as 'to the end', so the whole of Arg is
        // the name.
        const std::string_view name = Arg.substr(0, equals);
        const Rule *rule = RuleOf(name);
        if (!rule)
            BadArgument("unknown option '--" + std::string(Arg) + "'");
        // An '=' settles where the value comes from, even with nothing after it: '--top=' passes
        // an empty value, which ParseTop refuses, and leaves the next argument alone. '--merge='
        // is refused as well, since merge takes no value.
        if (equals == std::string_view::npos)
            rule->Apply(Into, rule->TakesValue ? NextValue("--" + std::string(name)) : std::string_view());
        else if (rule->TakesValue)
            rule->Apply(Into, Arg.substr(equals + 1));
        else
            BadArgument("option '--" + std::string(name) + "' takes no value");
        return rule;
    }

    // The next argument is taken whatever it looks like: in '-n -c' the value is '-c', which
    // ParseTop then refuses.
    std::string_view NextValue(const std::string &Option)
    {
        // argv[argc] is a null pointer, and no string_view may be made from it, so the end is
        // tested before the step.
        if (At + 1 == Argc)
            BadArgument("option '" + Option + "' requires an argument");
        return Argv[++At];
    }

    const int Argc;
    char **const Argv;
    // The argument being read, shared by ReadInto and NextValue.
    int At = 1;
};

// Compares long names, so '-c' is found as 'by-count' just like '--by-count'.
bool Given(const std::vector<const Rule *> &given, std::string_view Name)
{
    return std::ranges::any_of(given, [&](const Rule *rule) { return rule->Name == Name; });
}

// Options that ask for two things no one output can be: one line that names them.
void RefuseConflicts(const std::vector<const Rule *> &given)
{
    // Tested first, so '--tree --dot -c' is answered with this message and not with the one about
    // '--by-count'.
    if (Given(given, "tree") && Given(given, "dot"))
        BadArgument("options '--tree' and '--dot' print the trie in two ways: give one of them");
    for (const std::string_view whole : {"tree", "dot"})
        if (Given(given, whole) && (Given(given, "by-count") || Given(given, "top")))
            BadArgument("option '--" + std::string(whole) +
                        "' shows every word: it cannot be used with '--by-count' or '--top'");
    for (const std::string_view whole : {"tree", "dot"})
        if (Given(given, whole) && Given(given, "merge"))
            BadArgument("option '--merge' prints a list: it cannot be used with '--" + std::string(whole) + "'");
}

} // namespace

// At most one suffix letter may follow the digits: '10K' gives 10 << 10 = 10240, while '10KB' and
// 'K' give false. Bytes is written only on success, so a caller's value survives a bad Text.
bool ParseSize(std::string_view Text, std::size_t &Bytes)
{
    std::size_t number = 0;
    const char *const end = Text.data() + Text.size();
    const auto [rest, error] = std::from_chars(Text.data(), end, number);
    if (error != std::errc() || rest == Text.data())
        return false;
    // Stays 0 without a suffix, so the test and the shift below also serve a plain number of
    // bytes.
    unsigned shift = 0;
    if (rest != end) {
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
    // Tested before shifting, as bits shifted out would be lost without a sign. With a 64-bit
    // size_t, max >> 40 is 16777215: '16777215T' passes and '16777216T', which is 2 to the 64th,
    // does not.
    if (number > (std::numeric_limits<std::size_t>::max() >> shift))
        return false;
    Bytes = number << shift;
    return true;
}

Options ParseArguments(int argc, char **argv)
{
    Options options;
    // All arguments are read before conflicts are looked for, so the order of options does not
    // matter. '--help' does not cut this short: a bad option after it still throws.
    RefuseConflicts(Reader(argc, argv).ReadInto(options));
    if (options.Files.empty())
        options.Files.push_back("-");
    if (options.Kind == Format::Dot) { // a graph is drawn from the one trie of all the words
        // Replaces what --jobs and --memory set, though their values have been checked by now.
        // Neither number is zero, so the defaults below leave them alone.
        options.Jobs = 1;
        options.Memory = std::numeric_limits<std::size_t>::max() / 2;
    }
    // The parsers refuse zero for both settings, so a zero here can only mean that the option was
    // not given.
    if (options.Jobs == 0)
        options.Jobs = CoresAvailable();
    if (options.Memory == 0)
        options.Memory = HalfOfPhysicalMemory();
    return options;
}
