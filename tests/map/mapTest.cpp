/*
 * Checks the grid class Map through its calls: cell order, fill, sizes, and the text format that
 * save writes and load reads. Files come from writeFile, tempPath or save itself, and the cells
 * read back with get are compared with numbers worked out by hand. A test that watches cells
 * behind a small grid marks the whole allocation first, since a load can shrink the grid without
 * giving up its room. Printed messages are checked too, through outputOf.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "map/Map.h"
#include "testSupport.h"

using zenktest::tempPath;
using zenktest::writeFile;

namespace {

// A file that cannot be opened gives an empty string, not an error, so a missing file shows up as
// a failed comparison in the caller.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the block writes to standard output.
template <typename Body>
std::string outputOf(Body body)
{
    // GoogleTest allows one capture of standard output at a time, so body must not call outputOf
    // itself.
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(MapLifecycle, ReportsCreationAndDeletion)
{
    // The map lives and dies inside the lambda, so the destructor's line falls within the capture.
    EXPECT_EQ(outputOf([] { Map map(100, 30); }),
              "Map object created\nMap_sizeX: 100\nMap_sizeY: 30\nMap object deleted\n");
    EXPECT_EQ(outputOf([] { Map map; }),
              "Map object created\nMap_sizeX: 100\nMap_sizeY: 100\nMap object deleted\n");
}

TEST(MapLifecycle, CellsStartDefined)
{
    Map map(3, 2);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(map.get(col, row), 0);
}

TEST(MapCells, ColumnIsFastest)
{
    // The width and height differ on purpose: element = row * 14 + col puts (0, 1) at 14, while
    // swapped coordinates would put it at 1.
    Map map(14, 10);
    map.fill(7);
    map.set(0, 1, 42);
    map.set(13, 0, -5);
    EXPECT_EQ(map.get(0, 1), 42);
    EXPECT_EQ(map.get(13, 0), -5);
    // Saved in element order: element 13 is (13, 0), element 14 is (0, 1).
    const std::string path = tempPath("order.dat");
    map.save(path.c_str());
    std::istringstream saved(readFile(path));
    int number = 0;
    // The file begins with the two sizes, so the fifteenth number read is element 12, the last one
    // still holding the fill value before (13, 0).
    for (int k = 0; k < 2 + 13; ++k) saved >> number;
    EXPECT_EQ(number, 7);   // element 12
    saved >> number;
    EXPECT_EQ(number, -5);  // element 13
    saved >> number;
    EXPECT_EQ(number, 42);  // element 14
}

TEST(MapCells, FillStopsAtTheGrid)
{
    Map map(14, 10);
    map.load(writeFile("small.dat", "3 2\n1 1 1\n1 1 1\n").c_str());
    map.fill(7);
    // Grow back to 14 x 10 with a file that ends after its sizes: the cells
    // beyond the 3 x 2 grid were never touched by fill.
    map.load(writeFile("sizes-only.dat", "14 10\n").c_str());
    EXPECT_EQ(map.getSizeX(), 14);
    EXPECT_EQ(map.get(5, 0), 0);
}

TEST(MapFile, SaveWritesOneNumberPerLine)
{
    Map map(3, 2);
    // Only (1, 1) differs. It is element 1 * 3 + 1 = 4, so behind the two sizes the 7 must be the
    // seventh number in the file.
    map.set(0, 0, 6); map.set(1, 0, 6); map.set(2, 0, 6);
    map.set(0, 1, 6); map.set(1, 1, 7); map.set(2, 1, 6);
    const std::string path = writeFile("saved.dat", "old contents that must go, longer than the new file\n");
    const std::string output = outputOf([&] { map.save(path.c_str()); });
    EXPECT_EQ(output, "Saving map " + path + "\n");
    EXPECT_EQ(readFile(path), "3\n2\n6\n6\n6\n6\n7\n6\n");
}

TEST(MapFile, RoundTripKeepsEveryValue)
{
    Map original(14, 10);
    // Every cell gets a value of its own, with both signs: (0, 1) holds -7000020 and (13, 8) holds
    // 6000026. The two extreme ints then replace opposite corners.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 14; ++col) original.set(col, row, (col - 7) * 1000003 + row);
    original.set(13, 9, INT32_MIN);
    original.set(0, 0, INT32_MAX);
    const std::string path = tempPath("roundtrip.dat");
    original.save(path.c_str());

    // The copy starts with another size, so 14 x 10 can only come from the file.
    Map copy(100, 30);
    const std::string output = outputOf([&] { copy.load(path.c_str()); });
    EXPECT_EQ(output, "Loading map " + path + "\n");
    ASSERT_EQ(copy.getSizeX(), 14);
    ASSERT_EQ(copy.getSizeY(), 10);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 14; ++col) EXPECT_EQ(copy.get(col, row), original.get(col, row));
}

TEST(MapFile, LayoutIsFreeAndTrailingNumbersAreIgnored)
{
    Map map(100, 30);
    // Carriage returns count as white space and +6 reads as 6. Six cells are taken for 3 x 2,
    // which leaves 99 and 100 unread.
    map.load(writeFile("free.dat", "  3\t2 \r\n 1 -2\n\n3\r\n4 5 +6 99 100\n").c_str());
    EXPECT_EQ(map.getSizeX(), 3);
    EXPECT_EQ(map.getSizeY(), 2);
    const int expected[] = {1, -2, 3, 4, 5, 6};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(map.get(k % 3, k / 3), expected[k]) << "cell " << k;
}

TEST(MapFile, LoadLeavesTheRestOfTheAllocationAlone)
{
    Map map(100, 30);
    map.fill(9);  // all 3000 cells
    std::string level = "14 10\n";
    for (int k = 0; k < 140; ++k) level += "7 ";
    map.load(writeFile("level.dat", level).c_str());
    ASSERT_EQ(map.getSizeX(), 14);
    ASSERT_EQ(map.getSizeY(), 10);
    // get does not test its coordinates, so with 14 columns element k is
    // (k mod 14, k div 14), past the last row for k from 140 on.
    for (int k = 0; k < 140; ++k) ASSERT_EQ(map.get(k % 14, k / 14), 7) << "element " << k;
    // The last element, 2999, is read as column 3 of row 214, since 214 * 14 + 3 = 2999.
    for (int k = 140; k < 3000; ++k) ASSERT_EQ(map.get(k % 14, k / 14), 9) << "element " << k;
}

// Files that cannot be used whole leave sizes and cells exactly as they were.
TEST(MapFile, RefusedFilesChangeNothing)
{
    // The room is 100 * 30 = 3000 cells, so 101 x 30 = 3030 is just too many. The largest int
    // squared, cut to 32 bits, would be 1 and look small enough, so that case catches a size test
    // done in plain int. A null text stands for a file that does not exist.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"one size", "14"},
        {"garbage", "hello world"},
        {"zero width", "0 10 1 2 3"},
        {"negative height", "14 -10 1 2 3"},
        {"larger than the grid", "101 30 7"},
        {"far too large", "2147483647 2147483647 7"},
        {"size overflows an int", "99999999999 1 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Map map(100, 30);
        // Element k holds k + 1, so a refused load that changed a size or a cell would show.
        map.load(writeFile("before.dat", "3 2 1 2 3 4 5 6").c_str());
        const std::string path = c.text ? writeFile("refused.dat", c.text) : tempPath("no-such-file.dat");
        const std::string output = outputOf([&] { map.load(path.c_str()); });
        EXPECT_EQ(output, "Loading map " + path + "\n");
        EXPECT_EQ(map.getSizeX(), 3);
        EXPECT_EQ(map.getSizeY(), 2);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(map.get(k % 3, k / 3), k + 1);
    }
}

// Once its sizes are read, a damaged file still defines every cell: a number
// that cannot be read repeats the last one read, or is 0 before any.
TEST(MapFile, DamagedCellsRepeatTheLastNumberRead)
{
    // A failed stream read stores a value of its own, 0 for "x" and the largest int for
    // 99999999999. The expected rows demand the last good number instead, and the 1s behind the
    // damage must not be picked up.
    const struct {
        const char* name;
        const char* text;
        int expected[6];
    } cases[] = {
        {"truncated", "3 2 4 5", {4, 5, 5, 5, 5, 5}},
        {"no cells", "3 2", {0, 0, 0, 0, 0, 0}},
        {"garbage midway", "3 2 6 7 x 1 1 1", {6, 7, 7, 7, 7, 7}},
        {"number too large", "3 2 6 99999999999 1 1 1 1", {6, 6, 6, 6, 6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Map map(100, 30);
        // With -1 everywhere, a cell that load skipped cannot pass for the 0 expected of a file
        // without cells.
        map.fill(-1);
        map.load(writeFile("damaged.dat", c.text).c_str());
        ASSERT_EQ(map.getSizeX(), 3);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(map.get(k % 3, k / 3), c.expected[k]) << "cell " << k;
    }
}
