#include "generate/candidate.h"

#include <algorithm>
#include <vector>

#include "map/boardSize.h"
#include "rules/cellKind.h"

namespace {

constexpr int columns = boardColumns;
constexpr int rows = boardRows;

// How a tier's candidates are drawn; each range is inclusive.
struct Shape {
    int roomsLow, roomsHigh;
    int sideLow, sideHigh;  // of each room, both ways
    int innerWallsLow, innerWallsHigh;
    int unitsLow, unitsHigh;
    int holesLow, holesHigh;  // spare holes, besides the units' own
};

// Few units: the generator adds more while it climbs (generate.cpp).
const Shape shapes[tierCount] = {
    {1, 1, 3, 6, 0, 2, 2, 2, 0, 1},
    {2, 2, 3, 5, 1, 4, 2, 3, 0, 1},
    {2, 3, 4, 6, 2, 6, 2, 2, 0, 1},
};

// The units, with how often each is drawn in twelve: two pieces of a kind,
// or a piece (-1: none) and a hole.
struct UnitKind {
    int first, second, hole, weight;
};
const UnitKind unitKinds[] = {
    {Piece0, Piece0, 0, 3}, {Piece1, Piece1, 0, 2}, {Piece3, Piece3, 0, 2},
    {Piece2, Piece2, 1, 1}, {Piece1, -1, 1, 3},     {Piece3, -1, 1, 1},
};
constexpr int unitWeights = 12;

int between(SeededRandom& random, int low, int high) { return low + random.below(high - low + 1); }

int cellIndex(int col, int row) { return col + row * columns; }

void carve(Board& board, int col0, int row0, int col1, int row1)
{
    for (int row = row0; row <= row1; ++row)
        for (int col = col0; col <= col1; ++col) board.cells[cellIndex(col, row)] = Floor;
}

// Whether every open cell (all but wall) joins every other.
bool floorJoined(const Board& board)
{
    std::vector<int> stack;
    std::vector<char> seen(board.cells.size(), 0);
    int floors = 0;
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell)
        if (board.cells[cell] != Wall) {
            ++floors;
            if (stack.empty()) {
                stack.push_back(cell);
                seen[cell] = 1;
            }
        }
    int reached = 0;
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        ++reached;
        for (int next : {cell - 1, cell + 1, cell - columns, cell + columns})
            if (board.cells[next] != Wall && !seen[next]) {
                seen[next] = 1;
                stack.push_back(next);
            }
    }
    return reached == floors;
}

// A floor cell, or -1 when `tries` draws found none that `fits`.
template <typename Fits>
int drawFloor(const Board& board, SeededRandom& random, Fits fits)
{
    for (int tries = 0; tries < 64; ++tries) {
        // The row first, then the column, each a statement of its own: as
        // two arguments of one call, the compiler picks their order (GCC's
        // build, which made the pinned levels and the days' list, drew the
        // row first; Clang's, the page's among them, the column).
        const int row = between(random, 1, rows - 2);
        const int col = between(random, 1, columns - 2);
        const int cell = cellIndex(col, row);
        if (board.cells[cell] == Floor && fits(cell)) return cell;
    }
    return -1;
}

// A piece there can be pushed one way or another: along a line of three
// cells clear of wall, the figure on one side, the way on the other.
bool pushable(const Board& board, int cell)
{
    const auto open = [&](int next) { return board.cells[next] != Wall; };
    return (open(cell - 1) && open(cell + 1)) || (open(cell - columns) && open(cell + columns));
}

void drawRooms(Board& board, const Shape& shape, SeededRandom& random)
{
    const int rooms = between(random, shape.roomsLow, shape.roomsHigh);
    int lastCol = 0, lastRow = 0;
    for (int room = 0; room < rooms; ++room) {
        const int width = between(random, shape.sideLow, shape.sideHigh);
        const int height = between(random, shape.sideLow, std::min(shape.sideHigh, rows - 2));
        const int col0 = between(random, 1, columns - 1 - width);
        const int row0 = between(random, 1, rows - 1 - height);
        carve(board, col0, row0, col0 + width - 1, row0 + height - 1);
        const int col = between(random, col0, col0 + width - 1);
        const int row = between(random, row0, row0 + height - 1);
        // A corridor from the room before, along one way and then the other.
        if (room > 0) {
            const bool acrossFirst = random.below(2) == 0;
            const int turnCol = acrossFirst ? col : lastCol;
            const int turnRow = acrossFirst ? lastRow : row;
            carve(board, std::min(lastCol, turnCol), std::min(lastRow, turnRow),
                  std::max(lastCol, turnCol), std::max(lastRow, turnRow));
            carve(board, std::min(col, turnCol), std::min(row, turnRow), std::max(col, turnCol),
                  std::max(row, turnRow));
        }
        lastCol = col;
        lastRow = row;
    }
    const int innerWalls = between(random, shape.innerWallsLow, shape.innerWallsHigh);
    for (int wall = 0; wall < innerWalls; ++wall) {
        const int cell = drawFloor(board, random, [](int) { return true; });
        if (cell < 0) continue;
        board.cells[cell] = Wall;
        if (!floorJoined(board)) board.cells[cell] = Floor;
    }
}

const UnitKind& drawUnitKind(SeededRandom& random)
{
    int pick = random.below(unitWeights);
    for (const UnitKind& kind : unitKinds) {
        if (pick < kind.weight) return kind;
        pick -= kind.weight;
    }
    return unitKinds[0];
}

void place(Board& board, SeededRandom& random, int value, bool piece)
{
    const int cell = drawFloor(board, random, [&](int at) { return !piece || pushable(board, at); });
    if (cell >= 0) board.cells[cell] = value;
}

// A unit's pieces on the board; its hole, if any, counted in `holes`.
void placeUnit(Board& board, SeededRandom& random, int& holes)
{
    const UnitKind& kind = drawUnitKind(random);
    place(board, random, kind.first, true);
    if (kind.second >= 0) place(board, random, kind.second, true);
    holes += kind.hole;
}

void placeStart(Candidate& candidate, SeededRandom& random)
{
    const int start = drawFloor(candidate.board, random, [](int) { return true; });
    if (start >= 0) candidate.start = {start % columns, start / columns};
}

// A cell of the board holding a piece, or -1 if none does.
int drawPiece(const Board& board, SeededRandom& random)
{
    std::vector<int> pieces;
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell)
        if (isPiece(board.cells[cell])) pieces.push_back(cell);
    return pieces.empty() ? -1 : pieces[random.below(static_cast<int>(pieces.size()))];
}

}  // namespace

Candidate drawCandidate(Tier tier, SeededRandom& random)
{
    const Shape& shape = shapes[static_cast<int>(tier)];
    Candidate candidate;
    candidate.board.sizeX = columns;
    candidate.board.sizeY = rows;
    candidate.board.cells.assign(columns * rows, Wall);
    Board& board = candidate.board;
    drawRooms(board, shape, random);
    const int units = between(random, shape.unitsLow, shape.unitsHigh);
    int holes = between(random, shape.holesLow, shape.holesHigh);
    for (int unit = 0; unit < units; ++unit) placeUnit(board, random, holes);
    for (int hole = 0; hole < holes; ++hole) place(board, random, Hole, false);
    placeStart(candidate, random);
    return candidate;
}

void mutateCandidate(Candidate& candidate, SeededRandom& random)
{
    Board& board = candidate.board;
    const int start = board.index(candidate.start.col, candidate.start.row);
    board.cells[start] = Wall;  // no piece, hole or wall goes on the start
    switch (random.below(10)) {
    case 0: case 1: case 2: case 3: {
        int holes = 0;
        placeUnit(board, random, holes);
        if (holes) place(board, random, Hole, false);
        break;
    }
    case 4: case 5: case 6: {
        const int piece = drawPiece(board, random);
        if (piece < 0) break;
        const int kind = board.cells[piece];
        board.cells[piece] = Floor;
        place(board, random, kind, true);
        break;
    }
    case 7: case 8: {
        const int cell = drawFloor(board, random, [](int) { return true; });
        if (cell < 0) break;
        board.cells[cell] = Wall;
        board.cells[start] = Floor;
        if (!floorJoined(board)) board.cells[cell] = Floor;
        break;
    }
    default:
        board.cells[start] = Floor;
        placeStart(candidate, random);
        return;
    }
    board.cells[start] = Floor;
}
