#include "seededRooms.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "rules/cellKind.h"
#include "rooms/roomGenerator.h"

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

std::string describe(const SeededRoom& room)
{
    return mapText(room.board) + "start " + std::to_string(room.start.col) + " " +
           std::to_string(room.start.row);
}
