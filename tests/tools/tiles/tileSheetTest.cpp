// The shipped tile sheet as the game loads it: SDL's own BMP loader reads
// data/gfx/tiles.bmp, and what it gets must be the art of tools/tiles/tiles.txt.

#include "tileSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

namespace {

// Each path starts from ZENK_SOURCE_DIR, a string literal the build defines, so the tests use the
// checkout's own files.
const std::string sourceDir = ZENK_SOURCE_DIR;
const std::string generator = sourceDir + "/tools/tiles/make_tiles.py";
const std::string tileText = sourceDir + "/tools/tiles/tiles.txt";
const std::string sheetPath = sourceDir + "/data/gfx/tiles.bmp";

// Tile numbers as the sheet orders them, left to right; 0 to 3 are the pieces. They index
// loadedTiles() and the rows of fixtureSource alike.
enum { floorTile = 7, holeTile = 5, playerTile = 4 };

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The returned pointer frees the surface itself. A failed load gives a null Surface, so callers
// check it before use and can still ask SDL_GetError for the reason.
Surface loadBmp(const std::string& path)
{
    return Surface(SDL_LoadBMP(path.c_str()), SDL_FreeSurface);
}

// One tile of the loaded 16-bit sheet, row by row.
using Tile = std::vector<Uint16>;

// Copies the pixels out, so the tile outlives the sheet. The sheet must be 16-bit and wide enough,
// which is not checked here. Tile 5, for example, takes columns 160 to 191 of rows 0 to 31.
Tile tileOf(SDL_Surface* sheet, int index)
{
    Tile tile;
    for (int y = 0; y < tileSize; ++y) {
        // The pitch counts bytes and may include padding, so the row offset is added to a byte
        // pointer before the cast to 16-bit pixels.
        auto row = reinterpret_cast<const Uint16*>(
            static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch);
        tile.insert(tile.end(), row + index * tileSize, row + (index + 1) * tileSize);
    }
    return tile;
}

// On a bad sheet this records a failure and returns an empty list instead of stopping the test, so
// each caller asserts the size before it indexes a tile.
std::vector<Tile> loadedTiles()
{
    Surface sheet = loadBmp(sheetPath);
    std::vector<Tile> tiles;
    if (!sheet || sheet->format->BitsPerPixel != 16 || sheet->w < tileCount * tileSize
        || sheet->h < tileSize) {
        ADD_FAILURE() << "cannot read " << sheetPath << " as a 16-bit sheet";
        return tiles;
    }
    for (int n = 0; n < tileCount; ++n)
        tiles.push_back(tileOf(sheet.get(), n));
    return tiles;
}

// Both tiles must have the same length, as b is indexed by a's size.
int countDifferent(const Tile& a, const Tile& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

// A file that cannot be opened reads as an empty string, so a caller that must tell the two apart
// checks for empty itself.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test runs the generator in a temporary directory of its own.
class Generator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zenk-tiles-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // Runs make_tiles.py with `args`; returns its exit status, keeps stderr.
    int run(const std::string& args)
    {
        // The script and the stderr file are quoted here; args goes to the shell as it stands, so
        // callers quote the paths they put in it.
        std::string command = "/usr/bin/python3 '" + generator + "' " + args + " 2>'"
                              + path("stderr") + "'";
        int status = std::system(command.c_str());
        errors = readBytes(path("stderr"));
        // A shell that did not exit normally gives -1, which matches neither the 0 nor the 1 that
        // the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string dir;
    // What the latest run wrote to stderr; each run replaces it.
    std::string errors;
};

TEST(TileSource, HoldsEightTilesInColoursThatStayDistinctIn565)
{
    TileSource source = readTileSource(tileText);
    ASSERT_EQ(source.error, "");
    // The set merges equal 16-bit values, so a size below the palette's means two colours became
    // one. 335577 and 305470, for instance, both turn into 0x32AE and would look the same on the
    // sheet.
    std::set<Uint16> shown;
    for (const auto& [character, rgb] : source.palette)
        shown.insert(to565(rgb));
    EXPECT_EQ(shown.size(), source.palette.size());
    for (const auto& tile : source.tiles)
        for (const std::string& row : tile)
            for (char c : row)
                ASSERT_TRUE(source.palette.count(c)) << "'" << c << "' has no colour";
}

TEST_F(Generator, RebuildsTheCommittedSheetByteForByte)
{
    ASSERT_EQ(run("'" + path("tiles.bmp") + "'"), 0) << errors;
    std::string fresh = readBytes(path("tiles.bmp"));
    std::string committed = readBytes(sheetPath);
    ASSERT_FALSE(committed.empty()) << sheetPath;
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print two whole binary
    // files.
    EXPECT_TRUE(fresh == committed) << "data/gfx/tiles.bmp is not what tiles.txt builds";
}

TEST_F(Generator, IconShowsTheFourPieceKinds)
{
    ASSERT_EQ(run("'" + path("tiles.bmp") + "' --icon '" + path("icon.png") + "'"), 0)
        << errors;
    // ImageMagick decodes the PNG, SDL reads the result.
    std::string convert = "/usr/bin/convert '" + path("icon.png") + "' -type TrueColor 'BMP3:"
                          + path("icon.bmp") + "'";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    Surface icon = loadBmp(path("icon.bmp"));
    ASSERT_TRUE(icon) << SDL_GetError();
    ASSERT_EQ(icon->w, 64);
    ASSERT_EQ(icon->h, 64);
    // Describes 32-bit pixels laid out as 0x00RRGGBB, with red shifted by 16, green by 8 and no
    // alpha. Converting to it lets each pixel be compared as one number, whatever depth the
    // decoded BMP has.
    SDL_PixelFormat rgb = {nullptr, 32, 4, 0, 0, 0, 8, 16, 8, 0, 0,
                           0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 255};
    Surface pixels(SDL_ConvertSurface(icon.get(), &rgb, SDL_SWSURFACE), SDL_FreeSurface);
    ASSERT_TRUE(pixels);

    std::vector<Tile> tiles = loadedTiles();
    ASSERT_EQ(tiles.size(), std::size_t(tileCount));
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The icon is a two by two grid of tiles, kinds 0 and 1 above 2 and 3. Pixel (40, 10)
            // falls in kind 1, at (8, 10) within that tile.
            int kind = (y / tileSize) * 2 + x / tileSize;
            Uint16 v = tiles[kind][(y % tileSize) * tileSize + x % tileSize];
            Uint32 r = v >> 11, g = (v >> 5) & 0x3F, b = v & 0x1F;
            // Widens 5-6-5 back to 8 bits a channel by repeating the top bits at the bottom, so 31
            // becomes 255 and not 248. The icon must therefore carry the sheet's rounded colours:
            // sand 335577 is stored as 0x32AE and expected here as 315573.
            Uint32 expected = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
            Uint32 got = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch)[x] & 0xFFFFFF;
            wrong += got != expected;
        }
    EXPECT_EQ(wrong, 0);
}

// A minimal source that builds, and the ways a hand edit can break it.
std::string fixtureSource(const std::function<void(std::vector<std::string>&)>& damage)
{
    const char* names[tileCount] = {"Piece0", "Piece1", "Piece2", "Piece3",
                                    "PlayerTile", "Hole", "Wall", "Floor"};
    std::vector<std::string> lines = {"# drawn in the test", "palette", ". 335577  sand",
                                      "o 000000  pit"};
    for (int n = 0; n < tileCount; ++n) {
        lines.push_back("");
        lines.push_back("tile " + std::to_string(n) + " " + names[n]);
        // Every row is sand except row 16 of the hole, which is all pit; the orientation check at
        // the end of the refusal test depends on that single row.
        for (int y = 0; y < tileSize; ++y)
            lines.push_back(std::string(tileSize, n == holeTile && y == 16 ? 'o' : '.'));
    }
    // Damage is done while the source is still a list of lines, so a case can find a tile's header
    // and count rows from it: header + 1 is row 0.
    damage(lines);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Needs an exact match of the whole line. A text that is not there gives lines.size(), one past
// the end, so the cases must spell fixtureSource's lines exactly.
int lineOf(const std::vector<std::string>& lines, const std::string& text)
{
    return int(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

TEST_F(Generator, RefusesADamagedSourceAndWritesNothing)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(Lines&)> damage;
        // Only a part of the expected stderr, looked up with find, so the text around it may vary.
        const char* message;
    };
    // Each entry breaks one rule. The cut-off case, for example, keeps the header of tile 7 and 19
    // lines after it, so rows 0 to 18 remain of the 32.
    const Case cases[] = {
        {"short row", [](Lines& l) { l[lineOf(l, "tile 3 Piece3") + 5].pop_back(); },
         "row is 31 characters, not 32"},
        {"long row", [](Lines& l) { l[lineOf(l, "tile 0 Piece0") + 1] += "."; },
         "row is 33 characters, not 32"},
        {"unknown colour", [](Lines& l) { l[lineOf(l, "tile 6 Wall") + 9][4] = 'Z'; },
         "'Z' is not in the palette"},
        {"missing tile", [](Lines& l) { l.resize(lineOf(l, "tile 7 Floor")); },
         "missing tiles: Floor"},
        {"cut-off tile", [](Lines& l) { l.resize(lineOf(l, "tile 7 Floor") + 20); },
         "tile 7 has fewer than 32 rows"},
        {"tile out of order", [](Lines& l) { l[lineOf(l, "tile 4 PlayerTile")] = "tile 4 Hole"; },
         "tile 4 is not Hole"},
        {"bad colour", [](Lines& l) { l[lineOf(l, ". 335577  sand")] = ". 33557  sand"; },
         "expected 'C RRGGBB name'"},
        {"colour twice", [](Lines& l) { l[lineOf(l, "o 000000  pit")] = ". 000000  pit"; },
         "'.' defined twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the generator reads it.
        std::ofstream(path("tiles.txt")) << fixtureSource(c.damage);
        // The cases share one directory; without this, output wrongly written in one case would
        // also fail the ones after it.
        std::filesystem::remove(path("out.bmp"));
        EXPECT_EQ(run("'" + path("out.bmp") + "' --source '" + path("tiles.txt") + "'"), 1);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(path("out.bmp")));
    }

    // The undamaged fixture builds, so each refusal above is the damage's doing.
    std::ofstream(path("tiles.txt")) << fixtureSource([](Lines&) {});
    ASSERT_EQ(run("'" + path("out.bmp") + "' --source '" + path("tiles.txt") + "'"), 0) << errors;
    Surface built = loadBmp(path("out.bmp"));
    ASSERT_TRUE(built) << SDL_GetError();
    Tile hole = tileOf(built.get(), holeTile);
    // Row 16 is pit and row 15 above it sand. A sheet built upside down would swap exactly these
    // two, since row 16 mirrors to 31 - 16 = 15.
    EXPECT_EQ(hole[16 * tileSize], 0);
    EXPECT_EQ(hole[15 * tileSize], to565(0x335577));
}

TEST_F(Generator, ReportsAMissingSource)
{
    EXPECT_EQ(run("'" + path("out.bmp") + "' --source '" + path("nothing.txt") + "'"), 1);
    EXPECT_NE(errors.find("cannot read"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(path("out.bmp")));
}

TEST(TileSheet, SdlLoadsItAs16BitRgb565WithEveryTileInTheTopRow)
{
    Surface sheet = loadBmp(sheetPath);
    ASSERT_TRUE(sheet) << SDL_GetError();
    EXPECT_EQ(sheet->w, 256);
    EXPECT_EQ(sheet->h, 32);
    EXPECT_EQ(sheet->format->BitsPerPixel, 16);
    // These masks are the layout that to565 packs and that the tests unpack by shifting: red in
    // the top five bits, green in the middle six, blue in the low five.
    EXPECT_EQ(sheet->format->Rmask, 0xF800u);
    EXPECT_EQ(sheet->format->Gmask, 0x07E0u);
    EXPECT_EQ(sheet->format->Bmask, 0x001Fu);
    EXPECT_EQ(sheet->format->Amask, 0u);
}

TEST(TileSheet, EveryPixelIsItsColourInTheSource)
{
    TileSource source = readTileSource(tileText);
    ASSERT_EQ(source.error, "");
    std::vector<Tile> tiles = loadedTiles();
    ASSERT_EQ(tiles.size(), std::size_t(tileCount));
    int wrong = 0;
    for (int n = 0; n < tileCount; ++n)
        for (int y = 0; y < tileSize; ++y)
            for (int x = 0; x < tileSize; ++x) {
                Uint16 expected = to565(source.palette[source.tiles[n][y][x]]);
                Uint16 got = tiles[n][y * tileSize + x];
                // The count goes up only on a mismatch, and only the first one is described, so a
                // wholly wrong sheet does not print thousands of failures.
                if (got != expected && wrong++ == 0)
                    ADD_FAILURE() << "tile " << n << " (" << x << ", " << y << "): " << std::hex
                                  << got << " instead of " << expected;
            }
    EXPECT_EQ(wrong, 0);
}

TEST(TileSheet, TheEightTilesArePairwiseDifferent)
{
    std::vector<Tile> tiles = loadedTiles();
    ASSERT_EQ(tiles.size(), std::size_t(tileCount));
    for (int a = 0; a < tileCount; ++a)
        for (int b = a + 1; b < tileCount; ++b)
            EXPECT_GE(countDifferent(tiles[a], tiles[b]), tileSize * tileSize / 10)
                << "tiles " << a << " and " << b << " look alike";
}

// A piece's silhouette: the pixels where its tile is not plain floor.
using Silhouette = std::set<std::pair<int, int>>;

Silhouette silhouette(const Tile& tile, const Tile& floor)
{
    Silhouette shape;
    for (int i = 0; i < tileSize * tileSize; ++i)
        if (tile[i] != floor[i])
            shape.insert({i % tileSize, i / tileSize});
    return shape;
}

// How many pixels two silhouettes differ in when laid over each other as
// well as they go, so a shape moved a little is still the same shape.
int shapeDistance(const Silhouette& a, const Silhouette& b)
{
    // Starts at the full 1024 pixels of a tile, which is also the largest distance this can
    // return.
    int best = tileSize * tileSize;
    // Tries all 169 shifts of up to six pixels each way and keeps the smallest difference.
    for (int dx = -6; dx <= 6; ++dx)
        for (int dy = -6; dy <= 6; ++dy) {
            int differ = 0;
            // Counts the pixels of a that miss b after the shift, then those of b that miss a when
            // shifted back. A pixel moved off the tile finds no partner and counts as different.
            // Single pixels at (5, 5) and (7, 5) match at dx = 2, dy = 0, a distance of 0.
            for (auto [x, y] : a)
                differ += !b.count({x + dx, y + dy});
            for (auto [x, y] : b)
                differ += !a.count({x - dx, y - dy});
            best = std::min(best, differ);
        }
    return best;
}

TEST(TileSheet, PieceKindsDifferInShapeNotOnlyInColour)
{
    std::vector<Tile> tiles = loadedTiles();
    ASSERT_EQ(tiles.size(), std::size_t(tileCount));
    std::vector<Silhouette> shapes;
    for (int kind = 0; kind < 4; ++kind) {
        shapes.push_back(silhouette(tiles[kind], tiles[floorTile]));
        EXPECT_GE(shapes.back().size(), 200u) << "kind " << kind << " is too small to see";
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GE(shapeDistance(shapes[a], shapes[b]), 64)
                << "kinds " << a << " and " << b << " have the same outline";
}

TEST(TileSheet, PiecesAndPlayerLeaveTheCellEdgeAsFloor)
{
    // So a piece or the player on the board meets the sand around it without a seam.
    std::vector<Tile> tiles = loadedTiles();
    ASSERT_EQ(tiles.size(), std::size_t(tileCount));
    // The cast keeps the braced list all int; an enum value among the literals would stop its type
    // from being deduced.
    for (int n : {0, 1, 2, 3, int(playerTile)})
        for (int i = 0; i < tileSize; ++i)
            for (int at : {i, (tileSize - 1) * tileSize + i, i * tileSize,
                           i * tileSize + tileSize - 1})
                ASSERT_EQ(tiles[n][at], tiles[floorTile][at])
                    << "tile " << n << " at (" << at % tileSize << ", " << at / tileSize << ")";
}

TEST(TileSheet, HoleIsADarkPit)
{
    std::vector<Tile> tiles = loadedTiles();
    ASSERT_EQ(tiles.size(), std::size_t(tileCount));
    // Mean brightness of the square from `from` up to but not including `to`, on both axes. Each
    // channel is scaled to 0 to 1 and the weights add up to 1, so black gives 0 and white 1.
    auto brightness = [](const Tile& tile, int from, int to) {
        double sum = 0;
        int count = 0;
        for (int y = from; y < to; ++y)
            for (int x = from; x < to; ++x, ++count) {
                Uint16 v = tile[y * tileSize + x];
                sum += 0.299 * (v >> 11) / 31 + 0.587 * ((v >> 5) & 0x3F) / 63
                       + 0.114 * (v & 0x1F) / 31;
            }
        return sum / count;
    };
    // Only the middle 12 by 12 pixels of the hole are measured, leaving its rim out, against the
    // whole floor tile.
    EXPECT_LT(brightness(tiles[holeTile], 10, 22), brightness(tiles[floorTile], 0, 32) / 4);
}

}  // namespace
