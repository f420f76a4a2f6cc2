#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "levels/mapFile.h"
#include "levels/levelTable.h"
#include "map/boardSize.h"

// Levels as plain text, one character a cell, many to a file (docs/levels.md
// has the grammar):
//
//   Title: Two by two
//   #####
//   #@S.S#
//   #####
//
// The one reader and writer of the format: zenk-solve reads collections with
// it, and the page reads and writes them through the solver's module.

// A level of the game: a board of the game's size (map/boardSize.h) of
// cells 0 to 7, and a start cell on it.

struct TextLevel {
    std::string title;  // each of the three on one line, or empty
    std::string author;
    std::string comment;
    Board board;
    LevelStart start{0, 0};
};

struct LevelCollection {
    std::string title;  // the file's "Collection:" line, or empty
    std::vector<TextLevel> levels;
};

// Where the text went wrong (line and column count from 1, the column in
// characters) and what should have stood there.
struct TextError {
    int line = 0;
    int column = 0;
    std::string expected;
};

// "line 3, column 5: expected ..."
std::string errorText(const TextError& error);

// The most a text of levels may hold, in bytes: thousands of levels, with
// room for long comments. A longer one is refused unread, so that a pasted,
// opened or linked text cannot fill memory (the page's links keep to the
// same bound when they unpack, in levels/collection-link.js).
constexpr size_t maxLevelTextBytes = size_t{1} << 20;
// And the most levels it may hold: a level of two characters still takes a
// whole board once read, and a level's number keeps to four digits.
constexpr size_t maxTextLevels = 9999;

// Reads one level or a collection of them. On an error, `collection` is left
// as it was: nothing is half loaded.
bool readLevelText(const std::string& text, LevelCollection& collection, TextError& error);

// Whether the writer takes the level: a 14 x 10 board of cells 0 to 7 with
// the start on it.
bool writableLevel(const TextLevel& level);

// A writable level as text, ending with a newline; the reader gives it back
// unchanged. The level's wall margins are left out as far as the reader's
// placement puts it back where it was.
std::string levelText(const TextLevel& level);

// The collection's title line, if any, and its levels, a blank line apart.
std::string collectionText(const LevelCollection& collection);
