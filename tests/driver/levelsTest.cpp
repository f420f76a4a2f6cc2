/*
 * Checks loading, restarting and completing levels against the generated fixture files. Each test
 * starts a level through play, changes the board or the player directly, calls one game function,
 * and compares its captured output, the cue on the channel and the global state. The board, player
 * and level number are globals that outlive a test, so each test sets up the level it needs. The
 * fixture's working directory matters too, because level files are opened by relative path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <iostream>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "fixtureLevels.h"
#include "presentFixtures.h"
#include "rules/cellKind.h"

using namespace zenktest;

namespace {

class Levels : public testing::Test {
protected:
    void SetUp() override
    {
        startGame();
        installTestCues();
        silenceCues();
        enterFixtureLevels();
    }
    // The fixture levels are reached through the working directory, so later tests need the
    // shipped data directory back.
    void TearDown() override { changeDirectory(dataDir()); }

    // Starts playing level n, as the game does on reaching it.
    static void play(int n)
    {
        level = n;
        outputOf([n] { loadLevel(n); });
        // Loading any level but the first starts the next cue; stopping it here means that a cue
        // heard later comes from the action under test.
        silenceCues();
    }
};

std::string loadingLine(int n) { return "Loading map " + levelPath(n) + "\n"; }

void expectOnStartCell(int n)
{
    EXPECT_EQ(playerCol, startCells[n].col);
    EXPECT_EQ(playerRow, startCells[n].row);
    EXPECT_EQ(playerX, 32 * startCells[n].col);
    EXPECT_EQ(playerY, 32 * startCells[n].row);
}

// Every cell of the visible board as the file of level n has it.
testing::AssertionResult boardIsAsLevelFile(int n)
{
    // Only the first differing cell is reported, because the comparison stops once result has
    // turned into a failure. The second map is loaded inside outputOf so that its messages stay
    // out of the test's own output.
    testing::AssertionResult result = testing::AssertionSuccess();
    outputOf([&] {
        Map fresh(14, 10);
        fresh.load(levelPath(n).c_str());
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 14; ++col)
                if (result && theMap.get(col, row) != fresh.get(col, row))
                    result = testing::AssertionFailure() << "cell " << col << ", " << row << " differs from the file";
    });
    return result;
}

void removeThePiece() { theMap.set(pieceCol, pieceRow, Floor); }

}  // namespace

TEST_F(Levels, EachLevelLoadsItsFileAndPutsThePlayerOnItsStartCell)
{
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        silenceCues();
        EXPECT_EQ(outputOf([n] { loadLevel(n); }), loadingLine(n));
        EXPECT_EQ(loadedLevel(), n);
        expectOnStartCell(n);
        // The first level loads without a cue, and silenceCues above keeps the previous round's
        // cue from being mistaken for this one's.
        EXPECT_EQ(cuePlaying(), n == 1 ? "" : "next");
    }
}

TEST_F(Levels, NumberOutsideTheTableDoesNothing)
{
    play(4);
    theMap.set(3, 3, Hole);
    // The pixel position deliberately disagrees with the cell: column 2 and row 7 would give 64
    // and 224. Any recalculation by loadLevel would therefore show.
    playerCol = 2, playerRow = 7, playerX = 1, playerY = 2;
    const std::vector<std::string> before = boardText();
    // 0 and 16 lie just outside the table's 1 to 15; the others are far outside, including the
    // smallest int.
    for (int n : {0, 16, -1, 100, INT32_MIN}) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(outputOf([n] { loadLevel(n); }), "");
        EXPECT_EQ(boardText(), before);
        EXPECT_EQ(loadedLevel(), 4);
        EXPECT_EQ(playerCol, 2);
        EXPECT_EQ(playerRow, 7);
        EXPECT_EQ(playerX, 1);
        EXPECT_EQ(playerY, 2);
        EXPECT_EQ(cuePlaying(), "");
        EXPECT_EQ(level, 4);
    }
}

TEST_F(Levels, NextCueStartsBeforeTheFileIsReadAndRestartCueAfter)
{
    const struct {
        const char* what;
        int playing;          // the level being played
        int file;             // the level whose file is read
        void (*action)();
        const char* whileReading;
        const char* after;
    } cases[] = {
        {"level 1 loads silently", 1, 1, [] { loadLevel(1); }, "", ""},
        {"level 2 loads with the next cue", 1, 2, [] { loadLevel(2); }, "next", "next"},
        {"level 15 loads with the next cue", 1, 15, [] { loadLevel(15); }, "next", "next"},
        {"a restart of level 1 is the restart cue alone", 1, 1, restartLevel, "", "restart"},
        {"a restart of level 3 is the next cue cut off by the restart cue", 3, 3, restartLevel, "next", "restart"},
        {"a restart of level 15 likewise", 15, 15, restartLevel, "next", "restart"},
        {"solving level 4 leads to level 5 with the next cue", 4, 5,
         [] {
             removeThePiece();
             checkLevelComplete();
         },
         "next", "next"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The level must be loaded before its file is swapped for a pipe, since this load needs a
        // regular file to read.
        play(c.playing);
        std::string heard;
        // heard is sampled while the game waits for the file, whereas cuePlaying below tells what
        // is left after the action. For a restart of level 3 these are "next" and then "restart".
        outputOf([&] { heard = cueWhenLevelFileIsOpened(c.file, c.action); });
        EXPECT_EQ(heard, c.whileReading);
        EXPECT_EQ(cuePlaying(), c.after);
        EXPECT_EQ(loadedLevel(), c.file);
    }
}

TEST_F(Levels, RestartPutsBackEveryCellAndTheStartCell)
{
    for (int n : {1, 7, 15}) {
        SCOPED_TRACE("level " + std::to_string(n));
        play(n);
        // The pattern gives values 0 to 8 and also overwrites the corner marker, so the board can
        // only match if the whole file is read again. The piece's cell at column 12, row 8 gets 92
        // % 9 = 2 instead of its 1.
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 14; ++col) theMap.set(col, row, (col * 7 + row) % 9);
        playerCol = 9, playerRow = 2, playerX = 288, playerY = 64;
        EXPECT_EQ(outputOf(restartLevel), loadingLine(n));
        EXPECT_TRUE(boardIsAsLevelFile(n));
        expectOnStartCell(n);
        EXPECT_EQ(level, n);
    }
}

TEST_F(Levels, SolvedLevelLoadsTheNextBeforeSayingSo)
{
    // Level 15 is left out because solving it ends the process; it has a death test of its own.
    for (int n : {1, 2, 9, 14}) {
        SCOPED_TRACE("level " + std::to_string(n));
        play(n);
        removeThePiece();
        EXPECT_EQ(outputOf(checkLevelComplete), loadingLine(n + 1) + "level complete\n");
        EXPECT_EQ(level, n + 1);
        EXPECT_EQ(loadedLevel(), n + 1);
        expectOnStartCell(n + 1);
        EXPECT_EQ(cuePlaying(), "next");
    }
}

TEST_F(Levels, LevelWithAPieceLeftGoesOn)
{
    // Any one piece of any kind anywhere on the board keeps the level going.
    const struct {
        // The four corners and a middle cell, so that a scan that misses the first or last row or
        // column is caught.
        int col, row, kind;
    } pieces[] = {{0, 0, Piece0}, {13, 9, Piece1}, {13, 0, Piece2}, {0, 9, Piece3}, {6, 4, Piece2}};
    for (const auto& piece : pieces) {
        SCOPED_TRACE("piece at " + std::to_string(piece.col) + ", " + std::to_string(piece.row));
        play(6);
        // The fixture's own piece has to go first, or it alone would keep the level going and the
        // placed piece would prove nothing.
        removeThePiece();
        theMap.set(piece.col, piece.row, piece.kind);
        EXPECT_EQ(outputOf(checkLevelComplete), "");
        EXPECT_EQ(level, 6);
    }
}

TEST_F(Levels, BoardOfOnlyWallsHolesFloorAndOtherValuesIsSolved)
{
    play(2);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 14; ++col) theMap.set(col, row, (col + row) % 2 ? Hole : Wall);
    theMap.set(1, 1, Floor);
    theMap.set(2, 1, PlayerTile);
    // -1 and 8 lie just outside the cell values 0 to 7 and must not count as pieces.
    theMap.set(3, 1, -1);
    theMap.set(4, 1, 8);
    EXPECT_EQ(outputOf(checkLevelComplete), loadingLine(3) + "level complete\n");
    EXPECT_EQ(level, 3);
}

TEST_F(Levels, SmallerGridHoldsNoPieceOutsideIt)
{
    play(3);
    // Pieces everywhere first, so a test that read past the smaller grid
    // would find some.
    loadBoard(std::vector<std::string>(10, "11111111111111"));
    // This grid replaces the full one and has no piece, so completion must follow from its own 5 x
    // 3 cells.
    loadBoard({"#####", "#@.o#", "#####"});
    EXPECT_EQ(outputOf(checkLevelComplete), loadingLine(4) + "level complete\n");
    EXPECT_EQ(level, 4);

    // The same small grid with a piece inside must not complete, which shows that the result above
    // came from looking at the cells.
    loadBoard({"#####", "#@.2#", "#####"});
    EXPECT_EQ(outputOf(checkLevelComplete), "");
    EXPECT_EQ(level, 4);
}

TEST_F(Levels, SolvingTheLastLevelEndsTheGameWithStatusOneSayingNothing)
{
    // The threadsafe style runs the test again from the start in a new process, so level 15 is set
    // up there as well. The pattern below is anchored at both ends, so a "level complete" line
    // would fail it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    play(15);
    removeThePiece();
    // Standard output is sent to standard error, where the death test can
    // read it: only the board's own farewell may appear.
    EXPECT_EXIT(
        {
            std::cout.flush();
            std::fflush(stdout);
            dup2(2, 1);
            checkLevelComplete();
        },
        testing::ExitedWithCode(1), "^Map object deleted\n$");
}

TEST_F(Levels, SetLevelStartMovesThatLevelsStartAloneForLoadAndRestart)
{
    setLevelStart(15, 3, 4);
    setLevelStart(0, 1, 1);   // no such levels: nothing changes
    setLevelStart(16, 1, 1);
    play(15);
    // The outcome is kept in variables and checked only after the table has been restored. Cell 3,
    // 4 corresponds to pixels 96, 128 at 32 per cell.
    const bool moved = playerCol == 3 && playerRow == 4 && playerX == 96 && playerY == 128;
    // Moves the player off the new start cell, so that only the restart can bring them back to it.
    playerCol = 9, playerRow = 2, playerX = 288, playerY = 64;
    outputOf(restartLevel);
    const bool movedOnRestart = playerCol == 3 && playerRow == 4;
    setLevelStart(15, startCells[15].col, startCells[15].row);  // as the other tests expect it
    EXPECT_TRUE(moved);
    EXPECT_TRUE(movedOnRestart);
    // Going through every level shows that neither the change to level 15 nor the calls for 0 and
    // 16 left a trace in the table.
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        play(n);
        expectOnStartCell(n);
    }
}
