// The tidy layered drawing of a tree in linear time (Buchheim, Juenger and Leipert's form of
// Reingold and Tilford's layout): each subtree is laid out once, its contours are followed through
// threads, siblings are pushed apart just enough, smaller subtrees between two that touch are
// spaced out evenly, and each parent is centred over its first and last child. No recursion: the
// nodes come numbered row by row, so a reverse pass meets every child before its parent.
#pragma once

#include "lab/drawing/DrawingMetrics.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace drawing {

using TIndex = std::uint32_t;
constexpr TIndex NoNode = std::numeric_limits<TIndex>::max();

// Nodes in level order: node 0 is the root, Parent[i] < i, a row's nodes left to right, and the
// children of node i are FirstChild[i] .. FirstChild[i + 1] - 1 (FirstChild holds one entry more
// than there are nodes). extents(i) gives node i's TExtents. Returns each node's centre; the
// leftmost box starts at 0.
template <typename ExtentsOf>
std::vector<double> LayOutTidy(std::span<const TIndex> Parent, std::span<const TIndex> FirstChild, ExtentsOf &&extents)
{
    const TIndex size = static_cast<TIndex>(Parent.size());
    std::vector<double> prelim(size, 0.0); // becomes the result
    std::vector<double> mod(size, 0.0);
    std::vector<TIndex> thread(size, NoNode);
    std::vector<TIndex> ancestor(size);
    for (TIndex i = 0; i < size; ++i)
        ancestor[i] = i;
    // The shifts and changes of one parent's children: a node has at most one child per letter.
    constexpr std::size_t MaxChildren = 26;
    double shiftOf[MaxChildren];
    double changeOf[MaxChildren];

    const auto hasChildren = [&](TIndex v) { return FirstChild[v + 1] != FirstChild[v]; };
    const auto nextLeft = [&](TIndex v) { return hasChildren(v) ? FirstChild[v] : thread[v]; };
    const auto nextRight = [&](TIndex v) { return hasChildren(v) ? FirstChild[v + 1] - 1 : thread[v]; };
    const auto separation = [&](TIndex left, TIndex right) { return extents(left).Right + Gap + extents(right).Left; };

    // Shifts the subtree of right sibling wr by shift, and spaces out those between wl and wr.
    const auto moveSubtree = [&](TIndex wl, TIndex wr, double shift, TIndex first) {
        const double subtrees = static_cast<double>(wr - wl);
        changeOf[wr - first] -= shift / subtrees;
        shiftOf[wr - first] += shift;
        changeOf[wl - first] += shift / subtrees;
        prelim[wr] += shift;
        mod[wr] += shift;
    };
    // Pushes the subtree of v clear of the subtrees of its left siblings.
    const auto apportion = [&](TIndex v, TIndex defaultAncestor, TIndex first) {
        TIndex vir = v, vor = v, vil = v - 1, vol = first;
        double sir = mod[vir], sor = mod[vor], sil = mod[vil], sol = mod[vol];
        TIndex right = nextRight(vil), left = nextLeft(vir);
        while (right != NoNode && left != NoNode) {
            vil = right;
            vir = left;
            vol = nextLeft(vol);
            vor = nextRight(vor);
            ancestor[vor] = v;
            const double shift = (prelim[vil] + sil) - (prelim[vir] + sir) + separation(vil, vir);
            if (shift > 0) {
                const TIndex from = Parent[ancestor[vil]] == Parent[v] ? ancestor[vil] : defaultAncestor;
                moveSubtree(from, v, shift, first);
                sir += shift;
                sor += shift;
            }
            sil += mod[vil];
            sir += mod[vir];
            sol += mod[vol];
            sor += mod[vor];
            right = nextRight(vil);
            left = nextLeft(vir);
        }
        if (right != NoNode && nextRight(vor) == NoNode) {
            thread[vor] = right;
            mod[vor] += sil - sor;
        }
        if (left != NoNode && nextLeft(vol) == NoNode) {
            thread[vol] = left;
            mod[vol] += sir - sol;
            defaultAncestor = v;
        }
        return defaultAncestor;
    };

    // Children before parents; a parent's prelim holds the midpoint of its children until its own
    // parent places it among its siblings.
    for (TIndex v = size; v-- > 0;) {
        const TIndex first = FirstChild[v], end = FirstChild[v + 1];
        if (first == end)
            continue;
        for (TIndex w = first; w < end; ++w)
            shiftOf[w - first] = changeOf[w - first] = 0;
        TIndex defaultAncestor = first;
        for (TIndex w = first + 1; w < end; ++w) {
            const double placed = prelim[w - 1] + separation(w - 1, w);
            if (hasChildren(w))
                mod[w] = placed - prelim[w];
            prelim[w] = placed;
            defaultAncestor = apportion(w, defaultAncestor, first);
        }
        double shift = 0, change = 0;
        for (TIndex w = end; w-- > first;) {
            prelim[w] += shift;
            mod[w] += shift;
            change += changeOf[w - first];
            shift += shiftOf[w - first] + change;
        }
        prelim[v] = (prelim[first] + prelim[end - 1]) / 2;
    }
    std::vector<TIndex>().swap(thread);
    std::vector<TIndex>().swap(ancestor);

    // Parents before children: add up the modifiers of each node's ancestors.
    for (TIndex v = 1; v < size; ++v) {
        const double above = mod[Parent[v]];
        prelim[v] += above;
        mod[v] += above;
    }
    double leftmost = std::numeric_limits<double>::infinity();
    for (TIndex v = 0; v < size; ++v)
        leftmost = std::min(leftmost, prelim[v] - extents(v).Left);
    for (double &x : prelim)
        x -= leftmost;
    return prelim;
}

} // namespace drawing
