/*
 * Builds the graph of positions that pushes lead to from a start, then measures how far each is
 * from a solved one. A position is a board plus the smallest cell the figure can walk to, so
 * walking alone makes no new position. explore numbers positions as the store receives them and
 * expands them in that order, which makes the search breadth-first; expand tries the pushes and
 * addPush stores each result. measureToSolved needs those pushes, and deadEnds needs its
 * distances.
 */
#include "solver/pushGraph.h"

#include "rules/cellKind.h"
#include "solver/playerStep.h"

PushGraph::PushGraph(const Board& board, const SearchOptions& options)
    : board_(board),
      options_(options),
      codec_(board),
      store_(codec_.words()),
      area_(board),
      nextArea_(board),
      edgeCell_(board.cells.size()),
      seenCell_(board.cells.size())
{
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell) {
        edgeCell_[cell] = onEdge(board, cell);
        seenCell_[cell] = visible(board, cell);
    }
}

// Counts the arrays of measureToSolved before they exist, so that a graph explored within the
// budget leaves room to measure it.
size_t PushGraph::bytes() const
{
    // measureToSolved's arrays: a distance, a start of the pushes into it and
    // a place in the queue per position, and a push's origin per push.
    const size_t measuring = (store_.size() + 1) * 3 * sizeof(uint32_t) +
                             pushes_.size() * sizeof(uint32_t);
    return store_.bytesAtNextInsert() + solved_.bytes() + pushStart_.bytes() + pushes_.bytes() +
           measuring;
}

bool PushGraph::overBudget() const
{
    return bytes() > options_.memoryBudget || store_.size() > options_.stateLimit ||
           pushes_.size() >= UINT32_MAX / 2;
}

void PushGraph::explore(int start, bool untilSolved)
{
    untilSolved_ = untilSolved;
    // enclosed_ is lost once a piece or the figure can be on an edge cell; expand and addPush go
    // on checking this for later positions.
    for (size_t cell = 0; cell < board_.cells.size(); ++cell)
        if (isPiece(board_.cells[cell]) && edgeCell_[cell]) enclosed_ = false;
    if (edgeCell_[start]) enclosed_ = false;

    // The start is the one position whose figure may stand on a cell it can
    // never step onto again; such a start is stored apart from the cells
    // around it, beyond every cell's number.
    area_.from(board_.cells, start);
    const int cellCount = static_cast<int>(board_.cells.size());
    const bool startStands = area_.standsOn(board_.cells[start]);
    key_ = codec_.encode(startStands ? area_.smallestReached() : cellCount + start);
    store_.insert(key_.data());
    solved_.push_back(visiblePieces(board_) == 0);
    anySolved_ = solved_[0] != 0;
    stop_ = anySolved_ && untilSolved_;

    // The store grows while this loop runs, so it doubles as the queue. The budget is checked
    // between positions, so one expansion may pass it slightly.
    for (uint32_t position = 0; position < store_.size() && !stop_; ++position) {
        if (overBudget()) {
            complete_ = false;
            break;
        }
        // Pushed for solved positions too, which get an empty range, so that the index stays the
        // position's number.
        pushStart_.push_back(static_cast<uint32_t>(pushes_.size()));
        // A solved position ends the level: nothing follows it.
        if (!solved_[position]) expand(position);
        if (options_.progress && position % 1024 == 1023) options_.progress(store_.size());
    }
}

void PushGraph::expand(uint32_t position)
{
    codec_.decode(store_.key(position), cells_);
    const int cellCount = static_cast<int>(cells_.size());
    const int player = codec_.player(store_.key(position));
    // Undoes the start's offset: on a board of 100 cells, a stored 142 is a figure standing on
    // cell 42.
    area_.from(cells_, player < cellCount ? player : player - cellCount);
    int pieces = 0;
    for (int cell = 0; cell < cellCount; ++cell)
        if (isPiece(cells_[cell]) && seenCell_[cell]) ++pieces;

    for (int from : area_.reached()) {
        if (edgeCell_[from]) enclosed_ = false;
        for (Direction direction : allDirections) {
            const int pushed = area_.next(from, direction);
            if (pushed < 0 || !isPiece(cells_[pushed])) continue;
            const int kind = cells_[pushed];
            // Beyond the grid's edge a push is blocked.
            const int beyond = area_.next(pushed, direction);
            const PushOutcome outcome =
                beyond < 0 ? PushOutcome::Blocked : pushOutcome(kind, cells_[beyond]);
            // A collision starts the level over: it leads nowhere new.
            if (outcome == PushOutcome::Blocked || outcome == PushOutcome::Collide) continue;
            const int before = cells_[beyond];
            // Leaves out both cells of the push; addPush adds back whatever ends up beyond. With 5
            // visible pieces, a move onto visible floor gives 4 + 1, and two visible pieces that
            // vanish together give 3.
            const int left = pieces - seenCell_[pushed] - (isPiece(before) ? seenCell_[beyond] : 0);
            cells_[pushed] = Floor;
            const int becomes = beyondAfter(outcome, kind);
            if (becomes >= 0) {
                addPush(position, direction, pushed, beyond, becomes, -1, left);
            } else {
                // A negative result means the merged kind is chosen: each allowed kind becomes a
                // push of its own.
                for (int choice = 0; choice < 4 && !stop_; ++choice)
                    if (options_.allowedChoices & (1u << choice))
                        addPush(position, direction, pushed, beyond, choice, choice, left);
            }
            // Both cells are put back before the next push is tried, as all of a position's pushes
            // share cells_.
            cells_[pushed] = kind;
            cells_[beyond] = before;
            if (stop_) return;
        }
    }
}

void PushGraph::addPush(uint32_t from, Direction direction, int pushed, int beyond, int value,
                        int choice, int piecesLeft)
{
    cells_[beyond] = value;
    if (isPiece(value) && edgeCell_[beyond]) enclosed_ = false;
    const bool isSolved = piecesLeft + (isPiece(value) && seenCell_[beyond] ? 1 : 0) == 0;
    int representative = pushed;
    if (isSolved) {
        // The level ends here; the figure walks no further.
        if (edgeCell_[pushed]) enclosed_ = false;
    } else {
        // The figure ends up where the pushed piece stood. A separate walk is used because expand
        // is still going through the cells of area_.
        nextArea_.from(cells_, pushed);
        representative = nextArea_.smallestReached();
    }
    // Only the two cells and the figure differ from the old key, so a copy is patched instead of
    // encoding the whole board.
    key_.assign(store_.key(from), store_.key(from) + codec_.words());
    codec_.setCell(key_.data(), pushed, Floor);
    codec_.setCell(key_.data(), beyond, value);
    codec_.setPlayer(key_.data(), representative);
    const auto [number, isNew] = store_.insert(key_.data());
    if (isNew) {
        solved_.push_back(isSolved);
        if (isSolved) {
            anySolved_ = true;
            if (untilSolved_) stop_ = true;
        }
    }
    // Recorded even when the position was already known, since measureToSolved needs every way
    // into it.
    pushes_.push_back(Push{number, static_cast<uint16_t>(pushed), static_cast<uint8_t>(direction),
                           static_cast<int8_t>(choice)});
}

void PushGraph::measureToSolved()
{
    const size_t count = store_.size();
    toSolved_.assign(count, noWay);
    // The pushes turned round: for each position, the positions that lead
    // to it, in reverseStart[p] to reverseStart[p + 1].
    std::vector<uint32_t> reverseStart(count + 1, 0);
    // Counted one place up, so the running sum gives starts: pushes into positions 1, 1 and 2 of
    // three give 0, 0, 2, 1, then 0, 0, 2, 3.
    for (size_t e = 0; e < pushes_.size(); ++e) ++reverseStart[pushes_[e].to + 1];
    for (size_t p = 0; p < count; ++p) reverseStart[p + 1] += reverseStart[p];
    std::vector<uint32_t> origin(pushes_.size());
    for (uint32_t p = 0; p < count; ++p)
        for (size_t e = firstPush(p); e < endPush(p); ++e) origin[reverseStart[pushes_[e].to]++] = p;
    // Each start moved up to the next one's; move them back.
    for (size_t p = count; p > 0; --p) reverseStart[p] = reverseStart[p - 1];
    reverseStart[0] = 0;

    std::vector<uint32_t> queue;
    queue.reserve(count);
    // All solved positions start the queue at distance 0, so the first time a position is reached
    // backwards is by its fewest pushes.
    for (uint32_t p = 0; p < count; ++p)
        if (solved_[p]) {
            toSolved_[p] = 0;
            queue.push_back(p);
        }
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t to = queue[head];
        for (uint32_t e = reverseStart[to]; e < reverseStart[to + 1]; ++e)
            if (toSolved_[origin[e]] == noWay) {
                toSolved_[origin[e]] = toSolved_[to] + 1;
                queue.push_back(origin[e]);
            }
    }
}

// Where exploring ended early, positions not yet expanded have no pushes and count here too unless
// solved.
size_t PushGraph::deadEnds() const
{
    size_t count = 0;
    for (uint32_t distance : toSolved_) count += distance == noWay;
    return count;
}
