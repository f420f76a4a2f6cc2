#include "solver/bound/cuts/cutNoPairing.h"

#include "rules/cellKind.h"
#include "solver/bound/cuts/choosersApart.h"
#include "solver/model/press.h"

bool mergeByChoiceGoesOn(const PushDistances& distances, const PairRules& rules,
                         const std::vector<int>& cells, const Census& census, int one, int other)
{
    const Grid& grid = distances.grid();
    constexpr int far = PushDistances::far;
    return distances.anyMeetingCell(one, other, [&](int cell) {
        if (!grid.visible(cell) || distances.offBoard(cell) < far) return true;
        if (rules.chosenSinks && distances.reachesHole(cell)) return true;
        for (int piece : census.pieces)
            if (piece != one && piece != other && rules.chosenMeets[cells[piece]] &&
                distances.meeting(cell, piece) < far)
                return true;
        return false;
    });
}

bool countsComeOutEven(const PairRules& rules, const std::vector<int>& cells,
                       const Census& census, int fewestMade, int mostMade)
{
    int count[pieceKinds] = {};
    for (int piece : census.pieces) ++count[cells[piece]];
    int odd = 0;
    bool anyMade = false;  // some kind a merge by choice may leave pairs off
    for (int kind = 0; kind < pieceKinds; ++kind) {
        if (rules.chooser[kind]) continue;
        anyMade = anyMade || rules.allowed[kind];
        if (count[kind] % 2 == 0) continue;
        if (!rules.allowed[kind]) return false;
        ++odd;
    }
    for (int made = fewestMade; made <= mostMade; ++made) {
        if (made > 0 && !(rules.choosing && anyMade)) break;
        if (made >= odd && (made - odd) % 2 == 0) return true;
    }
    return false;
}

bool cutNoPairing(const PushDistances& distances, const PairRules& rules,
                  const std::vector<int>& cells, const Census& census)
{
    const Grid& grid = distances.grid();
    constexpr int far = PushDistances::far;
    int choosers = 0;
    for (int piece : census.pieces) choosers += rules.chooser[cells[piece]];
    // Pieces that only what a merge by choice leaves can clear: each takes
    // one such merge, and each merge takes two pieces that merge by choice.
    int waiting = 0;
    bool everyPieceMerges = true;
    for (int piece : census.pieces) {
        if (!grid.visible(piece)) {
            everyPieceMerges = false;
            continue;
        }
        const int kind = cells[piece];
        bool clearedWithoutChoice = distances.offBoard(piece) < far;
        if (rules.hole[kind])
            for (int hole : census.holes)
                clearedWithoutChoice = clearedWithoutChoice || distances.toCell(piece, hole) < far;
        bool goes = clearedWithoutChoice;
        everyPieceMerges = everyPieceMerges && !goes;
        for (int other : census.pieces) {
            if (other == piece || !rules.partner[kind][cells[other]]) continue;
            if (distances.meeting(piece, other) >= far) continue;
            if (rules.merge[kind][cells[other]]) {
                if (!rules.chooser[kind]) clearedWithoutChoice = true;
                else if (!mergeByChoiceGoesOn(distances, rules, cells, census, piece, other))
                    continue;
            } else if (choosers < 2) {
                continue;
            }
            goes = true;
        }
        if (!goes) return true;
        if (!clearedWithoutChoice && !rules.chooser[kind] && ++waiting > choosers / 2) return true;
    }
    // b merges by choice leave p pieces that merge by choice again, with
    // choosers + p = 2b and p < b: m = choosers - b pieces of other kinds,
    // 1 <= m <= choosers / 2; and m is at least the pieces that merge by
    // choice no two of which meet (choosersApart.h). Where no merge by
    // choice may leave such a piece again, p = 0: they pair off, m =
    // choosers / 2, and an odd one out is never cleared.
    if (!everyPieceMerges) return false;
    bool choosersAgain = false;
    for (int kind = 0; kind < pieceKinds; ++kind)
        choosersAgain = choosersAgain || (rules.chooser[kind] && rules.allowed[kind]);
    const int most = choosers / 2;
    if (!choosersAgain) return choosers % 2 != 0 || !countsComeOutEven(rules, cells, census, most, most);
    if (!countsComeOutEven(rules, cells, census, choosers > 0 ? 1 : 0, most)) return true;
    return choosers >= 3 &&
           !countsComeOutEven(rules, cells, census, choosersApart(distances, rules, cells, census), most);
}
