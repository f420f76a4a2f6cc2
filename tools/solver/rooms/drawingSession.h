#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/mapFile.h"
#include "rooms/roomGenerator.h"

// A player drawing in the level editor, made from a seed: the editor's new
// level (floor walled in, 12 x 8 cells inside, the start on column 1, row 1),
// then one edit at a time on a free floor cell: mostly a piece, whose
// partner of the same kind usually comes next, now and then a wall or a
// hole. The same seed gives the same boards on every machine, for the native
// benchmark and the page's alike.
constexpr int sessionEdits = 14;

// The board after each edit, `edits` of them.
std::vector<GeneratedRoom> drawingSession(uint32_t seed, int edits = sessionEdits);

// The editor's level code of a board and its start: the 140 cell values as
// digits, row 0 first, then "@COL,ROW" (editor.html#level=...).
std::string levelCode(const Board& board, LevelStart start);
