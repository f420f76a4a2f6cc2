#include "levels/mapFile.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// A word longer than this is no number the game would write (an int32_t
// takes at most 11 characters, but leading zeros may pad it): it is refused
// as it stands, without reading on to its end.
constexpr size_t longestWord = 32;

bool isBlank(int character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');  // as operator>> splits
}

// The next word of the file, whitespace being its only structure: false at
// its end. A word is cut after longestWord + 1 characters, so that no file,
// however long its words, is held in memory whole.
bool nextWord(std::streambuf& in, std::string& word)
{
    using traits = std::char_traits<char>;
    word.clear();
    int character = in.sbumpc();
    while (character != traits::eof() && isBlank(character)) character = in.sbumpc();
    for (; character != traits::eof() && !isBlank(character); character = in.sbumpc()) {
        word += traits::to_char_type(character);
        if (word.size() > longestWord) break;
    }
    return !word.empty();
}

// A word as an error quotes it: cut short where it was cut.
std::string quotedWord(const std::string& word)
{
    return "'" + (word.size() > longestWord ? word.substr(0, longestWord) + "\u2026" : word) + "'";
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

// The sizes are checked as soon as they are read, so that a file whose
// header claims more than the game's map holds is refused before its cells
// are read; past the cells the game needs, the words are only counted.
bool parseMap(std::streambuf& in, Board& board, std::string& error)
{
    int sizeX = 0, sizeY = 0;
    size_t cellCount = 0;
    std::vector<int> cells;
    size_t count = 0;  // of the numbers read
    for (std::string word; nextWord(in, word); ++count) {
        int value = 0;
        if (!toInt(word, value)) {
            error = "not a 32-bit integer where " + describe(count, sizeX) + " should be: " + quotedWord(word);
            return false;
        }
        if (count == 0) sizeX = value;
        if (count == 1) {
            sizeY = value;
            if (sizeX <= 0 || sizeY <= 0) {
                error = "the sizes must be positive, not " + std::to_string(sizeX) + " x " + std::to_string(sizeY);
                return false;
            }
            if (!mapSizesFit(sizeX, sizeY, maxBoardCells)) {
                error = "a grid of " + std::to_string(sizeX) + " x " + std::to_string(sizeY) +
                        " holds more than the " + std::to_string(maxBoardCells) +
                        " cells the game's map can hold";
                return false;
            }
            cellCount = static_cast<size_t>(sizeX) * sizeY;
        }
        if (count >= 2 && cells.size() < cellCount) cells.push_back(value);
    }
    if (count < 2) {
        error = "the file does not start with the two sizes";
        return false;
    }
    if (count - 2 != cellCount) {
        error = "a " + std::to_string(sizeX) + " x " + std::to_string(sizeY) + " grid needs " +
                std::to_string(cellCount) + " cell values, the file holds " + std::to_string(count - 2);
        return false;
    }
    board.sizeX = sizeX;
    board.sizeY = sizeY;
    board.cells = std::move(cells);
    return true;
}

}  // namespace

bool parseMapText(const std::string& text, Board& board, std::string& error)
{
    std::stringbuf in(text, std::ios::in);
    return parseMap(in, board, error);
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
    // The file is read as it is parsed, never whole: its header may claim
    // far more than the game's map holds.
    const bool parsed = parseMap(*in.rdbuf(), board, error);
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    if (!parsed) {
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
