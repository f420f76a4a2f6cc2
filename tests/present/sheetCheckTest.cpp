// The tile sheet's header is checked against the file before SDL reads the
// pixels: a header that claims more than the file holds is refused at once,
// and every sheet SDL can read still passes.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "present/present.h"
#include "testSupport.h"

namespace {

void put(std::string& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A BMP with a 40-byte header and `pixelBytes` bytes of pixels behind it.
std::string bmp(std::int32_t width, std::int32_t height, std::uint16_t depth, std::uint32_t compression,
                std::size_t pixelBytes)
{
    std::string bytes = "BM";
    put(bytes, static_cast<std::uint32_t>(54 + pixelBytes), 4);
    put(bytes, 0, 4);
    put(bytes, 54, 4);
    put(bytes, 40, 4);
    put(bytes, static_cast<std::uint32_t>(width), 4);
    put(bytes, static_cast<std::uint32_t>(height), 4);
    put(bytes, 1, 2);
    put(bytes, depth, 2);
    put(bytes, compression, 4);
    for (int i = 0; i < 5; ++i) put(bytes, 0, 4);
    return bytes + std::string(pixelBytes, '\x11');
}

// The oldest header: 12 bytes, with 16-bit sizes.
std::string coreBmp(std::uint16_t width, std::uint16_t height, std::size_t pixelBytes)
{
    std::string bytes = "BM";
    put(bytes, static_cast<std::uint32_t>(26 + pixelBytes), 4);
    put(bytes, 0, 4);
    put(bytes, 26, 4);
    put(bytes, 12, 4);
    put(bytes, width, 2);
    put(bytes, height, 2);
    put(bytes, 1, 2);
    put(bytes, 24, 2);
    return bytes + std::string(pixelBytes, '\x22');
}

// Checks `bytes` as the game checks its sheet: from a file opened by SDL.
bool fits(const std::string& bytes)
{
    SDL_RWops* file = SDL_RWFromFile(zenktest::writeFile("sheet.bmp", bytes).c_str(), "rb");
    if (!file) {
        ADD_FAILURE() << "SDL cannot open the test's sheet";
        return false;
    }
    const bool result = sheetHeaderFitsFile(file);
    const int position = SDL_RWtell(file);
    SDL_RWclose(file);
    EXPECT_EQ(position, 0) << "the stream must be left at its start for SDL";
    return result;
}

struct SheetCase {
    const char* what;
    std::string bytes;
    bool fits;
};

TEST(SheetCheck, RefusesHeadersThatClaimMoreThanTheFileHolds)
{
    const std::size_t row24 = 8 * 3;   // 8 pixels of 24 bits: 24 bytes, already a multiple of 4
    const std::size_t row16 = 12;      // 5 pixels of 16 bits: 10 bytes, padded to 12
    const SheetCase cases[] = {
        {"24-bit, pixels all there", bmp(8, 8, 24, 0, 8 * row24), true},
        {"24-bit, last byte missing", bmp(8, 8, 24, 0, 8 * row24 - 1), false},
        {"16-bit rows padded to 4 bytes", bmp(5, 4, 16, 3, 4 * row16), true},
        {"16-bit, padding of the last row missing", bmp(5, 4, 16, 3, 4 * row16 - 2), false},
        {"top row first (negative height)", bmp(8, -8, 24, 0, 8 * row24), true},
        {"60000 x 60000 over 64 bytes", bmp(60000, 60000, 24, 0, 64), false},
        {"largest sizes a header holds", bmp(INT32_MAX, INT32_MAX, 32, 0, 64), false},
        {"negative width", bmp(-256, 32, 24, 0, 64), false},
        {"zero height", bmp(8, 0, 24, 0, 64), false},
        {"zero depth", bmp(8, 8, 0, 0, 64), false},
        {"oldest header, pixels all there", coreBmp(4, 2, 2 * 12), true},
        {"oldest header, huge claim", coreBmp(65535, 65535, 16), false},
        {"run-length coded: left to SDL", bmp(60000, 60000, 8, 1, 64), true},
        {"not a BMP: left to SDL", std::string("GIF89a not a bitmap at all"), true},
        {"empty file: left to SDL", std::string(), true},
    };
    for (const SheetCase& c : cases) {
        EXPECT_EQ(fits(c.bytes), c.fits) << c.what;
    }
}

TEST(SheetCheck, PassesTheShippedSheet)
{
    std::ifstream file(zenktest::dataDir() + "/gfx/tiles.bmp", std::ios::binary);
    ASSERT_TRUE(file) << "no shipped sheet";
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(fits(bytes));
}

TEST(SheetCheck, LeavesAMissingFileToSdl)
{
    EXPECT_TRUE(sheetHeaderFitsFile(nullptr));
}

}  // namespace
