#include "solver/bound/pushBound.h"

#include <algorithm>

#include "solver/bound/cuts/cutClosedArea.h"
#include "rules/cellKind.h"
#include "rules/pushRule.h"
#include "solver/bound/cuts/cutFrozen.h"
#include "solver/bound/cuts/cutLonelyChoosers.h"
#include "solver/bound/cuts/cutNoPairing.h"

namespace {

// The figure's cell when it may be on any piece.
constexpr int anywhere = -2;

// No hole is ever filled: no piece on the board fills one, and no merge by
// choice may leave one that does.
bool holesStay(const Board& board, const PairRules& rules)
{
    int choosers = 0;
    for (int value : board.cells) {
        if (!isPiece(value)) continue;
        if (pushOutcome(value, Hole) == PushOutcome::Fill) return false;
        choosers += rules.chooser[value];
    }
    if (choosers < 2 || !rules.choosing) return true;
    for (int kind = 0; kind < pieceKinds; ++kind)
        if (rules.allowed[kind] && pushOutcome(kind, Hole) == PushOutcome::Fill) return false;
    return true;
}

}  // namespace

PushBound::PushBound(const Grid& grid, unsigned allowedChoices)
    : grid_(grid),
      rules_(allowedChoices),
      distances_(grid, holesStay(grid.board(), rules_)),
      pairs_(distances_, rules_),
      held_(distances_, rules_),
      lines_(grid, rules_)
{
}

uint32_t PushBound::operator()(const std::vector<int>& cells) const
{
    takeCensus(grid_, cells, census_);
    return (*this)(cells, census_, anywhere);
}

uint32_t PushBound::operator()(const std::vector<int>& cells, const Census& census,
                               int figure) const
{
    int visible = 0;
    for (int piece : census.pieces) visible += grid_.visible(piece);
    if (visible == 0) return 0;
    if (cutNoPairing(distances_, rules_, cells, census)) return noWay;
    // A figure that may stand anywhere may stand in a wall, as a level's
    // start may be, and push a piece off its line from there.
    if (figure != anywhere && (figure < 0 || cells[figure] != Wall) &&
        (lines_.cut(cells, census) || cutLonelyChoosers(lines_, distances_, rules_, cells, census)))
        return noWay;
    // The closed area's rule holds the frozen one.
    if (figure != anywhere && (figure >= 0 ? cutClosedArea(held_, cells, census, figure)
                                           : cutFrozen(held_, cells, census, figure)))
        return noWay;
    const int paired = pairs_(cells, census);
    if (paired >= PushDistances::far) return noWay;
    return std::max(static_cast<uint32_t>(paired), static_cast<uint32_t>(visible + 1) / 2);
}
