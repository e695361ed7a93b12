// What the window shows of one text: its trie, and the drawing of the trie or of a part of it.
#pragma once

#include "lab/canvas/DrawingMarks.h"
#include "lab/drawing/TrieDrawing.h"
#include "lab/window/PrefixAnswer.h"
#include "lab/window/TrieBuild.h"

#include <memory>
#include <string_view>
#include <utility>

struct TLabScene {
    std::shared_ptr<const TBuiltTrie> Built;
    TDrawingOptions Options;
    std::shared_ptr<const TTrieDrawing> Drawing;
    TTrieStatistics Drawn; // of what is drawn: the whole trie, or the subtree below the start
};

// The scenes of the whole trie kept while a part of it or another view is shown, one plain and one
// compressed, so that going back to one is at once.
class TSceneCache {
public:
    // Keeps Scene if it draws a whole trie; a scene of another trie lets those kept go.
    void Keep(const std::shared_ptr<const TLabScene> &Scene);
    // The scene kept that draws Built as Options ask, or none.
    std::shared_ptr<const TLabScene> Find(const TBuiltTrie &Built, const TDrawingOptions &Options) const;

private:
    std::shared_ptr<const TLabScene> Whole[2]; // plain, compressed
};

// Lets a scene or anything else go on the thread pool, where freeing gigabytes holds no one up,
// when no one else holds it. It is given, never copied: a copy would be one more holder, and the
// last holder would free it wherever it lets go.
void LetGoHeld(std::shared_ptr<const void> &&Object);
template <typename T> void LetGo(std::shared_ptr<T> &&Object)
{
    LetGoHeld(std::move(Object));
}

// The drawing of Built as Options ask, made on the thread that calls it.
std::shared_ptr<const TLabScene> DrawScene(std::shared_ptr<const TBuiltTrie> Built, TDrawingOptions Options);

// What to draw of Trie: the whole, or with Subtree the part below as much of Query as the trie holds;
// the root's count only with EmptyWord.
TDrawingOptions DrawingOptions(const TTrietree &Trie, std::string_view Query, bool Subtree, bool Compressed,
                               bool EmptyWord = false);
bool SameDrawing(const TDrawingOptions &A, const TDrawingOptions &B);

// Marks the drawn path of Spelled (letters from the root) with Mark; where Stopped, the walk's last
// node is marked as where the search stopped.
TMarks PathMarks(const TTrieDrawing &Drawing, std::string_view Spelled, TMark Mark, bool Stopped = false);
// The path of an answer: to the node reached, ending where the search stopped when it did.
TMarks AnswerMarks(const TTrieDrawing &Drawing, const TPrefixAnswer &Answer);
