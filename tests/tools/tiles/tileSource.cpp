/*
 * Parses the text art line by line into a palette and eight tiles, and packs colours to 16 bits.
 * Parsing stops at the first bad line, and the outcome travels in the error field, so callers
 * check that before using the rest.
 */
#include "tileSource.h"

#include <fstream>
#include <sstream>

TileSource readTileSource(const std::string& path)
{
    TileSource source;
    source.tiles.resize(tileCount);
    std::ifstream in(path);
    if (!in) {
        source.error = "cannot open " + path;
        return source;
    }
    std::string line;
    int lineNumber = 0;
    // Returns a copy of the source with the error set, including whatever was read before the bad
    // line.
    auto fail = [&](const std::string& why) {
        source.error = path + ":" + std::to_string(lineNumber) + ": " + why;
        return source;
    };
    bool inPalette = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;
        if (first == "palette") {
            inPalette = true;
        } else if (first == "tile") {
            int index = -1;
            words >> index;
            if (index < 0 || index >= tileCount || !source.tiles[index].empty())
                return fail("bad tile number");
            // Rows are taken raw, so a '#' or blank line here is not skipped.
            for (int row = 0; row < tileSize; ++row) {
                ++lineNumber;
                if (!std::getline(in, line) || line.size() != tileSize)
                    return fail("tile row is not 32 characters");
                source.tiles[index].push_back(line);
            }
            inPalette = false;
        } else if (inPalette && first.size() == 1) {
            std::string hex;
            words >> hex;
            if (hex.size() != 6)
                return fail("bad colour");
            source.palette[first[0]] = std::stoul(hex, nullptr, 16);
        } else {
            return fail("unexpected line");
        }
    }
    for (const auto& tile : source.tiles)
        if (tile.empty())
            source.error = "a tile is missing";
    return source;
}

std::uint16_t to565(std::uint32_t rgb)
{
    // The low bits are dropped, not rounded: 0x335577 gives 6, 21 and 14, packed as 0x32AE.
    unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
