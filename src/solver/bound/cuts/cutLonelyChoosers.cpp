/*
 * Counts the lines that hold exactly one piece merging by choice and compares them with the pieces
 * of that sort left to send there. The lines counted share no cell, so each needs a piece of its
 * own. A tie passes to countsComeOutEven. True means the board can't be cleared; false proves
 * nothing.
 */
#include "solver/bound/cuts/cutLonelyChoosers.h"

#include "rules/cellKind.h"
#include "solver/bound/cuts/cutNoPairing.h"

namespace {

bool share(const ConfinedLines::Line& one, const ConfinedLines::Line& other)
{
    for (int cell : one.cells)
        for (int at : other.cells)
            if (cell == at) return true;
    return false;
}

}  // namespace

bool cutLonelyChoosers(const ConfinedLines& lines, const PushDistances& distances,
                       const PairRules& rules, const std::vector<int>& cells,
                       const Census& census)
{
    if (!rules.choosing || lines.lines().empty()) return false;
    int choosers = 0;
    for (int piece : census.pieces) choosers += rules.chooser[cells[piece]];
    if (choosers == 0) return false;
    std::vector<const ConfinedLines::Line*> lonelyRows, lonelyColumns;
    for (const ConfinedLines::Line& line : lines.lines()) {
        int on = 0;
        // `chooser` is indexed by piece kind, so isPiece must be tested first.
        for (int cell : line.cells) on += isPiece(cells[cell]) && rules.chooser[cells[cell]];
        if (on == 1) (line.across ? lonelyRows : lonelyColumns).push_back(&line);
    }
    if (lonelyRows.empty() && lonelyColumns.empty()) return false;
    // Rows share no cell with rows, nor columns with columns: all of one way
    // and those of the other way that cross none of them.
    const auto crossesNone = [](const ConfinedLines::Line* line,
                                const std::vector<const ConfinedLines::Line*>& others) {
        for (const ConfinedLines::Line* other : others)
            if (share(*line, *other)) return false;
        return true;
    };
    const Grid& grid = distances.grid();
    constexpr int far = PushDistances::far;
    // One hole, hidden piece or way off the board gives some piece another end, and the counts
    // need not come out even.
    bool everyPieceMerges = census.holes.empty();
    for (int piece : census.pieces)
        everyPieceMerges = everyPieceMerges && grid.visible(piece) && distances.offBoard(piece) >= far;
    // Either choice of lines is valid by itself, so one that cuts is enough.
    for (int way = 0; way < 2; ++way) {
        const auto& all = way == 0 ? lonelyRows : lonelyColumns;
        const auto& crossing = way == 0 ? lonelyColumns : lonelyRows;
        int lonely = static_cast<int>(all.size());
        for (const ConfinedLines::Line* line : crossing) lonely += crossesNone(line, all);
        const int sendable = choosers - lonely;
        // Of 5 such pieces with 3 lonely, 2 can be sent, and 3 > 2 cuts; 6 with 3 is a tie.
        if (lonely > sendable) return true;
        if (lonely == sendable && everyPieceMerges &&
            !countsComeOutEven(rules, cells, census, lonely, lonely))
            return true;
    }
    return false;
}
