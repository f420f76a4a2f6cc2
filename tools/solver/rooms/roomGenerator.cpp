/*
 * Carves a room out of a board of wall and fills it from one shuffled list of its cells. Pieces,
 * holes and start are taken from the list's end, in that order, so no two share a cell. A refused
 * request leaves `room` untouched.
 */
#include "rooms/roomGenerator.h"

#include <utility>
#include <vector>

#include "map/boardSize.h"
#include "rules/cellKind.h"
#include "generate/seededRandom.h"


bool generateRoom(int width, int height, int pieces, uint32_t seed, GeneratedRoom& room,
                  std::string& error)
{
    if (width < 1 || height < 1 || width > roomMaxWidth || height > roomMaxHeight) {
        error = "a room is 1 x 1 to " + std::to_string(roomMaxWidth) + " x " +
                std::to_string(roomMaxHeight) + " cells";
        return false;
    }
    if (pieces < 1 || pieces + 1 > width * height) {
        error = "a room of " + std::to_string(width) + " x " + std::to_string(height) +
                " cells holds 1 to " + std::to_string(width * height - 1) +
                " pieces and the start";
        return false;
    }
    // The size is mixed in, so one seed gives different streams for different rooms: 12 x 8 with 5
    // pieces adds 12805.
    SeededRandom random(seed * 0x100000001B3ull + static_cast<uint64_t>(width * 1000 + height * 100 + pieces));
    Board& board = room.board;
    board.sizeX = boardColumns;
    board.sizeY = boardRows;
    board.cells.assign(boardColumns * boardRows, Wall);
    // A room 10 wide may start on columns 1 to 3, which keeps the outer wall whole.
    const int left = 1 + random.below(roomMaxWidth - width + 1);
    const int top = 1 + random.below(roomMaxHeight - height + 1);
    std::vector<int> free;
    for (int row = top; row < top + height; ++row)
        for (int col = left; col < left + width; ++col) {
            board.cells[board.index(col, row)] = Floor;
            free.push_back(board.index(col, row));
        }
    // Shuffled, so that each next cell is a random free one.
    for (size_t i = free.size(); i > 1; --i) std::swap(free[i - 1], free[random.below(static_cast<int>(i))]);

    // Most pieces come in pairs of a kind; the rest are of any.
    int kind = 0;
    for (int piece = 0; piece < pieces; ++piece) {
        // Even pieces draw a new kind; odd ones repeat the last, except one time in four.
        if (piece % 2 == 0 || random.below(4) == 0) kind = random.below(4);
        board.cells[free.back()] = kind;
        free.pop_back();
    }
    // Up to a hole for every three pieces, while a cell is left for the start.
    const int holes = random.below(pieces / 3 + 2);
    for (int hole = 0; hole < holes && free.size() > 1; ++hole) {
        board.cells[free.back()] = Hole;
        free.pop_back();
    }
    // On 14 columns, cell 31 is column 3, row 2.
    room.start = LevelStart{free.back() % board.sizeX, free.back() / board.sizeX};
    return true;
}
