/*
 * Tests drawing by reading pixels back from the game's screen. The fixture swaps the game's
 * tileSheet for a generated one whose colours tell where each pixel came from, and paints the
 * screen in a colour that sheet does not contain. A test then draws and asks two things: which
 * rectangle was painted, and whether it shows the right part of the sheet. Since the game's
 * globals are shared by all tests, the fixture puts the shipped sheet back afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "driver/gameState.h"
#include "present/present.h"
#include "presentFixtures.h"

using namespace zenktest;

namespace {

// Every test draws with a sheet of known pixels onto an unpainted screen.
class Drawing : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: tileSheet must be saved after startGame and before useSheet
        // overwrites it. The 256 x 64 sheet holds eight tiles in each of two rows.
        startGame();
        shipped = tileSheet;
        useSheet(256, 64);
    }
    void TearDown() override
    {
        // The global is pointed back at the shipped sheet before the generated one is freed, so it
        // is not left pointing at freed memory.
        tileSheet = shipped;
        SDL_FreeSurface(sheet);
    }
    // Replaces the generated sheet and clears the screen, so a test can change the sheet size
    // midway. The fixture owns the surface; tileSheet only borrows it.
    void useSheet(int width, int height)
    {
        if (sheet) SDL_FreeSurface(sheet);
        tileSheet = sheet = makeTileSheet(width, height);
        paintScreenUnpainted();
    }

    SDL_Surface* shipped = nullptr;
    SDL_Surface* sheet = nullptr;
};

// Turns a rectangle into text, because SDL_Rect has no equality operator and a failed comparison
// then prints readable numbers.
std::string describe(const SDL_Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) + " x " +
           std::to_string(r.h);
}

// The cell at (col, row) shows tile `index` of the sheet, or stays unpainted
// when the sheet has no such tile.
testing::AssertionResult cellShows(int col, int row, int index)
{
    // Tiles 0 to 7 lie in the sheet's top row. Tiles 20 to 27 have pictures in the second row that
    // are not looked for here, so boards checked this way must not use them.
    if (index >= 0 && index < 8) return showsSheet(col * 32, row * 32, index * 32, 0);
    return unpainted(col * 32, row * 32);
}

}  // namespace

TEST(Screen, IsTheBoardSizeAtSixteenBits)
{
    startGame();
    ASSERT_NE(screen, nullptr);
    // 14 columns of 32 pixels make 448, and 10 rows make 320.
    EXPECT_EQ(screen->w, 448);
    EXPECT_EQ(screen->h, 320);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
}

TEST_F(Drawing, TileComesFromItsPlaceInRowsOfTwenty)
{
    // A row counts twenty tiles even though this sheet is only eight wide: tile 27 is column 27 %
    // 20 = 7 and row 27 / 20 = 1, so its corner is (224, 32).
    const struct {
        int index, srcX, srcY;
    } cases[] = {{7, 224, 0}, {4, 128, 0}, {0, 0, 0}, {20, 0, 32}, {27, 224, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE("tile " + std::to_string(c.index));
        paintScreenUnpainted();
        drawTile(64, 96, c.index);
        EXPECT_EQ(describe(paintedBounds()), describe({64, 96, 32, 32}));
        EXPECT_TRUE(showsSheet(64, 96, c.srcX, c.srcY));
    }
}

TEST_F(Drawing, TileWithNoPictureInTheSheetDrawsNothing)
{
    // Left of or above the sheet, beyond its right or bottom edge, or so far
    // out that the corner does not fit SDL's 16-bit rectangle (40964 and
    // 40967 would wrap round onto tiles 4 and 7 if it were cut to 16 bits).
    const int indices[] = {-1, -7, -20, -21, 8, 19, 40, 1000, 40964, 40967, INT_MAX, INT_MAX - 7, INT_MIN, INT_MIN + 1};
    for (int index : indices) {
        SCOPED_TRACE("tile " + std::to_string(index));
        drawTile(64, 96, index);
        // The screen is not repainted between cases, since a width of 0 means that nothing has
        // been painted so far.
        EXPECT_EQ(paintedBounds().w, 0);
    }
}

TEST_F(Drawing, TileReachingPastTheSheetDrawsOnlyThePartInside)
{
    // Tile 7 starts at x = 224, so a 240 wide sheet leaves it 16 columns; the second row starts at
    // y = 32, so a height of 48 leaves 16 rows.
    useSheet(240, 48);
    const struct {
        int index, srcX, srcY, w, h;
    } cases[] = {{7, 224, 0, 16, 32}, {20, 0, 32, 32, 16}, {27, 224, 32, 16, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE("tile " + std::to_string(c.index));
        paintScreenUnpainted();
        drawTile(64, 96, c.index);
        EXPECT_EQ(describe(paintedBounds()), describe({64, 96, Uint16(c.w), Uint16(c.h)}));
        EXPECT_TRUE(showsSheet(64, 96, c.srcX, c.srcY, c.w, c.h));
    }
}

TEST_F(Drawing, TileReachingPastTheScreenIsClipped)
{
    // Only 448 - 432 = 16 columns and 320 - 304 = 16 rows of the screen remain from this corner.
    drawTile(432, 304, 7);
    EXPECT_EQ(describe(paintedBounds()), describe({432, 304, 16, 16}));
    EXPECT_TRUE(showsSheet(432, 304, 224, 0, 16, 16));
}

TEST_F(Drawing, BoardIsPaintedCellByCellAndThePlayerCoversItsCell)
{
    loadBoard({
        "##############",
        "#............#",
        "#.0123P.o....#",
        "#....@....9..#",
        "#............#",
        "#..oo.....33.#",
        "#............#",
        "#.#..#.......#",
        "#............#",
        "##############",
    });
    // The loop below expects the player at cell (5, 3), so the test stops here if the board put it
    // elsewhere.
    ASSERT_EQ(playerCol, 5);
    ASSERT_EQ(playerRow, 3);
    drawMap();
    drawPlayer();
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 14; ++col) {
            const bool player = col == 5 && row == 3;
            EXPECT_TRUE(cellShows(col, row, player ? 4 : theMap.get(col, row))) << "cell " << col << ", " << row;
        }
}

TEST_F(Drawing, PlayerIsDrawnAtItsPixelPosition)
{
    // Only the pixel position is set, not the cell, so drawing from playerCol and playerRow would
    // be noticed.
    playerX = 160;
    playerY = 96;
    drawPlayer();
    EXPECT_EQ(describe(paintedBounds()), describe({160, 96, 32, 32}));
    EXPECT_TRUE(showsSheet(160, 96, 128, 0));
}

TEST_F(Drawing, LargerGridShowsOnlyItsTopLeftBoard)
{
    // Each row starts with a different tile, so a row read with the wrong
    // stride shows up.
    std::vector<std::string> rows;
    const std::string letters = "0123P5#.";
    for (int row = 0; row < 13; ++row) {
        std::string line;
        // The step through the letters is 1, 2 or 3 depending on the row: row 4 starts at letter 4
        // and steps by 2, giving P, #, 0, 2.
        for (int col = 0; col < 19; ++col) line += letters[(row + col * (row % 3 + 1)) % 8];
        rows.push_back(line);
    }
    loadBoard(rows);
    ASSERT_EQ(theMap.getSizeX(), 19);
    drawMap();
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 14; ++col)
            EXPECT_TRUE(cellShows(col, row, theMap.get(col, row))) << "cell " << col << ", " << row;
}

TEST_F(Drawing, SmallerGridLeavesTheRestOfTheBoardUnpainted)
{
    loadBoard(std::vector<std::string>(10, "##############"));  // leaves walls behind the smaller grid
    loadBoard({"#####", "#.1.#", "#..o#", "#####"});
    drawMap();
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 14; ++col) {
            // Outside the 5 x 4 grid the index -1 asks for an unpainted cell, so a wall left over
            // from the first board would fail.
            const bool inGrid = col < 5 && row < 4;
            EXPECT_TRUE(cellShows(col, row, inGrid ? theMap.get(col, row) : -1)) << "cell " << col << ", " << row;
        }
}

TEST_F(Drawing, SheetIsLoadedFromTheBitmapFile)
{
    const std::string dir = makeTempDir("sheet", {"gfx"});
    ASSERT_EQ(SDL_SaveBMP(sheet, (dir + "/gfx/tiles.bmp").c_str()), 0);
    // Cleared first, so a sheet found afterwards must have been set by loadTiles.
    tileSheet = nullptr;
    inDirectory(dir, [] { EXPECT_EQ(outputOf(loadTiles), ""); });
    ASSERT_NE(tileSheet, nullptr);
    SDL_Surface* loaded = tileSheet;
    EXPECT_EQ(loaded->format->BitsPerPixel, 24);  // kept as the file has it
    drawTile(0, 0, 27);
    drawTile(32, 0, 4);
    EXPECT_TRUE(showsSheet(0, 0, 224, 32));
    EXPECT_TRUE(showsSheet(32, 0, 128, 0));
    // The fixture does not know this surface: TearDown frees only its own sheet, so the loaded one
    // is freed here.
    SDL_FreeSurface(loaded);
}

TEST_F(Drawing, UnreadableSheetIsReportedOnceAndDrawsNothing)
{
    const struct {
        const char* what;
        const char* content;  // null: no file at all
    } cases[] = {{"missing", nullptr}, {"not a bitmap", "these are not the tiles\n"}, {"empty", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = makeTempDir("nosheet", {"gfx"});
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before loadTiles reads it.
        if (c.content) std::ofstream(dir + "/gfx/tiles.bmp") << c.content;
        inDirectory(dir, [] { EXPECT_EQ(outputOf(loadTiles), "Tiles file not found, error\n"); });
        EXPECT_EQ(tileSheet, nullptr);

        loadBoard({"##############", "#....@.......#", "##############"});
        paintScreenUnpainted();
        // Drawing without a sheet must print nothing, so the message from loadTiles stays the only
        // one.
        EXPECT_EQ(outputOf([] {
                      drawMap();
                      drawPlayer();
                      drawTile(0, 0, 7);
                  }),
                  "");
        EXPECT_EQ(paintedBounds().w, 0);
    }
}
