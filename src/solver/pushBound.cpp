#include "solver/pushBound.h"

#include <algorithm>
#include <cstdlib>

#include "rules/cellKind.h"
#include "rules/pushRule.h"
#include "solver/playerStep.h"

namespace {

// 200 cells make tables of 80 KB each and take some 8 million steps to fill.
constexpr int tableLimit = 200;
constexpr uint16_t apart = UINT16_MAX;
constexpr int far = INT32_MAX / 4;

// The cells a piece can ever be pushed into: those that hold a piece, a hole
// or floor. Walls and the rest stay as they are and block every push.
bool takesPieces(int value) { return isPiece(value) || value == Hole || value == Floor; }

}  // namespace

PushBound::PushBound(const Grid& grid, unsigned allowedChoices)
    : grid_(grid), slot_(grid.cellCount(), -1)
{
    // Who meets whom, from the game's push rule.
    auto merges = [&](int kind, int other) {
        const PushOutcome outcome = pushOutcome(kind, other);
        return isMerge(outcome) && (outcome != PushOutcome::MergeByChoice || allowedChoices != 0);
    };
    for (int kind = 0; kind < 4; ++kind) {
        chooser_[kind] = merges(kind, kind) && pushOutcome(kind, kind) == PushOutcome::MergeByChoice;
        allowed_[kind] = (allowedChoices & (1u << kind)) != 0;
        for (int other = 0; other < 4; ++other)
            meet_[kind][other] = merges(kind, other) || merges(other, kind);
    }
    for (int kind = 0; kind < 4; ++kind) {
        const PushOutcome intoHole = pushOutcome(kind, Hole);
        hole_[kind] = intoHole == PushOutcome::Sink || intoHole == PushOutcome::Fill;
        for (int other = 0; other < 4; ++other) {
            // A piece that merges by choice may become any allowed kind.
            bool viaChoice = false;
            if (chooser_[other])
                for (int chosen = 0; chosen < 4; ++chosen)
                    viaChoice = viaChoice || (allowed_[chosen] && meet_[kind][chosen]);
            partner_[kind][other] = meet_[kind][other] || viaChoice;
        }
    }
    for (bool chooser : chooser_) choosing_ = choosing_ || chooser;
    for (int kind = 0; kind < 4; ++kind) {
        keepsApart_[kind] = !chooser_[kind];
        for (int other = 0; other < 4; ++other)
            if (other != kind && partner_[kind][other]) keepsApart_[kind] = false;
    }

    const std::vector<int>& cells = grid.board().cells;
    std::vector<int> slotCell;
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        if (takesPieces(cells[cell])) {
            slot_[cell] = slots_++;
            slotCell.push_back(cell);
        }
    if (slots_ > tableLimit) return;
    const size_t n = static_cast<size_t>(slots_);
    toCell_.assign(n * n, apart);
    std::vector<int> queue;
    for (size_t from = 0; from < n; ++from) {
        uint16_t* row = &toCell_[from * n];
        row[from] = 0;
        queue.assign(1, slotCell[from]);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int at = queue[head];
            for (Direction direction : allDirections) {
                // The figure stands behind the piece, wherever the walls let it.
                const int to = grid.next(at, direction);
                const int behind = grid.next(at, opposite(direction));
                if (to < 0 || slot_[to] < 0 || row[slot_[to]] != apart) continue;
                if (behind < 0 || cells[behind] == Wall) continue;
                row[slot_[to]] = static_cast<uint16_t>(row[slot_[at]] + 1);
                queue.push_back(to);
            }
        }
    }
    // Holes only ever close, so the holes of the level as loaded are the most
    // a piece can ever reach.
    reachesHole_.assign(n, false);
    for (size_t from = 0; from < n; ++from)
        for (size_t to = 0; to < n; ++to)
            if (cells[slotCell[to]] == Hole && toCell_[from * n + to] != apart) reachesHole_[from] = true;
    slotCell_ = slotCell;
    meeting_.assign(n * n, apart);
    for (size_t one = 0; one < n; ++one)
        for (size_t other = one; other < n; ++other) {
            int best = apart;
            for (size_t at = 0; at < n; ++at) {
                const int a = toCell_[one * n + at], b = toCell_[other * n + at];
                if (a != apart && b != apart) best = std::min(best, a + b);
            }
            meeting_[one * n + other] = meeting_[other * n + one] = static_cast<uint16_t>(best);
        }
}

int PushBound::toCell(int from, int to) const
{
    if (toCell_.empty()) {
        const int width = grid_.board().sizeX;
        return std::abs(from % width - to % width) + std::abs(from / width - to / width);
    }
    const int d = toCell_[static_cast<size_t>(slot_[from]) * slots_ + slot_[to]];
    return d == apart ? far : d;
}

int PushBound::meeting(int one, int other) const
{
    if (meeting_.empty()) return toCell(one, other);
    const int d = meeting_[static_cast<size_t>(slot_[one]) * slots_ + slot_[other]];
    return d == apart ? far : d;
}

bool PushBound::productGoesOn(const std::vector<int>& cells, const Census& census, int one,
                              int other) const
{
    if (toCell_.empty()) return true;
    const size_t n = static_cast<size_t>(slots_);
    const uint16_t* fromOne = &toCell_[static_cast<size_t>(slot_[one]) * n];
    const uint16_t* fromOther = &toCell_[static_cast<size_t>(slot_[other]) * n];
    for (size_t at = 0; at < n; ++at) {
        if (fromOne[at] == apart || fromOther[at] == apart) continue;
        const int cell = slotCell_[at];
        // Off the visible board the new piece may stay.
        if (!grid_.visible(cell)) return true;
        for (int kind = 0; kind < 4; ++kind) {
            if (!allowed_[kind]) continue;
            if (hole_[kind] && reachesHole_[at]) return true;
            for (int piece : census.pieces)
                if (piece != one && piece != other && partner_[kind][cells[piece]] &&
                    meeting(cell, piece) < far)
                    return true;
        }
    }
    return false;
}

void takeCensus(const Grid& grid, const std::vector<int>& cells, Census& census)
{
    census.pieces.clear();
    census.holes.clear();
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        if (isPiece(cells[cell])) census.pieces.push_back(cell);
        else if (cells[cell] == Hole) census.holes.push_back(cell);
    }
}

void censusAfter(const Census& before, const std::vector<int>& cells, int pushed, int beyond,
                 Census& after)
{
    after.pieces.clear();
    after.holes.clear();
    for (int piece : before.pieces)
        if (piece != pushed && piece != beyond) after.pieces.push_back(piece);
    if (isPiece(cells[beyond])) after.pieces.push_back(beyond);
    for (int hole : before.holes)
        if (hole != beyond || cells[beyond] == Hole) after.holes.push_back(hole);
}

uint32_t PushBound::operator()(const std::vector<int>& cells) const
{
    takeCensus(grid_, cells, census_);
    return (*this)(cells, census_);
}

uint32_t PushBound::operator()(const std::vector<int>& cells, const Census& census) const
{
    int visible = 0, choosers = 0;
    for (int piece : census.pieces) {
        visible += grid_.visible(piece);
        choosers += chooser_[cells[piece]];
    }
    // A push moves one piece. Its pushes count in its own distance and in
    // its partner's; a piece that merges by choice may count, through what it
    // becomes, in the distances of every later piece that meets that. So the
    // sum of the distances, each piece's weighed by how often its pushes can
    // count, is a bound too: a half for each piece, but 1 / (2 * choosers)
    // for the pieces that can merge by choice.
    const bool chains = choosing_ && choosers >= 2;
    const uint32_t perChooser = chains ? 1 : static_cast<uint32_t>(std::max(choosers, 1));
    const uint32_t perOther = static_cast<uint32_t>(std::max(choosers, 1));
    // A kind that meets only its own kind, and that no merge by choice can
    // make, keeps to itself: its pieces pair off or fall into holes, and the
    // cheapest way to do that for all of them is a bound of its own, added
    // to the rest since their pushes are apart.
    bool apart[4];
    uint64_t covered = 0;
    for (int kind = 0; kind < 4; ++kind) {
        apart[kind] = keepsApart_[kind] && !(chains && allowed_[kind]);
        if (!apart[kind]) continue;
        const int cost = cover(cells, census, kind);
        if (cost >= far) return noWay;
        covered += static_cast<uint64_t>(cost);
    }
    uint32_t bound = static_cast<uint32_t>(visible + 1) / 2;
    uint64_t weighed = 0;
    // Pieces that only what a merge by choice leaves can clear: each takes
    // one such merge, and each merge takes two pieces that merge by choice.
    int waiting = 0;
    for (int piece : census.pieces) {
        if (!grid_.visible(piece)) continue;
        const int kind = cells[piece];
        int nearest = far;
        if (hole_[kind])
            for (int hole : census.holes) nearest = std::min(nearest, toCell(piece, hole));
        bool clearedWithoutChoice = nearest < far;
        for (int other : census.pieces) {
            if (other == piece || !partner_[kind][cells[other]]) continue;
            const bool direct = meet_[kind][cells[other]];
            const int distance = meeting(piece, other);
            if (direct && distance < far) clearedWithoutChoice = true;
            if (distance >= nearest) continue;
            // A merge by choice leaves a piece that must go on to a hole or a
            // partner of its own; a piece waiting for what such a merge
            // leaves needs two pieces that merge by choice.
            if (direct ? chooser_[kind] && !productGoesOn(cells, census, piece, other) : choosers < 2)
                continue;
            nearest = distance;
        }
        if (nearest >= far) return noWay;
        if (!clearedWithoutChoice && !chooser_[kind] && ++waiting > choosers / 2) return noWay;
        bound = std::max(bound, static_cast<uint32_t>(nearest));
        if (!apart[kind])
            weighed += static_cast<uint64_t>(nearest) * (chooser_[kind] ? perChooser : perOther);
    }
    // In units of 1 / (2 * perOther) pushes.
    const uint64_t unit = 2 * static_cast<uint64_t>(perOther);
    return std::max(bound, static_cast<uint32_t>((covered * unit + weighed + unit - 1) / unit));
}

int PushBound::cover(const std::vector<int>& cells, const Census& census, int kind) const
{
    // The kind's visible pieces must go; one off the visible board may stay,
    // and so may serve as a partner that is never used up.
    int pieces[maxCovered];
    int count = 0;
    int alone[maxCovered];
    for (int piece : census.pieces) {
        if (cells[piece] != kind || !grid_.visible(piece)) continue;
        if (count == maxCovered) return 0;  // too many to pair off here: no bound
        pieces[count++] = piece;
    }
    for (int i = 0; i < count; ++i) {
        alone[i] = far;
        if (hole_[kind])
            for (int hole : census.holes) alone[i] = std::min(alone[i], toCell(pieces[i], hole));
        for (int piece : census.pieces)
            if (cells[piece] == kind && !grid_.visible(piece) && meet_[kind][kind])
                alone[i] = std::min(alone[i], meeting(pieces[i], piece));
    }
    // The cheapest cover of each set of the pieces: its first piece alone, or
    // paired with another.
    int best[1 << maxCovered];
    best[0] = 0;
    for (int set = 1; set < (1 << count); ++set) {
        int first = 0;
        while (!(set & (1 << first))) ++first;
        const int rest = set & ~(1 << first);
        int cost = std::min(far, alone[first] + best[rest]);
        if (meet_[kind][kind])
            for (int other = first + 1; other < count; ++other)
                if (rest & (1 << other))
                    cost = std::min(cost, meeting(pieces[first], pieces[other]) +
                                              best[rest & ~(1 << other)]);
        best[set] = cost;
    }
    return best[(1 << count) - 1];
}
