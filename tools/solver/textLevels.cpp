/*
 * Connects the text format with the level checks and the map files. One function reads a text and
 * prints its check table, the other reads the numbered maps and prints them as text. Both go
 * through all levels before printing table or text, and report bad input with status 2.
 */
#include "textLevels.h"

#include <fstream>
#include <iostream>
#include <vector>

#include "levels/mapFile.h"
#include "solver/verdict/levelCheck.h"
#include "levels/levelTable.h"
#include "levels/levelText.h"

int checkLevelTextFile(const std::string& path, size_t memoryBudget)
{
    // A byte past what the reader takes is enough for it to refuse the file.
    std::ifstream in(path, std::ios::binary);
    std::string text(maxLevelTextBytes + 1, '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is normal here; only the
    // bad bit means a read error.
    if (!in.is_open() || in.bad()) {
        std::cerr << "zenk-solve: cannot read " << path << '\n';
        return 2;
    }
    // Cuts off the unused zero bytes, which would otherwise count as text.
    text.resize(static_cast<size_t>(in.gcount()));
    LevelCollection collection;
    TextError error;
    if (!readLevelText(text, collection, error)) {
        std::cerr << "zenk-solve: " << path << ": " << errorText(error) << '\n';
        return 2;
    }
    if (!collection.title.empty()) std::cout << "Collection: " << collection.title << "\n\n";
    SearchOptions options;
    options.memoryBudget = memoryBudget;
    std::vector<LevelReport> reports;
    for (size_t index = 0; index < collection.levels.size(); ++index) {
        const TextLevel& level = collection.levels[index];
        reports.push_back(checkBoard(level.board, static_cast<int>(index) + 1, level.start, options));
    }
    return printTable(std::cout, reports) ? 0 : 1;
}

int printLevelSetText(const std::string& directory)
{
    LevelCollection collection;
    collection.title = "ZENK";
    for (int level = 1; level <= levelCount; ++level) {
        TextLevel entry;
        std::string error;
        const std::string path = directory + "/" + levelFileName(level);
        entry.start = levelStart(level);
        // An empty `error` means the map was read but cannot be written as text.
        if (!readMapFile(path, entry.board, error) || !writableLevel(entry)) {
            std::cerr << "zenk-solve: " << (error.empty() ? path + ": not a 14 x 10 board of cells 0 to 7" : error)
                      << '\n';
            return 2;
        }
        collection.levels.push_back(entry);
    }
    // Reached only when every map was good, so a failure prints no partial collection.
    std::cout << collectionText(collection);
    return 0;
}
