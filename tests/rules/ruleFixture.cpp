/*
 * Gives the rule tests a common start, boards they can turn, simulated key presses and checks of
 * the result. A test usually turns a drawing with facing, puts it into theMap with placeBoard,
 * takes a gridNow snapshot, calls press and compares. The functions pass almost everything through
 * the game's own globals, such as theMap, playerCol, playerRow and done, so a board must be placed
 * before a key is pressed.
 */
#include "ruleFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "gameWatch.h"
#include "testSupport.h"

namespace zenktest {

void RuleTest::SetUp()
{
    startGame();
    installTestCues();
    clearScript();
    releaseAllKeys();
    drainEvents();
    level = 1;
    done = 0;
    silenceCues();
    forgetCues();
}

void RuleTest::TearDown()
{
    // A watcher may hold references to locals of the test body, which are gone by now, so it is
    // dropped before anything else runs.
    watchFrames({});
    clearScript();
    releaseAllKeys();
}

// Rows grow downwards, so Up is -1. The push rule test also uses the index here as the kind on
// offer, 0 to 3.
const Direction directions[4] = {
    {"Up", SDLK_UP, 0, -1},
    {"Down", SDLK_DOWN, 0, +1},
    {"Right", SDLK_RIGHT, +1, 0},
    {"Left", SDLK_LEFT, -1, 0},
};

const Direction& direction(SDLKey key)
{
    for (const Direction& d : directions)
        if (d.key == key) return d;
    throw std::invalid_argument("not an arrow key");
}

std::vector<std::string> facing(const std::vector<std::string>& rightward, const Direction& d)
{
    if (d.key == SDLK_RIGHT) return rightward;
    if (d.key == SDLK_LEFT) {
        std::vector<std::string> mirrored;
        for (const std::string& row : rightward) mirrored.emplace_back(row.rbegin(), row.rend());
        return mirrored;
    }
    // Down: columns become rows, so the walk goes down the board; Up: the
    // same, read from the bottom.
    std::vector<std::string> turned(rightward.at(0).size(), std::string(rightward.size(), ' '));
    // "@k" becomes "@" above "k" for Down, and "k" above "@" for Up. No row may be longer than the
    // first, which sets the number of turned rows.
    for (std::size_t row = 0; row < rightward.size(); ++row)
        for (std::size_t col = 0; col < rightward[row].size(); ++col) turned[col][row] = rightward[row][col];
    if (d.key == SDLK_UP) return std::vector<std::string>(turned.rbegin(), turned.rend());
    return turned;
}

PlacedBoard placeBoard(const std::vector<std::string>& rows, int k, int c)
{
    // A column of -1 means the letter was not drawn, and its value is then not set. If a letter
    // occurs twice, the last one scanned counts and the earlier one is left as floor.
    PlacedBoard placed{{-1, -1}, {-1, -1}};
    std::vector<std::string> letters = rows;
    for (int row = 0; row < static_cast<int>(letters.size()); ++row)
        for (int col = 0; col < static_cast<int>(letters[row].size()); ++col) {
            char& letter = letters[row][col];
            if (letter == 'k') placed.k = {col, row};
            if (letter == 'c') placed.c = {col, row};
            if (letter == 'k' || letter == 'c') letter = '.';
        }
    loadBoard(letters);
    if (placed.k.col >= 0) theMap.set(placed.k.col, placed.k.row, k);
    if (placed.c.col >= 0) theMap.set(placed.c.col, placed.c.row, c);
    return placed;
}

std::vector<int> gridNow()
{
    std::vector<int> grid{theMap.getSizeX(), theMap.getSizeY()};
    for (int row = 0; row < theMap.getSizeY(); ++row)
        for (int col = 0; col < theMap.getSizeX(); ++col) grid.push_back(theMap.get(col, row));
    return grid;
}

namespace {

void expectPixelsOnCell()
{
    EXPECT_EQ(playerX, 32 * playerCol) << "playerX against playerCol " << playerCol;
    EXPECT_EQ(playerY, 32 * playerRow) << "playerY against playerRow " << playerRow;
}

}  // namespace

void press(const Direction& d, const std::vector<ScriptedEvent>& afterPress)
{
    std::vector<ScriptedEvent> script{keyDown(d.key, {d.key})};
    // A caller that passes its own events must include the key-up among them, since none is added
    // then.
    if (afterPress.empty()) script.push_back(keyUp(d.key, {}));
    script.insert(script.end(), afterPress.begin(), afterPress.end());
    setScript(script);
    do {
        done = handleInput();
        expectPixelsOnCell();
    } while (!scriptUsedUp());
    clearScript();
}

void expectLevel1Restarted(const std::string& stdoutText)
{
    EXPECT_NE(stdoutText.find("Loading map maps/map_01.dat\n"), std::string::npos) << stdoutText;
    EXPECT_EQ(playerCol, 5);
    EXPECT_EQ(playerRow, 3);
    EXPECT_EQ(playerX, 160);
    EXPECT_EQ(playerY, 96);
    // Copied first, because the load below overwrites theMap.
    const std::vector<int> restarted = gridNow();
    theMap.load("maps/map_01.dat");
    EXPECT_EQ(gridNow(), restarted) << "the grid is not what level 1's file holds";
}

bool screenShowsTile(Cell cell, int index)
{
    constexpr int size = 32;  // tiles sit side by side in one row of the sheet
    if (!screen || !tileSheet) return false;
    const SDL_PixelFormat* format = screen->format;
    // The tile is copied into the screen's own pixel format, so that equal pictures have equal
    // bytes.
    SDL_Surface* tile = SDL_CreateRGBSurface(SDL_SWSURFACE, size, size, format->BitsPerPixel, format->Rmask,
                                             format->Gmask, format->Bmask, format->Amask);
    SDL_Rect from{static_cast<Sint16>(index * size), 0, size, size};
    SDL_BlitSurface(tileSheet, &from, tile, nullptr);

    SDL_LockSurface(screen);
    SDL_LockSurface(tile);
    const int rowBytes = size * format->BytesPerPixel;
    bool same = true;
    for (int y = 0; y < size && same; ++y) {
        // Rows are stepped by pitch, which may exceed the visible width. Cell (2, 1) starts 32
        // lines down and 64 pixels in.
        const auto* shown = static_cast<const Uint8*>(screen->pixels) + (cell.row * size + y) * screen->pitch +
                            cell.col * size * format->BytesPerPixel;
        const auto* wanted = static_cast<const Uint8*>(tile->pixels) + y * tile->pitch;
        same = std::memcmp(shown, wanted, rowBytes) == 0;
    }
    SDL_UnlockSurface(tile);
    SDL_UnlockSurface(screen);
    SDL_FreeSurface(tile);
    return same;
}

}  // namespace zenktest
