#pragma once

#include <cstddef>
#include <string>

// zenk-solve's side of the text format (src/levels/levelText.h).

// --check FILE: reads a level or a collection in the text format and prints
// the --check table for its levels, numbered from 1 in the file's order.
// 0 when every level passes, 1 when one fails, 2 when the text is bad (the
// error names its line and column).
int checkLevelTextFile(const std::string& path, size_t memoryBudget);

// --text DIR: DIR/map_01.dat to map_15.dat, with the game's start cells, as
// one collection to standard output (data/levels/zenk.txt is made so).
// 0, or 2 when a map file cannot be read or written as text.
int printLevelSetText(const std::string& directory);
