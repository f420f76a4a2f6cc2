#include "seededRooms.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "rules/cellKind.h"
#include "rooms/roomGenerator.h"
#include "generate/seededRandom.h"

namespace {

// The generated room for `seed`, its size and pieces from the seed too.
// Every fourth is cut down to the room and its wall, so that the wall is the
// grid's edge, and given a gap in it.
SeededRoom plainRoomOf(uint32_t seed)
{
    const int width = 2 + static_cast<int>(seed % 3);
    const int height = 2 + static_cast<int>(seed / 3 % 3);
    const int pieces = 2 + static_cast<int>(seed / 9 % 5);
    GeneratedRoom generated;
    std::string error;
    if (!generateRoom(width, height, std::min(pieces, width * height - 1), seed, generated, error))
        ADD_FAILURE() << error;
    SeededRoom room{generated.board, generated.start};
    if (seed % 4 != 0) return room;

    int left = 14, top = 10, right = 0, bottom = 0;
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 14; ++col)
            if (generated.board.at(col, row) != Wall) {
                left = std::min(left, col), right = std::max(right, col);
                top = std::min(top, row), bottom = std::max(bottom, row);
            }
    Board cut;
    cut.sizeX = right - left + 3;
    cut.sizeY = bottom - top + 3;
    for (int row = top - 1; row <= bottom + 1; ++row)
        for (int col = left - 1; col <= right + 1; ++col) cut.cells.push_back(generated.board.at(col, row));
    // A gap in the top wall, over one of the room's columns.
    cut.cells[cut.index(1 + static_cast<int>(seed / 4 % (right - left + 1)), 0)] = Floor;
    return SeededRoom{cut, LevelStart{generated.start.col - left + 1, generated.start.row - top + 1}};
}

}  // namespace

SeededRoom seededRoom(uint32_t seed)
{
    // In every fifth the figure starts on a piece or a hole, as a level whose
    // start was drawn over may have it.
    SeededRoom room = plainRoomOf(seed);
    if (seed % 5 != 2) return room;
    for (size_t cell = 0; cell < room.board.cells.size(); ++cell)
        if (isPiece(room.board.cells[cell]) || room.board.cells[cell] == Hole) {
            room.start = LevelStart{static_cast<int>(cell) % room.board.sizeX,
                                    static_cast<int>(cell) / room.board.sizeX};
            if (seed / 5 % 2 == 0) break;
        }
    return room;
}

SeededRoom gemRoom(uint32_t seed)
{
    SeededRandom random(0x6E6D5EEDull * (seed + 1));
    static const int sizes[][2] = {{3, 3}, {4, 3}, {5, 3}, {4, 4}, {5, 4}};
    const int* size = sizes[random.below(5)];
    const int width = size[0], height = size[1];
    const int pieces = std::min(8 + random.below(5), width * height - 1);
    SeededRoom room;
    Board& board = room.board;
    board.sizeX = width + 2;
    board.sizeY = height + 2;
    board.cells.assign(static_cast<size_t>(board.sizeX) * board.sizeY, Wall);
    std::vector<int> free;
    for (int row = 1; row <= height; ++row)
        for (int col = 1; col <= width; ++col) {
            board.cells[board.index(col, row)] = Floor;
            free.push_back(board.index(col, row));
        }
    for (size_t i = free.size(); i > 1; --i) std::swap(free[i - 1], free[random.below(static_cast<int>(i))]);
    const int gems = std::min(4 + random.below(5), pieces);
    for (int piece = 0, kind = 0; piece < pieces; ++piece) {
        if (piece >= gems && (piece - gems) % 2 == 0) kind = std::vector<int>{0, 1, 3}[random.below(3)];
        board.cells[free.back()] = piece < gems ? Piece2 : kind;
        free.pop_back();
    }
    if (free.size() > 1 && random.below(3) == 0) {
        board.cells[free.back()] = Hole;
        free.pop_back();
    }
    room.start = LevelStart{free.back() % board.sizeX, free.back() / board.sizeX};
    return room;
}

std::string describe(const SeededRoom& room)
{
    return mapText(room.board) + "start " + std::to_string(room.start.col) + " " +
           std::to_string(room.start.row);
}
