#pragma once

#include <cstdint>

// The board store: a rectangular grid of integer cells, reached by column and
// row, that fills itself from a map file and can write itself to one. The
// grid gives no meaning to its values.
//
// Map file: whitespace-separated decimal integers, sizeX, sizeY, then
// sizeX * sizeY cell values row by row, column fastest.
class Map {
public:
    Map();
    Map(std::int32_t sizeX, std::int32_t sizeY);
    ~Map();

    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // Unchecked: the caller keeps 0 <= col < sizeX and 0 <= row < sizeY.
    void set(std::int32_t col, std::int32_t row, std::int32_t value) { cells[col + row * sizeX] = value; }
    std::int32_t get(std::int32_t col, std::int32_t row) const { return cells[col + row * sizeX]; }

    bool contains(std::int32_t col, std::int32_t row) const
    {
        return col >= 0 && col < sizeX && row >= 0 && row < sizeY;
    }

    void fill(std::int32_t value);
    std::int32_t getSizeX() const { return sizeX; }
    std::int32_t getSizeY() const { return sizeY; }

    void save(const char* fileName) const;
    void load(const char* fileName);

private:
    std::int32_t* cells;
    std::int32_t sizeX;
    std::int32_t sizeY;
    std::int64_t capacity;  // cells allocated; a load never grows past it
};
