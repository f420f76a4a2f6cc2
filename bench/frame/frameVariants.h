#pragma once

// The frame of the main loop (141 tile copies and a flip) against what it
// could cost at best and at worst: the same copies from a sheet already in
// the screen's format (the floor), from a sheet saved as 24-bit BMP, and one
// plain copy of the whole 448 x 320 x 16 frame (the memory limit).

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zenkbench {

constexpr int tilesPerFrame = 141;  // 140 cells and the player
constexpr const char* floorVariant = "displayFormat";

struct FrameVariant {
    const char* name;
    const char* what;
    // Makes the sheet this variant draws from out of the shipped one; null
    // for the plain copy of the whole frame.
    SDL_Surface* (*makeSheet)(SDL_Surface* shipped);
};

const std::vector<FrameVariant>& frameVariants();
const FrameVariant* findVariant(const std::string& name);

// Puts a variant in place for as long as it lives: its sheet becomes the
// game's tileSheet, and the shipped sheet comes back afterwards.
class PreparedFrame {
public:
    explicit PreparedFrame(const FrameVariant& variant);
    ~PreparedFrame();
    PreparedFrame(const PreparedFrame&) = delete;
    PreparedFrame& operator=(const PreparedFrame&) = delete;

    bool ready() const { return ready_; }
    void draw();  // one frame

private:
    SDL_Surface* shipped_;
    SDL_Surface* sheet_ = nullptr;
    std::vector<std::uint8_t> wholeFrame_;
    bool ready_ = false;
};

// Draws `frames` frames; a function of its own so that callgrind can count
// the instructions inside it alone.
void runFrames(PreparedFrame& frame, long frames);

// The screen's pixels, row by row without padding.
std::vector<std::uint8_t> screenPixels();

// A format as "16-bit R F800 G 07E0 B 001F".
std::string describeFormat(const SDL_PixelFormat* format);

}  // namespace zenkbench
