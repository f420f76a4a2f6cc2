#include <algorithm>

#include "map/boardSize.h"
#include "rules/cellKind.h"
#include "levels/levelLegend.h"
#include "levels/levelText.h"
#include "levels/utf8.h"

namespace {

// A title, author or comment as one line of text, each control character
// (the line ends and tabs among them) a space: the reader takes no other.
std::string oneLine(const std::string& given)
{
    std::string value;
    for (size_t at = 0; at < given.size();) {
        const size_t length = utf8Length(given, at);
        const bool control = length > 0 && isControl(utf8CodePoint(given, at, length));
        const size_t taken = std::max<size_t>(length, 1);  // a stray byte is kept as it is
        value += control ? std::string(" ") : given.substr(at, taken);
        at += taken;
    }
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// The cells from `low` to `high` (inclusive) of a line of `size` cells,
// widened as little as it takes for the reader to centre them where they are.
void spanPlacedBack(int low, int high, int size, int& begin, int& end)
{
    for (int length = high - low + 1; length <= size; ++length)
        for (begin = std::max(0, high + 1 - length); begin <= low; ++begin)
            if (begin + length <= size && begin == (size - length) / 2) {
                end = begin + length;
                return;
            }
    begin = 0;
    end = size;
}

}  // namespace

bool writableLevel(const TextLevel& level)
{
    const Board& board = level.board;
    if (board.sizeX != boardColumns || board.sizeY != boardRows ||
        board.cells.size() != static_cast<size_t>(boardColumns * boardRows) ||
        !board.inside(level.start.col, level.start.row))
        return false;
    for (int cell : board.cells)
        if (cell < Piece0 || cell > Floor) return false;
    return true;
}

std::string levelText(const TextLevel& level)
{
    std::string text;
    for (const char* key : {"Title", "Author", "Comment"}) {
        const std::string value = oneLine(level.*textKey(key));
        if (!value.empty()) text += key + std::string(": ") + value + "\n";
    }
    const Board& board = level.board;
    int lowCol = level.start.col, highCol = lowCol, lowRow = level.start.row, highRow = lowRow;
    for (int row = 0; row < board.sizeY; ++row)
        for (int col = 0; col < board.sizeX; ++col)
            if (board.at(col, row) != Wall) {
                lowCol = std::min(lowCol, col);
                highCol = std::max(highCol, col);
                lowRow = std::min(lowRow, row);
                highRow = std::max(highRow, row);
            }
    // A ring of wall around what is not wall, as a level is drawn by hand.
    int left = 0, right = 0, top = 0, bottom = 0;
    spanPlacedBack(std::max(0, lowCol - 1), std::min(board.sizeX - 1, highCol + 1), board.sizeX, left, right);
    spanPlacedBack(std::max(0, lowRow - 1), std::min(board.sizeY - 1, highRow + 1), board.sizeY, top, bottom);
    const bool startOnFloor = board.at(level.start.col, level.start.row) == Floor;
    for (int row = top; row < bottom; ++row) {
        for (int col = left; col < right; ++col) {
            const bool start = col == level.start.col && row == level.start.row;
            text += start && startOnFloor ? startSymbol : characterOf(board.at(col, row));
        }
        text += '\n';
    }
    if (!startOnFloor)
        text += "Start: " + std::to_string(level.start.col - left) + "," +
                std::to_string(level.start.row - top) + "\n";
    return text;
}

std::string collectionText(const LevelCollection& collection)
{
    std::string text;
    const std::string title = oneLine(collection.title);
    if (!title.empty()) text += "Collection: " + title + "\n";
    for (const TextLevel& level : collection.levels) text += (text.empty() ? "" : "\n") + levelText(level);
    return text;
}
