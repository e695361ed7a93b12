/*
 * Works out what part of a trie to draw, draws it into a scene, marks paths on it and keeps
 * whole-trie scenes for reuse. DrawingOptions turns a query into options, DrawScene makes a scene
 * of them, and TSceneCache finds a kept scene again by its trie and by SameDrawing. Scenes are
 * const and shared; the cache gives up old ones through LetGo, so that the last holder's freeing
 * runs on the thread pool.
 */
#include "lab/window/LabScene.h"

#include <QThreadPool>

std::shared_ptr<const TLabScene> DrawScene(std::shared_ptr<const TBuiltTrie> Built, TDrawingOptions Options)
{
    auto drawing = std::make_shared<const TTrieDrawing>(TTrieDrawing::Build(Built->Trie, Options));
    // A whole trie already has its statistics; only a subtree is counted anew. This must come
    // before Built and Options are moved from below.
    const TTrieStatistics drawn = Options.Start ? Statistics(Built->Trie, Options.Start) : Built->Statistics;
    return std::make_shared<const TLabScene>(
        TLabScene{std::move(Built), std::move(Options), std::move(drawing), drawn});
}

TDrawingOptions DrawingOptions(const TTrietree &Trie, std::string_view Query, bool Subtree, bool Compressed,
                               bool EmptyWord)
{
    TDrawingOptions options;
    options.Compressed = Compressed;
    options.EmptyWord = EmptyWord;
    if (Subtree && !Query.empty())
        if (const std::optional<TPrefixFollow> walk = Trie.Follow(Query); walk && walk->Matched != 0) {
            // When "cat" is asked and the trie holds only "ca", the drawing starts at the node of
            // "ca". If not even the first letter matches, Start stays unset and the whole trie is
            // drawn.
            options.Start = walk->Node;
            options.StartPrefix = Query.substr(0, walk->Matched);
        }
    return options;
}

bool SameDrawing(const TDrawingOptions &A, const TDrawingOptions &B)
{
    // A node has one prefix, so equal starts need no comparing of StartPrefix. Starts are
    // comparable only within one trie, which Find checks first.
    return A.Start == B.Start && A.Compressed == B.Compressed && A.EmptyWord == B.EmptyWord;
}

TMarks PathMarks(const TTrieDrawing &Drawing, std::string_view Spelled, TMark Mark, bool Stopped)
{
    TMarks marks;
    const std::string &start = Drawing.StartPrefix();
    if (!Spelled.starts_with(start))
        return marks;
    // Paths are followed from the drawing's start: below "ca", the word "cart" is looked up as
    // "rt".
    const TTrieDrawing::TPath path = Drawing.PathOf(Spelled.substr(start.size()));
    for (const TTrieDrawing::Index node : path.Nodes)
        marks.emplace_back(node, Mark);
    if (Stopped && !marks.empty())
        marks.back().second = TMark::Stopped;
    return marks;
}

TMarks AnswerMarks(const TTrieDrawing &Drawing, const TPrefixAnswer &Answer)
{
    if (Answer.Outcome == TPrefixAnswer::Kind::EmptyTrie || Answer.Prefix.empty())
        return {};
    return PathMarks(Drawing, std::string_view(Answer.Prefix).substr(0, Answer.Matched), TMark::Path,
                     Answer.Outcome == TPrefixAnswer::Kind::Stopped);
}

void TSceneCache::Keep(const std::shared_ptr<const TLabScene> &Scene)
{
    // One scene of another trie empties both slots, so that two tries are never kept together.
    for (std::shared_ptr<const TLabScene> &kept : Whole)
        if (kept && kept->Built != Scene->Built)
            LetGo(std::move(kept));
    if (!Scene->Options.Start)
        Whole[Scene->Options.Compressed] = Scene;
}

std::shared_ptr<const TLabScene> TSceneCache::Find(const TBuiltTrie &Built, const TDrawingOptions &Options) const
{
    const std::shared_ptr<const TLabScene> &kept = Whole[Options.Compressed];
    // Comparing addresses is enough: the kept scene holds its trie alive, so no other can take
    // that address.
    if (!kept || kept->Built.get() != &Built || !SameDrawing(kept->Options, Options))
        return nullptr;
    return kept;
}

void LetGoHeld(std::shared_ptr<const void> &&Object)
{
    // The task does nothing itself: the object is freed when the pool destroys the lambda. With
    // other holders left, the caller's hold simply ends.
    if (Object.use_count() == 1)
        QThreadPool::globalInstance()->start([last = std::move(Object)] {});
}
