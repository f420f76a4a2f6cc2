/*
 * Supplies the drawing tests with inputs whose right answer is known and with ways to read the
 * result back. A generated tile sheet encodes each pixel's position in its colour, and the screen
 * checks recompute that colour and compare it with what was drawn. They use the screen's own pixel
 * format, so the screen must exist before they are called. The rest writes minimal silent music
 * and sound files byte by byte and handles scratch directories. Failures in the set-up itself are
 * thrown as exceptions.
 */
#include "presentFixtures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "driver/gameState.h"

namespace zenktest {

namespace {

constexpr int tile = 32;

// Holds a surface's lock for the length of a scope, for surfaces that need one, so an early return
// still unlocks. It must not be copied, as each copy would unlock again.
struct Locked {
    explicit Locked(SDL_Surface* surface) : surface(surface)
    {
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    }
    ~Locked()
    {
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_Surface* surface;
};

// The caller holds the lock and keeps x and y inside the surface, as neither is tested. Rows are
// pitch bytes apart, which can be more than width times pixel size.
Uint32 readPixel(SDL_Surface* surface, int x, int y)
{
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                      x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
    case 2: return *reinterpret_cast<const Uint16*>(at);
    case 4: return *reinterpret_cast<const Uint32*>(at);
    default: throw std::logic_error("unexpected screen depth");
    }
}

// Sheet pixel (x, y) as 8-bit channels whose dropped low bits are zero.
void sheetRgb(int x, int y, Uint8& r, Uint8& g, Uint8& b)
{
    // Red carries the tile number, green the column in the tile and blue the row. For (229, 35)
    // the tile is 7 + 8 * 1 = 15, so red is 120, green 5 * 4 = 20 and blue 3 * 8 = 24. These
    // values survive five bits of red and blue and six of green.
    r = static_cast<Uint8>((x / tile + 8 * (y / tile)) << 3);
    g = static_cast<Uint8>((x % tile) << 2);
    b = static_cast<Uint8>((y % tile) << 3);
}

// Low byte first whatever the machine, as both file formats want it: 0x0104 is written as 04 01.
void put16(std::ofstream& out, unsigned v) { out.put(char(v & 0xFF)).put(char(v >> 8 & 0xFF)); }
void put32(std::ofstream& out, unsigned v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// Fills a fixed-width field: short text is padded with zero bytes and longer text is cut. An empty
// text gives a run of width zeros.
void putText(std::ofstream& out, const std::string& text, std::size_t width)
{
    std::string padded = text;
    padded.resize(width, '\0');
    out << padded;
}

}  // namespace

SDL_Surface* makeTileSheet(int width, int height)
{
    // Tiles are numbered eight to a row, so a ninth column would repeat the number of the next
    // row's first tile. Three rows keep the number at 23 or less, which fits red's five bits. The
    // caller frees the surface returned.
    if (width > 8 * tile || height > 3 * tile) throw std::invalid_argument("sheet too large to tell tiles apart");
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    Locked lock(sheet);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Uint8 rgb[3];
            sheetRgb(x, y, rgb[0], rgb[1], rgb[2]);
            Uint8* at = static_cast<Uint8*>(sheet->pixels) + y * sheet->pitch + x * 3;
            at[0] = rgb[2];  // the masks above put blue in the lowest byte
            at[1] = rgb[1];
            at[2] = rgb[0];
        }
    }
    return sheet;
}

// Maps through the screen's format, the same conversion a blit makes, so colours can be compared
// exactly.
Uint32 sheetColourOnScreen(int srcX, int srcY)
{
    Uint8 r, g, b;
    sheetRgb(srcX, srcY, r, g, b);
    return SDL_MapRGB(screen->format, r, g, b);
}

// White cannot be mistaken for a sheet pixel, whose red is at most 23 * 8 = 184.
Uint32 unpaintedColour() { return SDL_MapRGB(screen->format, 255, 255, 255); }

void paintScreenUnpainted() { SDL_FillRect(screen, nullptr, unpaintedColour()); }

Uint32 screenPixel(int x, int y)
{
    Locked lock(screen);
    return readPixel(screen, x, y);
}

SDL_Rect paintedBounds()
{
    Locked lock(screen);
    // The edges start inside out, so the first painted pixel sets all four. If right is still -1
    // at the end, nothing was painted and the rectangle returned is all zeros.
    int left = screen->w, top = screen->h, right = -1, bottom = -1;
    for (int y = 0; y < screen->h; ++y) {
        for (int x = 0; x < screen->w; ++x) {
            if (readPixel(screen, x, y) == unpaintedColour()) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    SDL_Rect bounds{};
    if (right < 0) return bounds;
    bounds.x = static_cast<Sint16>(left);
    bounds.y = static_cast<Sint16>(top);
    // Both edges are inclusive, hence the 1: columns 64 to 95 make a width of 32.
    bounds.w = static_cast<Uint16>(right - left + 1);
    bounds.h = static_cast<Uint16>(bottom - top + 1);
    return bounds;
}

// Compares pixel by pixel and reports the first mismatch with both positions. The area must lie
// wholly on the screen, because readPixel tests no bounds; for clipped tiles the caller passes the
// smaller size.
testing::AssertionResult showsSheet(int x, int y, int srcX, int srcY, int w, int h)
{
    Locked lock(screen);
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx)
            if (readPixel(screen, x + dx, y + dy) != sheetColourOnScreen(srcX + dx, srcY + dy))
                return testing::AssertionFailure()
                       << "screen pixel (" << x + dx << ", " << y + dy << ") is not sheet pixel (" << srcX + dx
                       << ", " << srcY + dy << ")";
    return testing::AssertionSuccess();
}

// Demands that the whole area still has the background colour, so one stray pixel is enough to
// fail. The area must lie on the screen here too.
testing::AssertionResult unpainted(int x, int y, int w, int h)
{
    Locked lock(screen);
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx)
            if (readPixel(screen, x + dx, y + dy) != unpaintedColour())
                return testing::AssertionFailure() << "screen pixel (" << x + dx << ", " << y + dy << ") is painted";
    return testing::AssertionSuccess();
}

// Writes an XM module, one pattern long, that plays silence. The fields have no names in the file,
// so the order and width of each write are the format; adding or dropping one shifts all that
// follow.
void writeModule(const std::string& path, int rows, int speed, int bpm)
{
    constexpr int channels = 2;
    std::ofstream out(path, std::ios::binary);
    putText(out, "Extended Module: ", 17);
    putText(out, "zenk test", 20);
    out.put(0x1A);
    putText(out, "zenk tests", 20);
    put16(out, 0x0104);    // format version
    // Four bytes for this field, eight 16-bit fields and the 256-byte order table: 4 + 16 + 256 =
    // 276.
    put32(out, 276);       // header size, counted from here
    put16(out, 1);         // one entry in the order table
    put16(out, 0);         // restart position
    put16(out, channels);
    put16(out, 1);         // patterns
    put16(out, 1);         // instruments
    put16(out, 1);         // linear frequency table
    put16(out, speed);
    put16(out, bpm);
    putText(out, "", 256);  // order table: pattern 0
    // The pattern: every cell packed as "nothing here".
    put32(out, 9);
    out.put(0);
    put16(out, rows);
    // One byte a cell, so 64 rows on two channels take 128. The field has 16 bits, which limits
    // how many rows can be asked for.
    put16(out, rows * channels);
    for (int k = 0; k < rows * channels; ++k) out.put(char(0x80));
    // One instrument holding one short silent sample (the module player
    // refuses an instrument with none).
    constexpr unsigned instrumentHeader = 263;
    constexpr unsigned sampleBytes = 16;
    put32(out, instrumentHeader);
    putText(out, "silence", 22);
    out.put(0);
    put16(out, 1);                                 // samples
    put32(out, 40);                                // sample header size
    // The instrument fields written so far take 4 + 22 + 1 + 2 + 4 = 33 bytes, so 230 zeros
    // complete the header.
    putText(out, "", instrumentHeader - 33);       // keymap, envelopes, vibrato, fade-out: all zero
    put32(out, sampleBytes);
    put32(out, 0);                                 // loop start
    put32(out, 0);                                 // loop length
    out.put(0);                                    // volume
    out.put(0);                                    // fine tune
    out.put(0);                                    // 8-bit, no loop
    out.put(char(0x80));                           // panning
    out.put(0);                                    // relative note
    out.put(0);
    putText(out, "", 22);
    // Each byte is the difference from the one before, so zeros hold the wave at its middle level.
    putText(out, "", sampleBytes);                 // delta-coded silence
}

void writeSilentWav(const std::string& path, int seconds)
{
    constexpr unsigned rate = 11025;
    // One byte a sample on one channel: two seconds take 22050 bytes. The length must not be
    // negative, as it is turned into an unsigned number.
    const unsigned bytes = rate * static_cast<unsigned>(seconds);
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36 before the samples.
    put32(out, 36 + bytes);
    out << "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate);  // bytes a second
    put16(out, 1);     // bytes a frame
    put16(out, 8);     // bits a sample
    out << "data";
    put32(out, bytes);
    out << std::string(bytes, char(0x80));  // unsigned 8-bit silence
}

std::string makeTempDir(const std::string& name, std::initializer_list<const char*> subdirs)
{
    // The counter gives each call in this process a name of its own. A directory left there under
    // the same name makes mkdir fail and throws, so old contents are not reused.
    static int made = 0;
    const std::string dir = tempPath(name + "-" + std::to_string(++made));
    if (mkdir(dir.c_str(), 0700) != 0) throw std::runtime_error("cannot make " + dir);
    // Made in the order given, so a nested folder must come after its parent.
    for (const char* sub : subdirs)
        if (mkdir((dir + "/" + sub).c_str(), 0700) != 0) throw std::runtime_error("cannot make " + dir + "/" + sub);
    return dir;
}

// Changes the directory of the whole process, so relative paths everywhere follow it. It throws on
// failure, so a test does not carry on in the wrong place.
void changeDirectory(const std::string& dir)
{
    if (chdir(dir.c_str()) != 0) throw std::runtime_error("cannot enter " + dir);
}

}  // namespace zenktest
