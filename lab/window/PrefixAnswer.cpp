#include "PrefixAnswer.h"

TPrefixAnswer AnswerNode(const TTrietree &Trie, TNodeId Node, std::string Prefix, std::size_t Listed)
{
    TPrefixAnswer answer;
    answer.Matched = Prefix.size();
    answer.Node = Node;
    answer.Prefix = Prefix;
    const bool root = Prefix.empty();
    const TTrieStatistics below = LabModel::Statistics(Trie, root ? std::nullopt : std::optional(Node));
    answer.Distinct = below.DistinctWords;
    answer.Occurrences = below.Occurrences;
    answer.Count = root ? 0 : LabModel::NodeAt(Trie, Node).Count;
    answer.Outcome = answer.Count != 0 ? TPrefixAnswer::Kind::Word : TPrefixAnswer::Kind::Prefix;
    LabModel::ForEachWordFrom(Trie, Node, std::move(Prefix), [&](const std::string &word, std::int64_t count) {
        if (word.empty()) // the root's count: lines that end in a separator, not a word to list
            return true;
        if (answer.Words.size() == Listed)
            return false;
        answer.Words.emplace_back(word, count);
        return true;
    });
    answer.MoreWords = answer.Distinct - answer.Words.size();
    return answer;
}

TPrefixAnswer AnswerPrefix(const TTrietree &Trie, std::string_view Prefix, std::size_t Listed)
{
    const std::optional<TPrefixFollow> walk = LabModel::Follow(Trie, Prefix);
    if (walk && walk->Matched == Prefix.size())
        return AnswerNode(Trie, walk->Node, std::string(Prefix), Listed);
    TPrefixAnswer answer;
    answer.Prefix = Prefix;
    if (walk) {
        answer.Outcome = TPrefixAnswer::Kind::Stopped;
        answer.Matched = walk->Matched;
        answer.Node = walk->Node;
    }
    return answer;
}
