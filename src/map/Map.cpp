#include "map/Map.h"

#include <fstream>
#include <iostream>

#include "levels/mapFile.h"

Map::Map() : Map(100, 100) {}

Map::Map(std::int32_t sizeX, std::int32_t sizeY)
    : cells(new std::int32_t[static_cast<std::int64_t>(sizeX) * sizeY]()),
      sizeX(sizeX),
      sizeY(sizeY),
      capacity(static_cast<std::int64_t>(sizeX) * sizeY)
{
    std::cout << "Map object created\n";
    std::cout << "Map_sizeX: " << sizeX << "\n";
    std::cout << "Map_sizeY: " << sizeY << "\n";
}

Map::~Map()
{
    delete[] cells;
    std::cout << "Map object deleted\n";
}

void Map::fill(std::int32_t value)
{
    for (std::int32_t row = 0; row < sizeY; ++row)
        for (std::int32_t col = 0; col < sizeX; ++col) set(col, row, value);
}

void Map::save(const char* fileName) const
{
    std::cout << "Saving map " << fileName << "\n";
    std::ofstream out(fileName, std::ios::out | std::ios::trunc);
    writeMap(out, sizeX, sizeY, cells, MapLayout::numberALine);
}

// The game's own reading of a map file, lenient where the solver's is strict
// (levels/mapFile.h says why); the two share what the sizes must be. A file
// whose sizes are missing, not positive or too large for the grid is
// refused whole: the sizes and cells stay as they were. Once the sizes are
// taken, every cell is written; a cell whose number cannot be read gets the
// last number read before it (0 if there was none), so a truncated or
// damaged file still leaves a fully defined grid.
void Map::load(const char* fileName)
{
    std::cout << "Loading map " << fileName << "\n";
    std::ifstream in(fileName);

    std::int32_t newSizeX = 0;
    std::int32_t newSizeY = 0;
    if (!(in >> newSizeX >> newSizeY)) return;
    if (!mapSizesFit(newSizeX, newSizeY, capacity)) return;

    sizeX = newSizeX;
    sizeY = newSizeY;
    std::int32_t value = 0;
    const std::int64_t count = static_cast<std::int64_t>(sizeX) * sizeY;
    for (std::int64_t k = 0; k < count; ++k) {
        std::int32_t next;
        if (in >> next) value = next;
        cells[k] = value;
    }
}
