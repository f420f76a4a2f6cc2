#pragma once

#include <cstdint>
#include <string>

#include "levels/mapFile.h"
#include "map/boardSize.h"
#include "levels/levelTable.h"

// Rooms made from a seed, for comparing searches and for timing them: a
// 14 x 10 board of wall around one open room of `width` x `height` cells (at
// most 12 x 8) holding `pieces` pieces of the four kinds, some of them in
// pairs, a hole or a few, and the start on a free floor cell. The same
// arguments give the same room on every machine.
struct GeneratedRoom {
    Board board;
    LevelStart start{0, 0};
};

constexpr int roomMaxWidth = boardColumns - 2;
constexpr int roomMaxHeight = boardRows - 2;

// False, with the reason in `error`, when the room does not fit the board or
// has no cell left for the start.
bool generateRoom(int width, int height, int pieces, uint32_t seed, GeneratedRoom& room,
                  std::string& error);
