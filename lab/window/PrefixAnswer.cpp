/*
 * Answers a prefix by following it through the trie and summing up the subtree it reaches. The
 * AnswerPrefix forms find the node and pass it to AnswerNode, which needs the subtree's figures,
 * given or computed, to count words beyond those it lists.
 */
#include "lab/window/PrefixAnswer.h"

TPrefixAnswer AnswerNode(const TTrietree &Trie, TNodeId Node, std::string Prefix, std::size_t Listed, bool EmptyWord)
{
    return AnswerNode(Trie, Node, std::move(Prefix), Listed, Statistics(Trie, Node), EmptyWord);
}

TPrefixAnswer AnswerNode(const TTrietree &Trie, TNodeId Node, std::string Prefix, std::size_t Listed,
                         const TTrieStatistics &Below, bool EmptyWord)
{
    TPrefixAnswer answer;
    answer.Matched = Prefix.size();
    answer.Node = Node;
    answer.Prefix = Prefix;
    // The root's count is the empty word's (lines that end in a separator): a word only where shown.
    const bool counted = !Prefix.empty() || EmptyWord;
    answer.Count = counted ? Trie.CountOf(Node) : 0;
    // Below leaves out the node's own word, so it is added here: 3 words seen 5 times below a
    // prefix counted twice make 4 distinct words and 7 occurrences.
    answer.Distinct = Below.DistinctWords + (answer.Count != 0 ? 1 : 0);
    answer.Occurrences = Below.Occurrences + answer.Count;
    answer.Outcome = answer.Count != 0 ? TPrefixAnswer::Kind::Word : TPrefixAnswer::Kind::Prefix;
    Trie.ForEachWordFrom(Node, std::move(Prefix), [&](const std::string &word, std::int64_t count) {
        if (word.empty() && !counted)
            return true;
        // Returning false ends the walk, so Listed 0 stops at the first word that counts.
        if (answer.Words.size() == Listed)
            return false;
        answer.Words.emplace_back(word, count);
        return true;
    });
    answer.MoreWords = answer.Distinct - answer.Words.size();
    return answer;
}

TPrefixAnswer AnswerPrefix(const TTrietree &Trie, std::string_view Prefix, std::size_t Listed,
                           const TTrieStatistics &Whole, bool EmptyWord)
{
    if (const std::optional<TNodeId> root = Trie.Root(); root && Prefix.empty())
        return AnswerNode(Trie, *root, {}, Listed, Whole, EmptyWord);
    return AnswerPrefix(Trie, Prefix, Listed, EmptyWord);
}

TPrefixAnswer AnswerPrefix(const TTrietree &Trie, std::string_view Prefix, std::size_t Listed, bool EmptyWord)
{
    const std::optional<TPrefixFollow> walk = Trie.Follow(Prefix);
    if (walk && walk->Matched == Prefix.size())
        return AnswerNode(Trie, walk->Node, std::string(Prefix), Listed, EmptyWord);
    // Without a walk the outcome stays EmptyTrie; a walk cut short leaves the counts and words
    // empty.
    TPrefixAnswer answer;
    answer.Prefix = Prefix;
    if (walk) {
        answer.Outcome = TPrefixAnswer::Kind::Stopped;
        answer.Matched = walk->Matched;
        answer.Node = walk->Node;
    }
    return answer;
}
