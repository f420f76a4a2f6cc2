// Arbitrary bytes as a level file: loaded into the game's grid, drawn on the
// dummy screen with the real tile sheet, walked on and pushed about with the
// real input handling, and tested for completion. Whatever the bytes, the
// grid stays within its room, the player's pixels follow its cell, a step
// that stays on the level lands on the grid, and nothing past the grid is
// written.
//
// Input: the level file's text, then optionally a NUL byte and the player's
// moves. Without a NUL the text's own bytes serve as the moves, so the
// shipped levels make useful seeds as they are.
//   move byte 0: the level number, 1 + b % 14 (completion can reach 15 at
//                most, never end the program)
//   move bytes 1, 2: the player's start column b % 16 - 1 and row b % 12 - 1,
//                so it may stand on the grid's edge or outside a small grid
//   each further byte, up to 64: bits 0-1 the arrow held, bit 5 a second
//                arrow held too, bits 2-4 all set hold R alone instead, bit 6
//                an Escape and bit 7 a window-close request queued first

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "present/present.h"
#include "testSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int allocatedCells = 100 * 30;  // theMap's room
constexpr int outsideMark = 9;            // a value no rule ever writes
constexpr std::size_t maxMoves = 64;

const SDLKey arrows[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};

std::string workDir;
std::string startDir;  // libFuzzer's own paths may be relative to it

// The game reads its assets relative to the working directory; libFuzzer
// reads and writes its corpus relative to the one it was started in.
class InWorkDir {
public:
    InWorkDir()
    {
        if (chdir(workDir.c_str()) != 0) std::abort();
    }
    ~InWorkDir()
    {
        if (chdir(startDir.c_str()) != 0) std::abort();
    }
};

// Counts the level loads the game reports, and keeps the output quiet.
class LoadCounter : public std::streambuf {
public:
    long loads = 0;

protected:
    int overflow(int c) override
    {
        if (c == '\n') {
            loads += line.rfind("Loading map ", 0) == 0;
            line.clear();
        } else if (c != EOF && line.size() < 64) {
            line += static_cast<char>(c);
        }
        return c;
    }

private:
    std::string line;
};

// Never destroyed: the game writes its last line from theMap's destructor,
// after this file's own statics may be gone.
LoadCounter& loadCounter = *new LoadCounter;

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "broken: %s (level %d, player (%d, %d) at (%d, %d), grid %d x %d)\n", what,
                 static_cast<int>(level), static_cast<int>(playerCol), static_cast<int>(playerRow),
                 static_cast<int>(playerX), static_cast<int>(playerY), static_cast<int>(theMap.getSizeX()),
                 static_cast<int>(theMap.getSizeY()));
    std::abort();
}

void check(bool holds, const char* what)
{
    if (!holds) broken(what);
}

int gridCells() { return theMap.getSizeX() * theMap.getSizeY(); }

// Element k of the allocation: get does no bounds test, and with row 0 the
// column is the element's index. Checks the first `span` elements past the
// grid's cells, all of them by default.
bool pastGridUntouched(int span = allocatedCells)
{
    const int end = std::min(allocatedCells, gridCells() + span);
    for (int k = gridCells(); k < end; ++k)
        if (theMap.get(k, 0) != outsideMark) return false;
    return true;
}

void checkGrid()
{
    check(theMap.getSizeX() > 0 && theMap.getSizeY() > 0, "grid size not positive");
    check(static_cast<std::int64_t>(theMap.getSizeX()) * theMap.getSizeY() <= allocatedCells,
          "grid larger than its room");
}

void checkPlayer()
{
    check(playerX == 32 * playerCol && playerY == 32 * playerRow, "pixel position not 32 times the cell");
}

void removeWorkDir()
{
    std::error_code ignored;
    fs::remove_all(workDir, ignored);
}

// One frame's input as a player makes it: keys held, their events queued,
// and a Return behind them that ends a kind selection if the step opens one.
void playMove(std::uint8_t move)
{
    const bool rAlone = ((move >> 2) & 7) == 7;
    const SDLKey arrow = arrows[move & 3];
    if (rAlone) {
        zenktest::holdKey(SDLK_r);
    } else {
        zenktest::holdKey(arrow);
        if (move & 0x20) zenktest::holdKey(arrows[(move + 1) & 3]);
    }
    if (move & 0x80) zenktest::pushQuit();
    if (move & 0x40) zenktest::pushKeyDown(SDLK_ESCAPE);
    zenktest::pushKeyDown(rAlone ? SDLK_r : arrow);
    zenktest::pushKeyDown(SDLK_RETURN);
    done = 0;
    handleInput();
    zenktest::releaseAllKeys();
    zenktest::drainEvents();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A private copy of the asset tree: restarts and completion load the
    // shipped levels from it, and the inputs are written beside them.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/zenk-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    workDir = pattern;
    startDir = fs::current_path().string();
    std::atexit(removeWorkDir);
    fs::copy(ZENK_DATA_DIR, workDir, fs::copy_options::recursive);
    InWorkDir inWorkDir;

    std::ofstream marks("marks.dat");
    marks << "100 30\n";
    for (int k = 0; k < allocatedCells; ++k) marks << outsideMark << ' ';
    marks.close();

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::cout.rdbuf(&loadCounter);
    initSystem();
    loadTiles();
    loadSounds();
    if (!screen || !tileSheet) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InWorkDir inWorkDir;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string levelText = input.substr(0, nul);
    const std::string moves = nul == std::string::npos ? input : input.substr(nul + 1);

    std::ofstream("input.dat", std::ios::binary | std::ios::trunc) << levelText;
    theMap.load("marks.dat");
    theMap.load("input.dat");
    checkGrid();
    check(pastGridUntouched(), "load wrote past the grid it read");

    auto moveByte = [&](std::size_t i) { return i < moves.size() ? static_cast<std::uint8_t>(moves[i]) : 0; };
    level = 1 + moveByte(0) % 14;
    playerCol = moveByte(1) % 16 - 1;
    playerRow = moveByte(2) % 12 - 1;
    playerX = 32 * playerCol;
    playerY = 32 * playerRow;

    drawMap();
    drawPlayer();
    presentFrame();

    // Until a level is loaded again, everything past the grid keeps its mark.
    bool sameGrid = true;
    for (std::size_t i = 3; i < moves.size() && i < 3 + maxMoves; ++i) {
        const int col = playerCol, row = playerRow;
        const long loadsBefore = loadCounter.loads;
        playMove(static_cast<std::uint8_t>(moves[i]));
        sameGrid = sameGrid && loadCounter.loads == loadsBefore;

        checkGrid();
        checkPlayer();
        if (loadCounter.loads == loadsBefore) {
            const bool moved = playerCol != col || playerRow != row;
            check(!moved || theMap.contains(playerCol, playerRow), "step landed off the grid");
        }
        // A stray write from a cell just off the grid lands within a row or
        // two past its cells; the whole rest is checked once at the end.
        if (sameGrid) check(pastGridUntouched(2 * theMap.getSizeX() + 2), "a step wrote past the grid");
        drawPlayer();
    }

    if (sameGrid) check(pastGridUntouched(), "a step wrote past the grid");
    drawMap();
    drawPlayer();
    presentFrame();
    checkLevelComplete();
    check(level >= 1 && level <= 15, "level out of range");
    checkGrid();
    checkPlayer();
    return 0;
}
