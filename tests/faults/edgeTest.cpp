// Levels that do not close their cells in, and grids smaller than the board:
// the player and the pieces stay inside the grid, nothing is read or written
// past it, and what lies beyond it is neither drawn nor counted as a piece.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "present/present.h"
#include "rules/cellKind.h"
#include "testSupport.h"

using namespace zenktest;

namespace {

constexpr int allocatedCells = 100 * 30;  // theMap's room
constexpr int outsideMark = 9;            // a value no rule ever writes

// Fills theMap's whole allocation with `mark` by loading a grid as large as
// it, so that whatever a later, smaller grid leaves beyond its own cells
// still holds the mark.
void markWholeAllocation(int mark)
{
    std::string text = "100 30\n";
    for (int k = 0; k < allocatedCells; ++k) text += std::to_string(mark) + " ";
    theMap.load(writeFile("mark.dat", text).c_str());
}

// Element k of the allocation: get does no bounds test, and with row 0 the
// column is the element's index.
int element(int k) { return theMap.get(k, 0); }

int elementsChangedPastGrid(int mark)
{
    int changed = 0;
    for (int k = theMap.getSizeX() * theMap.getSizeY(); k < allocatedCells; ++k) changed += element(k) != mark;
    return changed;
}

void step(SDLKey arrow)
{
    releaseAllKeys();
    drainEvents();
    holdKey(arrow);
    pushKeyDown(arrow);
    handleInput();
    releaseAllKeys();
    drainEvents();
}

const char* arrowName(SDLKey key)
{
    switch (key) {
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    default: return "Right";
    }
}

// The board as boardText gives it back: the player stands on floor.
std::vector<std::string> withoutPlayer(std::vector<std::string> rows)
{
    for (std::string& row : rows)
        for (char& cell : row)
            if (cell == '@') cell = '.';
    return rows;
}

struct EdgeCase {
    const char* name;
    std::vector<std::string> board;
    SDLKey arrow;
};

std::ostream& operator<<(std::ostream& out, const EdgeCase& c) { return out << c.name; }

class OpenEdge : public testing::TestWithParam<EdgeCase> {
protected:
    void SetUp() override
    {
        startGame();
        level = 1;
    }
};

// A step or a push that would leave the grid is refused as if by a wall:
// the player is where it was, no cell changed, nothing past the grid written.
TEST_P(OpenEdge, StepOrPushOffTheGridIsRefused)
{
    markWholeAllocation(outsideMark);
    loadBoard(GetParam().board);
    const int col = playerCol, row = playerRow;
    step(GetParam().arrow);
    EXPECT_EQ(playerCol, col);
    EXPECT_EQ(playerRow, row);
    EXPECT_EQ(playerX, 32 * col);
    EXPECT_EQ(playerY, 32 * row);
    EXPECT_EQ(boardText(), withoutPlayer(GetParam().board));
    EXPECT_EQ(elementsChangedPastGrid(outsideMark), 0);
}

// Every board is open to the edge on the side of the arrow. The pushes put a
// free floor cell where a step that wrapped round the row would land.
const std::vector<EdgeCase> edgeCases = {
    {"stepUpFromTopRow", {"@..", "..."}, SDLK_UP},
    {"stepLeftFromLeftColumn", {"@..", "..."}, SDLK_LEFT},
    {"stepRightFromRightColumn", {"..@", "..."}, SDLK_RIGHT},
    {"stepDownFromBottomRow", {"...", ".@."}, SDLK_DOWN},
    {"stepOffOneCellGrid", {"@"}, SDLK_RIGHT},
    {"pushLeftOffGrid", {"0@.", "..."}, SDLK_LEFT},
    {"pushRightOffGrid", {".@3", "..."}, SDLK_RIGHT},
    {"pushUpOffGrid", {"2.", "@."}, SDLK_UP},
    {"pushDownOffGrid", {"..", "@.", "1."}, SDLK_DOWN},
    {"pushRightOffTwoColumnGrid", {"@1", ".."}, SDLK_RIGHT},
};

INSTANTIATE_TEST_SUITE_P(Faults, OpenEdge, testing::ValuesIn(edgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SmallGrid : public testing::Test {
protected:
    void SetUp() override
    {
        startGame();
        level = 1;
    }
};

// A player standing outside the grid (a level smaller than its start cell)
// cannot step anywhere: every cell around it lies outside too.
TEST_F(SmallGrid, PlayerOutsideTheGridStaysPut)
{
    markWholeAllocation(outsideMark);
    loadBoard({"1.", ".."});
    playerCol = 5;
    playerRow = 3;
    playerX = 160;
    playerY = 96;
    for (SDLKey arrow : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}) {
        step(arrow);
        EXPECT_EQ(playerCol, 5) << arrowName(arrow);
        EXPECT_EQ(playerRow, 3) << arrowName(arrow);
        EXPECT_EQ(playerX, 160) << arrowName(arrow);
        EXPECT_EQ(playerY, 96) << arrowName(arrow);
    }
    EXPECT_EQ(boardText(), (std::vector<std::string>{"1.", ".."}));
    EXPECT_EQ(elementsChangedPastGrid(outsideMark), 0);
}

// Pieces left in the allocation beyond a small grid are not pieces of the
// level: a grid whose own cells hold none is solved.
TEST_F(SmallGrid, CellsBeyondTheGridHoldNoPiece)
{
    markWholeAllocation(Piece0);
    loadBoard({"#.", ".#"});
    checkLevelComplete();
    EXPECT_EQ(level, 2);

    level = 1;
    markWholeAllocation(Piece0);
    loadBoard({"#.", ".3"});
    checkLevelComplete();
    EXPECT_EQ(level, 1);
}

Uint16 pixelAt(int x, int y)
{
    SDL_LockSurface(screen);
    const auto* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
    const Uint16 value = reinterpret_cast<const Uint16*>(row)[x];
    SDL_UnlockSurface(screen);
    return value;
}

// Only the grid's own cells are painted; the rest of the board keeps what
// the screen held.
TEST_F(SmallGrid, CellsBeyondTheGridAreNotDrawn)
{
    if (!tileSheet) loadTiles();
    ASSERT_NE(tileSheet, nullptr);
    constexpr Uint16 background = 0x1234;
    markWholeAllocation(Piece0);
    loadBoard({"#.", "1#"});
    playerX = 13 * 32;  // the player's own tile is drawn wherever it stands
    playerY = 9 * 32;
    SDL_FillRect(screen, nullptr, background);
    drawMap();

    int paintedInside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) paintedInside += pixelAt(x, y) != background;
    EXPECT_GT(paintedInside, 0);

    int paintedOutside = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 448; ++x)
            if (x >= 64 || y >= 64) paintedOutside += pixelAt(x, y) != background;
    EXPECT_EQ(paintedOutside, 0);
}

}  // namespace
