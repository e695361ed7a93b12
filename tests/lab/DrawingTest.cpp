/*
 * Checks a trie's drawing, meaning its nodes, layout, paths, updates and lookups, against answers
 * found in a slower and simpler way. Word lists give the expected nodes, a recursive placement the
 * expected outline, a new build the expected result of an update, and a scan of whole rows the
 * expected spans. The helpers take a finished drawing and compare it through its public methods,
 * and the tests feed them random tries with fixed seeds as well as small hand-made ones. Node
 * indices run row by row from the root at 0, which many checks rely on.
 */
#include "lab/drawing/TrieDrawing.h"
#include "tests/lab/WordTries.h"
#include "trie/TrieStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace {

using Index = TTrieDrawing::Index;
// The layouts compared add up the same distances in different orders, so their coordinates can
// differ by rounding and are not compared exactly.
constexpr double Tolerance = 1e-7;

// Callers may pass a temporary trie that is gone before they use the drawing. The empty word is
// drawn by default here, so the root carries a count wherever the words include an empty one.
TTrieDrawing DrawingOf(const TWordTrie &Words, bool Compressed, bool EmptyWord = true)
{
    return TTrieDrawing::Build(*Words.Trie,
                               {.Start = {}, .StartPrefix = {}, .Compressed = Compressed, .EmptyWord = EmptyWord});
}

// The drawn nodes a plain list of words calls for, by spelling, with their counts: every prefix,
// or in the compressed view the root and each prefix that is a word or does not go on in exactly
// one letter. The root's count is the empty word's, drawn only when asked.
std::map<std::string, std::int64_t> ExpectedNodes(const std::map<std::string, std::int64_t> &Counts, bool Compressed,
                                                  bool EmptyWord)
{
    // Maps each prefix to the letters that follow it. For "the" and "then" the entry "the" holds
    // just 'n', and "then" has an entry with no letters. Without words there is no entry at all,
    // not even for the root.
    std::map<std::string, std::set<char>> next;
    for (const auto &[word, count] : Counts)
        for (std::size_t n = 0; n <= word.size(); ++n) {
            auto &letters = next[word.substr(0, n)];
            if (n < word.size())
                letters.insert(word[n]);
        }
    std::map<std::string, std::int64_t> expected;
    for (const auto &[prefix, letters] : next) {
        const auto word = Counts.find(prefix);
        const std::int64_t count = word != Counts.end() ? word->second : 0;
        // With "the" and "then", compressing drops "t" and "th", which go on in one letter and are
        // no words. "the" stays because of its count, and "then" because no letter follows it. The
        // root stays whatever its count.
        if (!Compressed || prefix.empty() || count != 0 || letters.size() != 1)
            expected[prefix] = prefix.empty() && !EmptyWord ? 0 : count;
    }
    return expected;
}

// A map would quietly merge two nodes with the same spelling, so a failed insertion is reported as
// an error of the drawing.
std::map<std::string, std::int64_t> DrawnNodes(const TTrieDrawing &Drawing)
{
    std::map<std::string, std::int64_t> drawn;
    for (Index node = 0; node < Drawing.Size(); ++node)
        EXPECT_TRUE(drawn.emplace(Drawing.Spelling(node), Drawing.Count(node)).second) << Drawing.Spelling(node);
    return drawn;
}

// Rows hold nodes left to right at least Gap apart, children follow their parents' order (so no
// two edges cross), come in letter order, and each parent is centred over its children.
void ExpectTidy(const TTrieDrawing &Drawing)
{
    double leftmost = 1e300, rightmost = -1e300;
    for (std::size_t depth = 0; depth < Drawing.Rows(); ++depth) {
        const TTrieDrawing::TRange row = Drawing.Row(depth);
        ASSERT_FALSE(row.Empty());
        for (Index node = row.First; node < row.End; ++node) {
            ASSERT_EQ(Drawing.DepthOf(node), depth);
            leftmost = std::min(leftmost, Drawing.X(node) - Drawing.Extents(node).Left);
            rightmost = std::max(rightmost, Drawing.X(node) + Drawing.Extents(node).Right);
            if (node + 1 < row.End) {
                // The gap runs from box edge to box edge, not from centre to centre, since a box
                // may reach further to one side. With a right edge at 1.5 and the next left edge
                // at 2.5 it is 1.
                const double gap = (Drawing.X(node + 1) - Drawing.Extents(node + 1).Left) -
                                   (Drawing.X(node) + Drawing.Extents(node).Right);
                ASSERT_GE(gap, drawing::Gap - Tolerance) << "row " << depth << " node " << node;
                if (depth > 0) {
                    // Parents that never step back along a row also keep the children of one node
                    // next to each other, so a plain index range can name them.
                    ASSERT_LE(Drawing.ParentOf(node), Drawing.ParentOf(node + 1));
                }
            }
        }
    }
    // The drawing must touch both ends: the leftmost box starts at 0 and the rightmost ends at the
    // width, leaving no margin inside the reported size.
    EXPECT_NEAR(leftmost, 0, Tolerance);
    EXPECT_NEAR(rightmost, Drawing.Width(), Tolerance);
    for (Index node = 0; node < Drawing.Size(); ++node) {
        const TTrieDrawing::TRange children = Drawing.Children(node);
        if (children.Empty())
            continue;
        for (Index child = children.First; child < children.End; ++child) {
            ASSERT_EQ(Drawing.ParentOf(child), node);
            ASSERT_FALSE(Drawing.Label(child).empty());
            if (child > children.First) {
                // Strictly less, because two children that began with the same letter would have
                // to share a node.
                ASSERT_LT(Drawing.Label(child - 1).front(), Drawing.Label(child).front());
            }
        }
        // Only the first and last child count, by their centres. Children at 1, 2 and 9 put the
        // parent at 5, wherever the middle one stands.
        ASSERT_NEAR(Drawing.X(node), (Drawing.X(children.First) + Drawing.X(children.End - 1)) / 2, Tolerance);
    }
}

// Reingold and Tilford's placement, done by brute force: each subtree laid out on its own, its
// siblings placed left to right each as far left as the boxes at every depth allow, the parent
// centred over its first and last child. Returns x by node, leftmost box at 0.
std::vector<double> BruteForceTidy(const TTrieDrawing &Drawing)
{
    // Holding positions relative to the subtree's own root lets a parent move a finished subtree
    // by adding one number to each.
    struct TPlaced {
        std::vector<std::pair<Index, double>> Nodes; // relative to the subtree's root
    };
    // A std::function, since the lambda has to call itself. It goes one call deeper for each level
    // and copies node lists upwards, so it suits small tries only.
    const std::function<TPlaced(Index)> lay = [&](Index node) {
        TPlaced placed;
        const TTrieDrawing::TRange children = Drawing.Children(node);
        // The rightmost edge at each depth of the siblings placed so far. A depth none of them
        // reaches has no entry and puts no limit on the next subtree.
        std::map<std::size_t, double> forestRight;
        std::vector<double> offsets;
        for (Index child = children.First; child < children.End; ++child) {
            const TPlaced sub = lay(child);
            // The outline of this subtree, the outermost box edges at each depth, still relative
            // to its own root.
            std::map<std::size_t, double> left, right;
            for (const auto &[n, x] : sub.Nodes) {
                const std::size_t depth = Drawing.DepthOf(n);
                const auto extents = Drawing.Extents(n);
                left[depth] = left.count(depth) ? std::min(left[depth], x - extents.Left) : x - extents.Left;
                right[depth] = right.count(depth) ? std::max(right[depth], x + extents.Right) : x + extents.Right;
            }
            double offset = 0;
            bool first = true;
            for (const auto &[depth, edge] : left)
                if (const auto other = forestRight.find(depth); other != forestRight.end()) {
                    // How far right the subtree must go to clear its left neighbours at this
                    // depth. If they end at 3 and its own edge is at -2, it needs 5 plus the gap.
                    // The largest need over the shared depths wins; the first child meets no
                    // neighbours and stays at 0.
                    const double needed = other->second + drawing::Gap - edge;
                    offset = first ? needed : std::max(offset, needed);
                    first = false;
                }
            // The larger edge is kept, since a short subtree placed later does not hide a deeper
            // one further left.
            for (const auto &[depth, edge] : right)
                forestRight[depth] = forestRight.count(depth) ? std::max(forestRight[depth], edge + offset) : edge + offset;
            for (const auto &[n, x] : sub.Nodes)
                placed.Nodes.emplace_back(n, x + offset);
            offsets.push_back(offset);
        }
        // Offsets 0 and 4 give a centre of 2, so the children move to -2 and 2 and the parent can
        // be added at 0. A leaf has no offsets and needs no shift.
        const double centre = offsets.empty() ? 0 : (offsets.front() + offsets.back()) / 2;
        for (auto &[n, x] : placed.Nodes)
            x -= centre;
        placed.Nodes.emplace_back(node, 0);
        return placed;
    };
    std::vector<double> xs(Drawing.Size());
    double leftmost = 1e300;
    for (const auto &[n, x] : lay(0).Nodes) {
        xs[n] = x;
        // Takes the leftmost box edge, not the leftmost centre, so that the result starts at 0
        // just as the drawing's own coordinates do.
        leftmost = std::min(leftmost, x - Drawing.Extents(n).Left);
    }
    for (double &x : xs)
        x -= leftmost;
    return xs;
}

// The arguments of RandomWords in its order, kept apart so that tests can vary the seed and leave
// the shape alone.
struct TRandomCase {
    unsigned Seed;
    std::size_t Words;
    int Letters;
    std::size_t MaxLength;
};

// The shapes differ on purpose: many words over few letters share most prefixes, 26 letters spread
// out near the root, and three words of up to 12 letters give long chains for compressing.
const TRandomCase RandomCases[] = {
    {1, 5, 2, 4}, {2, 12, 3, 5}, {3, 30, 4, 6}, {4, 60, 26, 8}, {5, 200, 5, 9}, {6, 3, 3, 12}, {7, 40, 2, 10},
};

TEST(DrawingTest, NodesAreThePrefixesOfTheWordsPlainAndCompressed)
{
    for (const TRandomCase &c : RandomCases)
        for (const unsigned seed : {c.Seed, c.Seed + 100, c.Seed + 200})
            for (const bool compressed : {false, true})
                for (const bool emptyWord : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "seed " << seed << (compressed ? " compressed" : " plain")
                                                      << (emptyWord ? ", the empty word drawn" : ""));
                    const TWordTrie words = TrieOf(RandomWords(seed, c.Words, c.Letters, c.MaxLength));
                    const TTrieDrawing drawing = DrawingOf(words, compressed, emptyWord);
                    EXPECT_EQ(drawing.Compressed(), compressed);
                    EXPECT_EQ(DrawnNodes(drawing), ExpectedNodes(words.Counts, compressed, emptyWord));
                    const TTrieStatistics statistics = Statistics(*words.Trie);
                    // The trie's statistics count nodes by a route of their own, so this agrees
                    // only if drawing and statistics mean the same by a compressed node.
                    EXPECT_EQ(drawing.Size(), compressed ? statistics.CompressedNodes : statistics.Nodes);
                    for (Index node = 0; node < drawing.Size(); ++node) {
                        // A compressed node stands for several letters. Following its whole
                        // spelling must end at the trie node it names, the last of its label and
                        // not the first.
                        const auto follow = words.Trie->Follow(drawing.Spelling(node));
                        ASSERT_TRUE(follow);
                        EXPECT_EQ(follow->Node, drawing.TrieNode(node)) << drawing.Spelling(node);
                    }
                }
}

TEST(DrawingTest, LayoutIsTidyOnRandomTries)
{
    // Steps of 50 below 1000 give 20 seeds for each shape, 280 layouts over both views.
    for (const TRandomCase &c : RandomCases)
        for (unsigned seed = c.Seed; seed < c.Seed + 1000; seed += 50)
            for (const bool compressed : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "seed " << seed << (compressed ? " compressed" : " plain"));
                ExpectTidy(DrawingOf(TrieOf(RandomWords(seed, c.Words, c.Letters, c.MaxLength)), compressed));
            }
}

// The linear-time layout spaces out small subtrees between two that touch, which a greedy
// placement leaves at the left; the outline of every row and the width must be the same.
void ExpectAsCompactAsBruteForce(const TTrieDrawing &Drawing)
{
    const std::vector<double> brute = BruteForceTidy(Drawing);
    for (std::size_t depth = 0; depth < Drawing.Rows(); ++depth) {
        const TTrieDrawing::TRange row = Drawing.Row(depth);
        EXPECT_NEAR(Drawing.X(row.First), brute[row.First], Tolerance) << "row " << depth;
        EXPECT_NEAR(Drawing.X(row.End - 1), brute[row.End - 1], Tolerance) << "row " << depth;
    }
    EXPECT_NEAR(Drawing.X(0), brute[0], Tolerance);
}

TEST(DrawingTest, LayoutIsAsCompactAsBruteForceOnSmallTries)
{
    // The shape follows from the seed: seed 13 gives 4 words over 3 letters, at most 3 long.
    // Shapes repeat every 12 seeds with other words, and all stay small enough for the recursive
    // placement.
    for (unsigned seed = 0; seed < 400; ++seed)
        for (const bool compressed : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (compressed ? " compressed" : " plain"));
            ExpectAsCompactAsBruteForce(
                DrawingOf(TrieOf(RandomWords(seed, 3 + seed % 12, 2 + seed % 4, 2 + seed % 6)), compressed));
        }
}

// Contours that must be followed past a shallow subtree into a deeper one beside it.
TEST(DrawingTest, ContoursReachPastShallowSubtrees)
{
    const std::vector<std::string> cases[] = {
        // deep, shallow, deep: the third must clear the first below the second
        {"aaa", "aab", "aba", "abb", "b", "caa", "cab", "cba", "cbb"},
        // a shallow child left of a deep one: the parent's left outline goes on in the deep one
        {"aaa", "aab", "aca", "acb", "ba", "bcaa", "bcab", "bcba", "bcbb"},
        // three shallow subtrees between two deep ones, spaced out evenly
        {"aaaa", "aaab", "aaba", "b", "c", "d", "eaaa", "eaab", "ebba", "ebbb"},
    };
    // Both checks are needed: the first finds overlaps and parents off centre anywhere, the second
    // a layout that is correct but too wide. Compressing shortens single-letter chains, so the
    // same words give outlines of other depths.
    for (const auto &words : cases)
        for (const bool compressed : {false, true}) {
            SCOPED_TRACE(::testing::Message() << words.front() << "... " << (compressed ? " compressed" : " plain"));
            const TTrieDrawing drawing = DrawingOf(TrieOf(words), compressed);
            ExpectTidy(drawing);
            ExpectAsCompactAsBruteForce(drawing);
        }
}

TEST(DrawingTest, TwoChildrenSitOneGapApartUnderTheirParent)
{
    const TTrieDrawing drawing = DrawingOf(TrieOf({"a", "b"}), false);
    // The root is 0, "a" is 1 and "b" is 2, as the indices below assume.
    ASSERT_EQ(drawing.Size(), 3u);
    // Nothing lies left of "a", so the left half of its circle touches 0.
    EXPECT_DOUBLE_EQ(drawing.X(1), drawing::NodeDiameter / 2);
    // The count of "a" stands to its right and pushes "b" away. From centre to centre there is
    // half a node, the count, the gap and another half node. The count of "b" lies beyond and
    // plays no part.
    EXPECT_DOUBLE_EQ(drawing.X(2) - drawing.X(1), drawing::NodeDiameter + drawing::Gap + drawing::CountWidth(1));
    EXPECT_DOUBLE_EQ(drawing.X(0), (drawing.X(1) + drawing.X(2)) / 2);
}

// Matched counts letters, not nodes. In the compressed view it can be less than the length of the
// last spelling, when the prefix stops or goes wrong inside a label.
struct TPathCase {
    const char *Letters;
    bool Compressed;
    std::vector<std::string> Spellings; // of the path's nodes
    std::size_t Matched;
};

TEST(DrawingTest, PathOfAPrefixFollowsTheDrawnNodes)
{
    // The compressed rows with "thx" and "dox" show the rule for a mismatch inside a label: two
    // letters match, and the node entered, "the" or "dog", is still on the path. A first letter
    // that matches nothing leaves only the root.
    const TPathCase cases[] = {
        {"", false, {""}, 0},
        {"th", false, {"", "t", "th"}, 2},
        {"then", false, {"", "t", "th", "the", "then"}, 4},
        {"thx", false, {"", "t", "th"}, 2},
        {"cats", false, {"", "c", "ca", "cat"}, 3},
        {"x", false, {""}, 0},
        {"th", true, {"", "the"}, 2},
        {"the", true, {"", "the"}, 3},
        {"then", true, {"", "the", "then"}, 4},
        {"thx", true, {"", "the"}, 2},
        {"dox", true, {"", "dog"}, 2},
    };
    const TWordTrie words = TrieOf({"the", "cat", "the", "dog", "then"});
    for (const TPathCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.Letters << '"' << (c.Compressed ? " compressed" : " plain"));
        const TTrieDrawing drawing = DrawingOf(words, c.Compressed);
        const TTrieDrawing::TPath path = drawing.PathOf(c.Letters);
        std::vector<std::string> spellings;
        for (const Index node : path.Nodes)
            spellings.push_back(drawing.Spelling(node));
        EXPECT_EQ(spellings, c.Spellings);
        EXPECT_EQ(path.Matched, c.Matched);
    }
}

// StartPrefix supplies the letters above the start node, so spellings read "the" and not "e".
// Every node below "th" is a word here, so both views must show the same four, and the top one has
// no label although it spells "th".
TEST(DrawingTest, SubtreeStartsAtItsPrefix)
{
    const TWordTrie words = TrieOf({"the", "cat", "the", "dog", "then", "thx"});
    const auto th = words.Trie->Follow("th");
    ASSERT_TRUE(th);
    for (const bool compressed : {false, true}) {
        const TTrieDrawing drawing = TTrieDrawing::Build(*words.Trie, {.Start = th->Node, .StartPrefix = "th", .Compressed = compressed});
        const std::map<std::string, std::int64_t> expected{{"th", 0}, {"the", 2}, {"then", 1}, {"thx", 1}};
        EXPECT_EQ(DrawnNodes(drawing), expected);
        EXPECT_TRUE(drawing.Label(0).empty());
        ExpectTidy(drawing);
    }
}

// The same nodes in the same places as a drawing built anew.
void ExpectSameDrawing(const TTrieDrawing &Followed, const TTrieDrawing &Built)
{
    ASSERT_EQ(Followed.Size(), Built.Size());
    ASSERT_EQ(Followed.Rows(), Built.Rows());
    // Rounding grows with the coordinates and with repeated shifts, so the allowance follows the
    // width: 1e-6 for a width of 1000, and never less than 1e-9.
    const double tolerance = 1e-9 * std::max(1.0, Built.Width());
    for (std::size_t depth = 0; depth < Built.Rows(); ++depth)
        ASSERT_EQ(Followed.Row(depth).First, Built.Row(depth).First) << "row " << depth;
    for (Index node = 0; node < Built.Size(); ++node) {
        ASSERT_EQ(Followed.Label(node), Built.Label(node)) << "node " << node;
        ASSERT_EQ(Followed.Count(node), Built.Count(node)) << Built.Spelling(node);
        ASSERT_EQ(Followed.ParentOf(node), Built.ParentOf(node)) << Built.Spelling(node);
        ASSERT_EQ(Followed.Children(node).End, Built.Children(node).End) << Built.Spelling(node);
        ASSERT_EQ(Followed.TrieNode(node), Built.TrieNode(node)) << Built.Spelling(node);
        ASSERT_NEAR(Followed.X(node), Built.X(node), tolerance) << Built.Spelling(node);
    }
    EXPECT_NEAR(Followed.Width(), Built.Width(), tolerance);
    // A view that shows only the edge of a box still paints the node.
    for (std::size_t depth = 0; depth < Followed.Rows(); ++depth)
        for (Index node = Followed.Row(depth).First; node < Followed.Row(depth).End; ++node) {
            const drawing::TExtents box = Followed.Extents(node);
            // A millionth of the box's width, 2e-6 for a box 2 wide. Exactly on the edge, rounding
            // could decide whether the node counts as touched.
            const double inside = 1e-6 * (box.Left + box.Right); // clear of rounding
            for (const double x : {Followed.X(node) - box.Left + inside, Followed.X(node) + box.Right - inside}) {
                const TTrieDrawing::TRange span = Followed.RowSpan(depth, x, x);
                ASSERT_TRUE(span.First <= node && node < span.End) << Built.Spelling(node);
            }
        }
}

// Changes one word's path as a replay does, step by step: nodes made one at a time, a count set,
// nodes taken away from the bottom; words come back, counts grow past ten and fall to zero.
TEST(DrawingTest, FollowingAChangedPathLaysOutAsABuildDoes)
{
    for (unsigned seed = 0; seed < 40; ++seed) {
        const bool emptyWord = seed % 2 == 1; // the root's count drawn or not
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const int letters = 2 + static_cast<int>(seed % 5);
        std::vector<std::string> vocabulary = RandomWords(seed, 30, letters, 3 + seed % 6);
        // One letter repeated 40 times or more, for seed 4 a run of 44 'b'. Changes along it add
        // or remove rows far below the other words.
        vocabulary.push_back(std::string(40 + seed, 'a' + static_cast<char>(seed % 3))); // a deep chain
        // Another seed than the vocabulary's, so changes meet words that are there and words that
        // are not. Every seventh seed starts from an empty trie, which makes the drawing grow from
        // nothing.
        TWordTrie words = TrieOf(RandomWords(seed + 1000, seed % 7 == 0 ? 0 : 60, letters, 3 + seed % 6));
        TTrietree &trie = *words.Trie;
        const TDrawingOptions whole{.Start = {}, .StartPrefix = {}, .Compressed = false, .EmptyWord = emptyWord};
        // Built once and then only followed, through all 300 changes, so a small mistake in one
        // step is carried on and shows up later.
        TTrieDrawing drawing = TTrieDrawing::Build(trie, whole);
        for (int change = 0; change < 300; ++change) {
            const std::string &word = vocabulary[random() % vocabulary.size()];
            const auto follow = trie.Follow(word);
            const std::size_t there = follow ? follow->Matched : 0;
            switch (random() % 4) {
            case 0: // the next letter's node made
                // One letter more than the trie already holds: with "th" present, "then" is
                // extended to "the". A word already complete is cut at its own length and adds
                // nothing.
                trie.ExtendPath(std::string_view(word).substr(0, std::min(word.size(), there + 1)));
                break;
            case 1: // the count set
                // Counts run up to 119, so the number grows and shrinks by digits and the boxes
                // change width. A count of 0 leaves a node that ends no word, still drawn until it
                // is taken away.
                trie.SetCount(trie.ExtendPath(word), static_cast<std::int64_t>(random() % 3 == 0 ? 0 : random() % 120));
                break;
            case 2: // the lowest node that leads to no word taken away
                trie.PrunePath(word, 1 + random() % 3);
                break;
            default:
                trie.RemoveWord(word, random() % 2 ? TRemoval::One : TRemoval::Whole);
                break;
            }
            // Called after every change, even one that changed nothing, such as removing an absent
            // word. It must come before the next change, as it is told of one word's path only.
            drawing.FollowPath(trie, word);
            SCOPED_TRACE(::testing::Message() << "change " << change << " along " << word);
            // Without this wrapper a fatal failure would end just the helper, and the loop would
            // go on reporting failures that follow from the first.
            ASSERT_NO_FATAL_FAILURE(ExpectSameDrawing(drawing, TTrieDrawing::Build(trie, whole)));
        }
    }
}

// Below a prefix the path is followed from the start node; a change above it draws nothing new.
TEST(DrawingTest, FollowingAPathBelowTheStartOfASubtree)
{
    TWordTrie words = TrieOf({"the", "cat", "then", "thin", "dog"});
    TTrietree &trie = *words.Trie;
    // This id is used through all the changes. Words remain below "th" throughout, so its node is
    // never taken away.
    const TNodeId th = trie.Follow("th")->Node;
    TTrieDrawing drawing = TTrieDrawing::Build(trie, {.Start = th, .StartPrefix = "th", .Compressed = false});
    // In turn: a new branch below the start, a count on the start node itself, a word outside the
    // subtree that must change nothing, and a branch removed.
    const std::pair<const char *, bool> changes[] = {{"thorn", true}, {"th", true}, {"cattle", true}, {"thin", false}};
    for (const auto &[word, added] : changes) {
        SCOPED_TRACE(word);
        if (added)
            trie.AddWord(word);
        else
            trie.RemoveWord(word);
        drawing.FollowPath(trie, word);
        ExpectSameDrawing(drawing, TTrieDrawing::Build(trie, {.Start = th, .StartPrefix = "th", .Compressed = false}));
    }
}

// With no root there are no rows either, so the lookups must answer from empty lists instead of
// assuming a node 0.
TEST(DrawingTest, EmptyTrieDrawsNothing)
{
    TTrietree trie;
    const TTrieDrawing drawing = TTrieDrawing::Build(trie, {});
    EXPECT_EQ(drawing.Size(), 0u);
    EXPECT_EQ(drawing.Rows(), 0u);
    EXPECT_TRUE(drawing.PathOf("a").Nodes.empty());
    EXPECT_EQ(drawing.NodeAt(0, 0), TTrieDrawing::None);
}

TEST(DrawingTest, WordOfFiftyThousandLettersIsOneRowEachOrOneNode)
{
    // One call for each letter would mean 50,000 nested calls here, so this also guards against
    // building, spelling or path finding by deep recursion.
    const std::string deep(50'000, 'q');
    const TWordTrie words = TrieOf({deep, "qa"});
    const TTrieDrawing plain = DrawingOf(words, false);
    EXPECT_EQ(plain.Rows(), deep.size() + 1);
    EXPECT_EQ(plain.PathOf(deep).Matched, deep.size());
    // Rows are numbered from the top, so the last index belongs to the deepest row, which only the
    // long word reaches.
    EXPECT_EQ(plain.Spelling(static_cast<Index>(plain.Size() - 1)), deep);
    ExpectTidy(plain);

    const TTrieDrawing compressed = DrawingOf(words, true);
    ASSERT_EQ(compressed.Size(), 4u); // the root, "q", "qa" and the rest of the long word
    // "qa" comes before the rest of the long word, as 'a' sorts before 'q', so that rest is node
    // 3. Its label lacks only the first letter: 49,999 of 50,000.
    EXPECT_EQ(compressed.Label(3).size(), deep.size() - 1);
    // The box stops widening at MaxLabelLetters. Otherwise this one node would be as wide as its
    // whole label and push everything apart.
    EXPECT_DOUBLE_EQ(compressed.Extents(3).Left, drawing::BodyWidth(drawing::MaxLabelLetters) / 2);
    ExpectTidy(compressed);
}

TEST(DrawingTest, HitTestsFindTheNodeUnderAPointAndNothingBetween)
{
    for (const bool compressed : {false, true}) {
        const TTrieDrawing drawing = DrawingOf(TrieOf(RandomWords(11, 80, 4, 7)), compressed);
        for (Index node = 0; node < drawing.Size(); ++node) {
            const double y = static_cast<double>(drawing.DepthOf(node)) * drawing::RowHeight;
            const auto extents = drawing.Extents(node);
            EXPECT_EQ(drawing.NodeAt(drawing.X(node), y), node);
            // Just inside the left edge and well below the centre line, so a hit is not limited to
            // the middle of a node.
            EXPECT_EQ(drawing.NodeAt(drawing.X(node) - extents.Left + 0.01, y + 0.45), node);
            // Neighbours are at least one gap apart, so half a gap beyond the right edge lies in
            // nobody's box. The right extent includes the count, which therefore belongs to the
            // node's target.
            EXPECT_EQ(drawing.NodeAt(drawing.X(node) + extents.Right + drawing::Gap / 2, y), TTrieDrawing::None);
            EXPECT_EQ(drawing.NodeAt(drawing.X(node), y + drawing::RowHeight / 2), TTrieDrawing::None);
        }
    }
}

TEST(DrawingTest, SpansHoldEveryNodeAndEdgeInAWindow)
{
    const TTrieDrawing drawing = DrawingOf(TrieOf(RandomWords(12, 300, 6, 8)), false);
    std::mt19937 random(3);
    // Windows may start up to 5 outside the drawing on either side and be up to 30 wide, so some
    // see only an edge of it or nothing.
    std::uniform_real_distribution<double> at(-5, drawing.Width() + 5), wide(0, 30);
    for (int window = 0; window < 200; ++window) {
        const double x0 = at(random), x1 = x0 + wide(random);
        for (std::size_t depth = 0; depth < drawing.Rows(); ++depth) {
            const TTrieDrawing::TRange nodes = drawing.RowSpan(depth, x0, x1);
            const TTrieDrawing::TRange row = drawing.Row(depth);
            for (Index node = row.First; node < row.End; ++node) {
                const auto extents = drawing.Extents(node);
                // Touching the window's border counts as inside. The span may hold more nodes than
                // needed, but leaving one out would mean a node missing from the picture.
                if (drawing.X(node) + extents.Right >= x0 && drawing.X(node) - extents.Left <= x1) {
                    ASSERT_TRUE(node >= nodes.First && node < nodes.End) << "node " << node;
                }
            }
            // The last row has no children below it and so no edges to ask for.
            if (depth + 1 == drawing.Rows())
                continue;
            const TTrieDrawing::TRange edges = drawing.EdgeSpan(depth, x0, x1);
            const TTrieDrawing::TRange below = drawing.Row(depth + 1);
            for (Index child = below.First; child < below.End; ++child) {
                // An edge covers the stretch between child and parent and can cross a window that
                // holds neither: with the child at 2 and the parent at 12 it is visible from 5 to
                // 7. Edge ranges are given as children in the row below.
                const double a = drawing.X(child), b = drawing.X(drawing.ParentOf(child));
                if (std::max(a, b) >= x0 && std::min(a, b) <= x1) {
                    ASSERT_TRUE(child >= edges.First && child < edges.End) << "edge to " << child;
                }
            }
        }
    }
}

} // namespace
