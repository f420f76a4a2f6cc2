#pragma once

// The tile sheet's text source (tools/tiles/tiles.txt), read independently of
// the generator so the tests check the generator rather than repeat it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int tileSize = 32;
constexpr int tileCount = 8;

struct TileSource {
    std::map<char, std::uint32_t> palette;        // character -> 0xRRGGBB
    std::vector<std::vector<std::string>> tiles;  // tiles[n][row], 32 x 32
    std::string error;                            // empty when read whole
};

TileSource readTileSource(const std::string& path);

// The 16-bit value a 24-bit colour becomes in an RGB 5-6-5 sheet.
std::uint16_t to565(std::uint32_t rgb);
