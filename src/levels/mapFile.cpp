#include "levels/mapFile.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Splits the text at whitespace; the file format has no other structure.
std::vector<std::string> tokens(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string token;
    while (in >> token) result.push_back(token);
    return result;
}

// An optional sign and decimal digits that fit a 32-bit signed integer.
bool toInt(const std::string& token, int& value)
{
    size_t pos = (token[0] == '+' || token[0] == '-') ? 1 : 0;
    if (pos == token.size()) return false;
    long long magnitude = 0;
    for (; pos < token.size(); ++pos) {
        if (!std::isdigit(static_cast<unsigned char>(token[pos]))) return false;
        magnitude = magnitude * 10 + (token[pos] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    long long signedValue = token[0] == '-' ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN) return false;
    value = static_cast<int>(signedValue);
    return true;
}

std::string describe(size_t position, int sizeX)
{
    if (position == 0) return "sizeX";
    if (position == 1) return "sizeY";
    const size_t cell = position - 2;
    return "the cell at column " + std::to_string(cell % sizeX) + ", row " +
           std::to_string(cell / sizeX);
}

}  // namespace

bool parseMapText(const std::string& text, Board& board, std::string& error)
{
    const std::vector<std::string> words = tokens(text);
    std::vector<int> numbers;
    int sizeX = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        int value = 0;
        if (!toInt(words[i], value)) {
            error = "not a 32-bit integer where " + describe(i, sizeX) +
                    " should be: '" + words[i] + "'";
            return false;
        }
        numbers.push_back(value);
        if (i == 0) sizeX = value;
        if (i == 1) {
            if (sizeX <= 0 || value <= 0) {
                error = "the sizes must be positive, not " + std::to_string(sizeX) +
                        " x " + std::to_string(value);
                return false;
            }
            if (!mapSizesFit(sizeX, value, maxBoardCells)) {
                error = "a grid of " + std::to_string(sizeX) + " x " + std::to_string(value) +
                        " holds more than the " + std::to_string(maxBoardCells) +
                        " cells the game's map can hold";
                return false;
            }
        }
    }
    if (numbers.size() < 2) {
        error = "the file does not start with the two sizes";
        return false;
    }
    const size_t cellCount = static_cast<size_t>(numbers[0]) * numbers[1];
    if (numbers.size() - 2 != cellCount) {
        error = "a " + std::to_string(numbers[0]) + " x " + std::to_string(numbers[1]) +
                " grid needs " + std::to_string(cellCount) + " cell values, the file holds " +
                std::to_string(numbers.size() - 2);
        return false;
    }
    board.sizeX = numbers[0];
    board.sizeY = numbers[1];
    board.cells.assign(numbers.begin() + 2, numbers.end());
    return true;
}

bool readMapFile(const std::string& path, Board& board, std::string& error)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + " is a directory, not a map file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    if (!parseMapText(text.str(), board, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void writeMap(std::ostream& out, std::int32_t sizeX, std::int32_t sizeY,
              const std::int32_t* cells, MapLayout layout)
{
    const bool rows = layout == MapLayout::rowALine;
    out << sizeX << (rows ? ' ' : '\n') << sizeY << '\n';
    const std::int64_t count = static_cast<std::int64_t>(sizeX) * sizeY;
    for (std::int64_t k = 0; k < count; ++k)
        out << cells[k] << (rows && (k + 1) % sizeX != 0 ? ' ' : '\n');
}

std::string mapText(const Board& board)
{
    std::ostringstream out;
    writeMap(out, board.sizeX, board.sizeY, board.cells.data(), MapLayout::rowALine);
    return out.str();
}
