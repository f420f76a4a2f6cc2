#include <cstdint>
#include <cstdlib>

#include "present/present.h"

// Reads a tile sheet's BMP header and tells whether the pixels it claims can
// be in the file at all. SDL's loaders trust the header: some versions
// allocate and fill the picture it claims before they find the file too
// short, which for a damaged header of 60000 x 60000 pixels takes minutes.
// Whatever is checked here SDL refuses anyway, so a sound sheet loads as
// before and a damaged one is refused at once. The stream is left at its
// start.

namespace {

constexpr std::int64_t fileHeaderSize = 14;
constexpr std::int64_t coreHeaderSize = 12;   // the oldest header, 16-bit sizes
constexpr std::int64_t infoHeaderSize = 40;   // and every later one begins like this
constexpr std::uint32_t uncompressed = 0;     // BI_RGB
constexpr std::uint32_t bitFields = 3;        // BI_BITFIELDS: uncompressed, with colour masks
constexpr std::uint32_t alphaBitFields = 6;   // BI_ALPHABITFIELDS

std::uint32_t little(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

bool sheetHeaderFitsFile(SDL_RWops* file)
{
    if (!file) return true;  // nothing to check; SDL reports the missing file
    const int fileSize = SDL_RWseek(file, 0, RW_SEEK_END);
    if (fileSize < 0 || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) return false;

    unsigned char header[fileHeaderSize + infoHeaderSize] = {};
    const int got = SDL_RWread(file, header, 1, sizeof header);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    if (got < fileHeaderSize + coreHeaderSize || header[0] != 'B' || header[1] != 'M') {
        return true;  // not a BMP header at all: SDL's own refusal says so
    }

    const std::int64_t pixelsStart = little(header + 10, 4);
    const std::int64_t headerSize = little(header + 14, 4);
    std::int64_t width;
    std::int64_t height;
    std::int64_t depth;
    std::uint32_t compression = uncompressed;
    if (headerSize == coreHeaderSize) {
        width = little(header + 18, 2);
        height = little(header + 20, 2);
        depth = little(header + 24, 2);
    } else if (headerSize >= infoHeaderSize && got >= fileHeaderSize + infoHeaderSize) {
        width = static_cast<std::int32_t>(little(header + 18, 4));
        height = std::llabs(static_cast<std::int32_t>(little(header + 22, 4)));  // negative: top row first
        depth = little(header + 28, 2);
        compression = little(header + 30, 4);
    } else {
        return false;
    }

    if (width <= 0 || height <= 0 || depth <= 0 || depth > 32) return false;
    // A compressed picture's size cannot be told from the file's; SDL 1.2
    // refuses those anyway, and later loaders stop where the data ends.
    if (compression != uncompressed && compression != bitFields && compression != alphaBitFields) return true;
    const std::int64_t rowBytes = (width * depth + 31) / 32 * 4;  // rows are padded to 4 bytes
    const std::int64_t room = fileSize - pixelsStart;
    return room >= 0 && height <= room / rowBytes;
}
