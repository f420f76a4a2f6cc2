/*
 * Plays a seeded run of edits on one board, keeping a full copy after each, and writes a board as
 * one line of text. Every choice comes from a single random stream, in order. Adding, dropping or
 * moving a draw can therefore change the boards of every seed.
 */
#include "rooms/drawingSession.h"

#include "map/boardSize.h"
#include "rules/cellKind.h"
#include "generate/seededRandom.h"

namespace {

// The editor's new level.
GeneratedRoom newLevel()
{
    GeneratedRoom level;
    level.board.sizeX = boardColumns;
    level.board.sizeY = boardRows;
    for (int row = 0; row < boardRows; ++row)
        for (int col = 0; col < boardColumns; ++col)
            level.board.cells.push_back(
                row == 0 || col == 0 || row == boardRows - 1 || col == boardColumns - 1 ? Wall : Floor);
    level.start = LevelStart{1, 1};
    return level;
}

// In a hundred edits: a wall, a hole, else a piece; a piece's partner follows
// it that often.
constexpr int wallsIn100 = 12, holesIn100 = 8, partnersIn100 = 85;

}  // namespace

std::vector<GeneratedRoom> drawingSession(uint32_t seed, int edits)
{
    SeededRandom random(seed * 0x100000001B3ull + 0x5E55);
    GeneratedRoom level = newLevel();
    Board& board = level.board;
    const int startCell = board.index(level.start.col, level.start.row);
    std::vector<GeneratedRoom> boards;
    int partnerOwed = -1;  // the kind whose partner may come next
    for (int edit = 0; edit < edits; ++edit) {
        // Edits only fill floor, so with 95 free cells at first a longer session ends early.
        std::vector<int> free;
        for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell)
            if (board.cells[cell] == Floor && cell != startCell) free.push_back(cell);
        if (free.empty()) break;
        // Drawn even if a partner, wall or hole replaces it.
        int value = random.below(4);
        if (partnerOwed >= 0 && random.below(100) < partnersIn100) {
            value = partnerOwed;
            partnerOwed = -1;
        } else {
            const int roll = random.below(100);
            // Rolls 0 to 11 give a wall, 12 to 19 a hole, the rest the kind drawn above.
            value = roll < wallsIn100 ? Wall : roll < wallsIn100 + holesIn100 ? Hole : value;
            partnerOwed = isPiece(value) ? value : -1;
        }
        board.cells[free[random.below(static_cast<int>(free.size()))]] = value;
        boards.push_back(level);
    }
    return boards;
}

std::string levelCode(const Board& board, LevelStart start)
{
    std::string code;
    // One character a cell holds only for values 0 to 9.
    for (int value : board.cells) code += static_cast<char>('0' + value);
    return code + "@" + std::to_string(start.col) + "," + std::to_string(start.row);
}
