#pragma once

#include <cstdint>
#include <string>

#include "levels/mapFile.h"
#include "levels/levelTable.h"

// The seeded rooms the searches are compared on: up to 4 x 4 cells with 2
// to 6 pieces, holes and merges by choice; some cut down so that their wall
// is the grid's edge, with a gap in it; some with the figure starting on a
// piece or a hole.
struct SeededRoom {
    Board board;
    LevelStart start{0, 0};
};

constexpr uint32_t seededRoomCount = 2000;

SeededRoom seededRoom(uint32_t seed);

// Crowded rooms of 3 x 3 to 5 x 4 cells with 8 to 12 pieces, four to eight
// of them gems, the rest in pairs of a kind (so that what merges by choice
// leave has partners to meet), sometimes a hole, the start on a free cell:
// merges by choice in chains, in rooms small enough to search through.
constexpr uint32_t gemRoomCount = 200;

SeededRoom gemRoom(uint32_t seed);

// The room as a map file's text and its start.
std::string describe(const SeededRoom& room);
