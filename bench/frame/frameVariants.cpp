/*
 * Measures one game frame in several variants by swapping the global tileSheet, so that the game's
 * own drawing code runs unchanged on another surface. A PreparedFrame builds the variant's sheet
 * or captures a finished frame, draw() then repeats the work to be timed, and the destructor puts
 * the old sheet back. The game must have been started first, since tileSheet and screen come from
 * there, and callers check ready() before drawing.
 */
#include "frameVariants.h"

#include <cstdio>
#include <cstring>

#include "driver/gameState.h"
#include "present/present.h"

namespace zenkbench {

namespace {

SDL_Surface* shippedSheet(SDL_Surface* shipped) { return shipped; }

SDL_Surface* displayFormatSheet(SDL_Surface* shipped) { return SDL_DisplayFormat(shipped); }

// What an editor's plain "save as BMP" gives: 24-bit BGR. Saved and loaded
// back through SDL's own BMP code, as the game would load such a file.
SDL_Surface* saved24BitSheet(SDL_Surface* shipped)
{
    // This 1 x 1 surface only supplies the 24-bit pixel format for the conversion.
    SDL_Surface* deep = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!deep) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurface(shipped, deep->format, SDL_SWSURFACE);
    SDL_FreeSurface(deep);
    if (!converted) return nullptr;

    // The extra 1024 bytes leave room for the BMP headers in front of the pixel rows.
    std::vector<std::uint8_t> file(1024 + static_cast<std::size_t>(converted->pitch) * converted->h);
    SDL_RWops* out = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    const int saved = SDL_SaveBMP_RW(converted, out, 1);
    SDL_FreeSurface(converted);
    if (saved != 0) return nullptr;
    return SDL_LoadBMP_RW(SDL_RWFromMem(file.data(), static_cast<int>(file.size())), 1);
}

}  // namespace

const std::vector<FrameVariant>& frameVariants()
{
    // Callers keep pointers to these entries, so the list is built once and never changed. The
    // shipped sheet comes first because the agreement check takes the first picture as its
    // reference, and one name must equal floorVariant.
    static const std::vector<FrameVariant> variants = {
        {"shipped", "the shipped sheet, as loaded", shippedSheet},
        {"displayFormat", "the sheet in the screen's format (the floor)", displayFormatSheet},
        {"saved24Bit", "the sheet saved as a 24-bit BMP", saved24BitSheet},
        {"memcpy", "one memcpy of the 448x320x16 frame (the limit)", nullptr},
    };
    return variants;
}

const FrameVariant* findVariant(const std::string& name)
{
    for (const FrameVariant& variant : frameVariants())
        if (name == variant.name) return &variant;
    return nullptr;
}

PreparedFrame::PreparedFrame(const FrameVariant& variant) : shipped_(tileSheet)
{
    if (!shipped_ || !screen) return;
    if (variant.makeSheet) {
        sheet_ = variant.makeSheet(shipped_);
        if (!sheet_) return;
        tileSheet = sheet_;
    } else {
        // The copy moves a finished frame of the game, so it moves the same
        // bytes the other variants produce.
        drawMap();
        drawPlayer();
        // Sized by pitch, row padding included, so that one memcpy covers the surface: 896 bytes x
        // 320 rows = 286720 when rows have no padding.
        wholeFrame_.assign(static_cast<std::size_t>(screen->pitch) * screen->h, 0);
        SDL_LockSurface(screen);
        std::memcpy(wholeFrame_.data(), screen->pixels, wholeFrame_.size());
        SDL_UnlockSurface(screen);
    }
    ready_ = true;
}

PreparedFrame::~PreparedFrame()
{
    tileSheet = shipped_;
    // The shipped variant hands back the game's own surface, which must outlive this object.
    if (sheet_ && sheet_ != shipped_) SDL_FreeSurface(sheet_);
}

void PreparedFrame::draw()
{
    // Only the plain copy fills wholeFrame_; it writes to the screen surface without presenting
    // it.
    if (wholeFrame_.empty()) {
        drawMap();
        drawPlayer();
        presentFrame();
        return;
    }
    SDL_LockSurface(screen);
    std::memcpy(screen->pixels, wholeFrame_.data(), wholeFrame_.size());
    SDL_UnlockSurface(screen);
}

__attribute__((noinline)) void runFrames(PreparedFrame& frame, long frames)
{
    for (long n = 0; n < frames; ++n) frame.draw();
}

std::vector<std::uint8_t> screenPixels()
{
    std::vector<std::uint8_t> pixels;
    if (!screen) return pixels;
    // At 448 pixels of 2 bytes this is 896, whatever the pitch, so padding can't make equal
    // pictures differ.
    const std::size_t rowBytes = static_cast<std::size_t>(screen->w) * screen->format->BytesPerPixel;
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(screen->pixels) + static_cast<std::size_t>(y) * screen->pitch;
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(screen);
    return pixels;
}

std::string describeFormat(const SDL_PixelFormat* format)
{
    char text[80];
    std::snprintf(text, sizeof text, "%d-bit R %04X G %04X B %04X", format->BitsPerPixel,
                  static_cast<unsigned>(format->Rmask), static_cast<unsigned>(format->Gmask),
                  static_cast<unsigned>(format->Bmask));
    return text;
}

}  // namespace zenkbench
