// The real game, run as a player would start it, on a copy of its asset tree
// with one thing broken each time: each case states what the game prints and
// that it keeps running its frames until asked to quit, then ends with 0.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gameProcess.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using zenkfault::Environment;
using zenkfault::GameRun;

namespace {

const Environment dummyDrivers = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};

// The lines of a run, in the order the game writes them.
const std::string created = "Map object created\nMap_sizeX: 100\nMap_sizeY: 30\n";
const std::string noTiles = "Tiles file not found, error\n";
const std::string firstLevel = "Loading map maps/map_01.dat\n";
const std::string secondLevel = "Loading map maps/map_02.dat\nlevel complete\n";
const std::string deleted = "Map object deleted\n";

// Level 2 for the runs whose first level counts as solved at once: a closed
// room with one piece in it, so the run stays there whatever the shipped
// level 2 holds.
const char* secondLevelFixture =
    "14 10\n"
    "6 6 6 6 6 6 6 6 6 6 6 6 6 6\n"
    "6 7 7 7 7 7 7 7 7 7 7 7 7 6\n"
    "6 7 7 7 7 7 7 7 7 7 7 7 7 6\n"
    "6 7 7 7 7 7 7 7 7 7 7 7 7 6\n"
    "6 7 7 7 7 7 7 7 7 7 7 7 7 6\n"
    "6 7 7 7 7 7 7 1 7 7 7 7 7 6\n"
    "6 7 7 7 7 7 7 7 7 7 7 7 7 6\n"
    "6 7 7 7 7 7 7 7 7 7 7 7 7 6\n"
    "6 7 7 7 7 7 7 7 7 7 7 7 7 6\n"
    "6 6 6 6 6 6 6 6 6 6 6 6 6 6\n";

enum class Harm { Remove, Replace, KeepFirstBytes, BecomeDirectory };

struct Damage {
    std::string file;   // relative to the asset tree
    Harm harm;
    std::string bytes;  // the new content for Replace
    std::size_t keep;   // for KeepFirstBytes
};

Damage removed(const std::string& file) { return {file, Harm::Remove, "", 0}; }
Damage replaced(const std::string& file, const std::string& bytes) { return {file, Harm::Replace, bytes, 0}; }
Damage cutTo(const std::string& file, std::size_t keep) { return {file, Harm::KeepFirstBytes, "", keep}; }
Damage directoryFor(const std::string& file) { return {file, Harm::BecomeDirectory, "", 0}; }

void apply(const std::string& tree, const Damage& damage)
{
    const fs::path path = fs::path(tree) / damage.file;
    switch (damage.harm) {
    case Harm::Remove: fs::remove(path); break;
    case Harm::Replace: std::ofstream(path, std::ios::binary) << damage.bytes; break;
    case Harm::KeepFirstBytes:
        if (fs::exists(path)) fs::resize_file(path, std::min<std::uintmax_t>(damage.keep, fs::file_size(path)));
        break;
    case Harm::BecomeDirectory:
        fs::remove(path);
        fs::create_directory(path);
        break;
    }
}

// A BMP header that claims a picture far larger than the bytes behind it.
std::string bmpClaiming(std::int32_t width, std::int32_t height, std::uint16_t depth)
{
    std::string bytes = "BM";
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff); };
    auto put16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff); };
    put32(54 + 64);  // file size
    put32(0);
    put32(54);  // pixels start
    put32(40);  // info header size
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(depth);
    put32(0);  // no compression
    put32(0);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    bytes += std::string(64, '\x55');
    return bytes;
}

// A tiny sheet of 8 x 8 pixels: every tile lies wholly or mostly outside it.
std::string tinySheet()
{
    std::string bytes = bmpClaiming(8, 8, 24);
    bytes.resize(54);
    bytes += std::string(8 * 8 * 3, '\x40');
    bytes[2] = static_cast<char>(bytes.size());
    return bytes;
}

struct AssetCase {
    const char* name;
    std::vector<Damage> damage;
    std::string output;  // the whole of standard output
};

std::ostream& operator<<(std::ostream& out, const AssetCase& c) { return out << c.name; }

const std::string normalRun = created + firstLevel + deleted;
const std::string runWithoutTiles = created + noTiles + firstLevel + deleted;

const std::vector<AssetCase> assetCases = {
    {"tilesMissing", {removed("gfx/tiles.bmp")}, runWithoutTiles},
    {"tilesEmpty", {replaced("gfx/tiles.bmp", "")}, runWithoutTiles},
    {"tilesNotABitmap", {replaced("gfx/tiles.bmp", "GIF89a not a bitmap at all")}, runWithoutTiles},
    {"tilesHeaderOnly", {cutTo("gfx/tiles.bmp", 66)}, runWithoutTiles},
    {"tilesTruncated", {cutTo("gfx/tiles.bmp", 4000)}, runWithoutTiles},
    {"tilesHeaderClaimsHugePicture", {replaced("gfx/tiles.bmp", bmpClaiming(60000, 60000, 24))}, runWithoutTiles},
    {"tilesHeaderClaimsNegativeWidth", {replaced("gfx/tiles.bmp", bmpClaiming(-256, 32, 24))}, runWithoutTiles},
    {"tilesTinySheet", {replaced("gfx/tiles.bmp", tinySheet())}, normalRun},
    {"tilesDirectoryGone", {removed("gfx/tiles.bmp"), removed("gfx")}, runWithoutTiles},
    {"tilesIsADirectory", {directoryFor("gfx/tiles.bmp")}, runWithoutTiles},
    {"tuneMissing", {removed("sounds/Zenk.xm")}, normalRun},
    {"pushMissing", {removed("sounds/push.wav")}, normalRun},
    {"restartMissing", {removed("sounds/restart.wav")}, normalRun},
    {"colliMissing", {removed("sounds/colli.wav")}, normalRun},
    {"nextMissing", {removed("sounds/next.wav")}, normalRun},
    {"rotateMissing", {removed("sounds/rotate.wav")}, normalRun},
    {"tuneGarbage", {replaced("sounds/Zenk.xm", "Extended Module: \x01\x02\x03 not really"s)}, normalRun},
    {"tuneTruncated", {cutTo("sounds/Zenk.xm", 400)}, normalRun},
    {"tuneEmpty", {replaced("sounds/Zenk.xm", "")}, normalRun},
    {"pushGarbage", {replaced("sounds/push.wav", "RIFF\x10\0\0\0WAVEjunkjunk"s)}, normalRun},
    {"colliTruncated", {cutTo("sounds/colli.wav", 50)}, normalRun},
    {"tuneIsADirectory", {directoryFor("sounds/Zenk.xm")}, normalRun},
    {"nextIsADirectory", {directoryFor("sounds/next.wav")}, normalRun},
    {"everySoundGone",
     {removed("sounds/Zenk.xm"), removed("sounds/push.wav"), removed("sounds/restart.wav"),
      removed("sounds/colli.wav"), removed("sounds/next.wav"), removed("sounds/rotate.wav")},
     normalRun},
    {"firstLevelMissing", {removed("maps/map_01.dat")}, normalRun},
    {"firstLevelIsADirectory", {directoryFor("maps/map_01.dat")}, normalRun},
};

void expectRanAndQuit(const GameRun& run)
{
    EXPECT_TRUE(run.startedLoop) << "start-up never finished";
    EXPECT_TRUE(run.aliveAfterFrames) << "the game ended by itself";
    EXPECT_TRUE(run.exited) << "ended by signal " << run.signal;
    EXPECT_EQ(run.status, 0);
}

class DamagedAssets : public testing::TestWithParam<AssetCase> {};

TEST_P(DamagedAssets, RunFramesUntilAskedToQuit)
{
    const std::string tree = zenkfault::copyTree(ZENK_DATA_DIR);
    std::ofstream(tree + "/maps/map_02.dat") << secondLevelFixture;
    for (const Damage& damage : GetParam().damage) apply(tree, damage);
    const GameRun run = zenkfault::runGame(tree, dummyDrivers);
    zenkfault::removeTree(tree);
    expectRanAndQuit(run);
    EXPECT_EQ(run.output, GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedAssets, testing::ValuesIn(assetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A broken first level: the game plays on with whatever the grid then holds.
// A refused file leaves the grid as it was (full of kind-0 pieces, as the map
// is built), so level 1 goes on; a file whose visible board ends up with no
// piece counts as solved at once and level 2 follows.
struct LevelCase {
    const char* file;  // in the badMaps folder
    bool solvedAtOnce;
};

std::ostream& operator<<(std::ostream& out, const LevelCase& c) { return out << c.file; }

const std::vector<LevelCase> levelCases = {
    {"empty.dat", false},            // refused: no sizes
    {"garbage.dat", false},          // refused: no sizes
    {"oneSize.dat", false},          // refused: one size
    {"sizesOnly.dat", false},        // every cell 0, a piece
    {"truncatedFloor.dat", true},    // the last number, 7, fills the rest
    {"truncatedPiece.dat", false},   // the last number, 1, fills the rest
    {"wordInCells.dat", true},       // reading stops at the word; the 6 before it fills the rest
    {"hugeSizes.dat", false},        // refused: larger than the grid's room
    {"maxSizes.dat", false},
    {"sizeOverflow.dat", false},     // refused: a size beyond 32 bits
    {"negativeWidth.dat", false},    // refused: not positive
    {"negativeHeight.dat", false},
    {"negativeProductPositive.dat", false},
    {"zeroWidth.dat", false},
    {"oneRowTooMany.dat", false},    // refused: 3100 cells, room for 3000
    {"oneCellTooMany.dat", false},
    {"fullAllocation.dat", false},   // exactly the room: taken, a piece at (1, 1)
    {"wideRow.dat", true},           // 3000 x 1 of wall: rows 1 to 9 lie outside and hold no piece
    {"smallGrid.dat", false},        // 3 x 2 with a piece; the start cell lies outside
    {"valuesOutside.dat", true},     // no value 0 to 3 at all
    {"notEnclosed.dat", false},
    {"trailingJunk.dat", false},
};

class DamagedFirstLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(DamagedFirstLevel, PlaysOnWithWhatWasRead)
{
    const std::string tree = zenkfault::copyTree(ZENK_DATA_DIR);
    std::ofstream(tree + "/maps/map_02.dat") << secondLevelFixture;
    fs::copy_file(fs::path(ZENK_BAD_MAPS_DIR) / GetParam().file, tree + "/maps/map_01.dat",
                  fs::copy_options::overwrite_existing);
    const GameRun run = zenkfault::runGame(tree, dummyDrivers);
    zenkfault::removeTree(tree);
    expectRanAndQuit(run);
    EXPECT_EQ(run.output, created + firstLevel + (GetParam().solvedAtOnce ? secondLevel : "") + deleted);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedFirstLevel, testing::ValuesIn(levelCases), [](const auto& info) {
    const std::string file = info.param.file;
    return file.substr(0, file.find('.'));
});

TEST(NoAssets, RunsInAnEmptyDirectoryWithOneTilesLine)
{
    const std::string dir = zenkfault::emptyDirectory();
    const GameRun run = zenkfault::runGame(dir, dummyDrivers);
    zenkfault::removeTree(dir);
    expectRanAndQuit(run);
    EXPECT_EQ(run.output, runWithoutTiles);
}

// A machine with no display: SDL is told to use X, and there is no X server
// to reach. Both SDL 1.2 and the SDL 1.2 layer over SDL 2 then fail to start.
const Environment noDisplay = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ""}, {"SDL_AUDIODRIVER", "dummy"}};

// A sound device that cannot be opened: SDL's disk driver starts, and opening
// it fails because its output file cannot be made.
const Environment noAudioDevice = {{"SDL_VIDEODRIVER", "dummy"},
                                   {"SDL_AUDIODRIVER", "disk"},
                                   {"SDL_DISKAUDIOFILE", "/nonexistent/zenk-no-such-dir/audio.raw"}};

TEST(NoDevices, NoDisplayEndsWithStatus1)
{
    const std::string tree = zenkfault::copyTree(ZENK_DATA_DIR);
    const GameRun run = zenkfault::runGame(tree, noDisplay);
    zenkfault::removeTree(tree);
    // No level is loaded, so no frame runs. (SDL over SDL 2 owns SIGTERM for
    // a moment even when it fails to start, so that is no sign here.)
    EXPECT_TRUE(run.exited) << "ended by signal " << run.signal;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, created + "SDL init failed\n" + deleted);
}

TEST(NoDevices, NoAudioWarnsAndRunsSilent)
{
    const std::string tree = zenkfault::copyTree(ZENK_DATA_DIR);
    const GameRun run = zenkfault::runGame(tree, noAudioDevice);
    zenkfault::removeTree(tree);
    expectRanAndQuit(run);
    const std::string warning = "Warning: Couldn't set 44100 Hz 16-bit audio\n- Reason: ";
    ASSERT_EQ(run.output.rfind(created + warning, 0), 0u) << run.output;
    const std::string rest = run.output.substr(created.size() + warning.size());
    const std::size_t reasonEnd = rest.find('\n');
    ASSERT_NE(reasonEnd, std::string::npos);
    EXPECT_GT(reasonEnd, 0u) << "SDL's reason is missing";
    EXPECT_EQ(rest.substr(reasonEnd + 1), firstLevel + deleted);
}

}  // namespace
