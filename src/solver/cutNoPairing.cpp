/*
 * Decides that a board is lost when some visible piece has no way left to be cleared: no way off
 * the board, no hole its kind goes into and no partner it can meet. A partner that merges by
 * choice counts only if what the merge leaves could go on in turn. Pieces that depend on such a
 * leftover are also weighed against the number of merges by choice the board can still supply.
 */
#include "solver/cutNoPairing.h"

#include "solver/playerStep.h"

bool mergeByChoiceGoesOn(const PushDistances& distances, const PairRules& rules,
                         const std::vector<int>& cells, const Census& census, int one, int other)
{
    const Grid& grid = distances.grid();
    constexpr int far = PushDistances::far;
    return distances.anyMeetingCell(one, other, [&](int cell) {
        // What is left outside the visible board needs no clearing.
        if (!grid.visible(cell) || distances.offBoard(cell) < far) return true;
        for (int kind = 0; kind < 4; ++kind) {
            if (!rules.allowed[kind]) continue;
            if (rules.hole[kind] && distances.reachesHole(cell)) return true;
            // The merge uses up `one` and `other`, so what it leaves can only pair with a third
            // piece.
            for (int piece : census.pieces)
                if (piece != one && piece != other && rules.partner[kind][cells[piece]] &&
                    distances.meeting(cell, piece) < far)
                    return true;
        }
        return false;
    });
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
    for (int piece : census.pieces) {
        if (!grid.visible(piece)) continue;
        const int kind = cells[piece];
        bool clearedWithoutChoice = distances.offBoard(piece) < far;
        if (rules.hole[kind])
            for (int hole : census.holes)
                clearedWithoutChoice = clearedWithoutChoice || distances.toCell(piece, hole) < far;
        bool goes = clearedWithoutChoice;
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
        // With 5 choosers there are at most 5 / 2 = 2 merges by choice, so the third waiting piece
        // settles it.
        if (!clearedWithoutChoice && !rules.chooser[kind] && ++waiting > choosers / 2) return true;
    }
    return false;
}
