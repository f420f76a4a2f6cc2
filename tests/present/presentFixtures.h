#pragma once

// Pictures and sounds made by the tests themselves, so that what is drawn or
// played can be told apart pixel by pixel and cue by cue, whatever the
// shipped art and audio look like.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "testSupport.h"

namespace zenktest {

// A 24-bit tile sheet in which every pixel says where it came from: red holds
// the tile's place in the sheet (column + 8 x row of 32-pixel tiles), green
// the column inside the tile and blue the row inside the tile, each shifted
// so that it survives the copy to the 5-6-5 screen unchanged. At most 256 x
// 96 pixels, so no pixel looks like unpaintedColour().
SDL_Surface* makeTileSheet(int width, int height);

// The screen colour that a copy of sheet pixel (srcX, srcY) leaves.
Uint32 sheetColourOnScreen(int srcX, int srcY);

// A screen colour that no sheet pixel has.
Uint32 unpaintedColour();
void paintScreenUnpainted();

Uint32 screenPixel(int x, int y);

// The smallest rectangle holding every painted (not unpaintedColour) pixel;
// w and h are 0 when nothing is painted.
SDL_Rect paintedBounds();

// The screen's w x h block at (x, y) holds the sheet's block at (srcX, srcY).
testing::AssertionResult showsSheet(int x, int y, int srcX, int srcY, int w = 32, int h = 32);

// The screen's w x h block at (x, y) is unpainted.
testing::AssertionResult unpainted(int x, int y, int w = 32, int h = 32);

// A tracker module (XM) of two empty channels and `rows` rows, played at
// `speed` ticks a row and `bpm`; the mixer plays it once and stops.
void writeModule(const std::string& path, int rows, int speed, int bpm);

// A WAV file of `seconds` of silence (8-bit mono, 11025 Hz).
void writeSilentWav(const std::string& path, int seconds);

// Makes a fresh empty directory under the test's temporary directory (with
// the sub-directories named) and returns its path.
std::string makeTempDir(const std::string& name, std::initializer_list<const char*> subdirs = {});

// What `body` writes to standard output.
template <typename Body>
std::string outputOf(Body body)
{
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
}

void changeDirectory(const std::string& dir);

// Runs `body` with `dir` as the working directory, then goes back to the
// game's data directory.
template <typename Body>
void inDirectory(const std::string& dir, Body body)
{
    changeDirectory(dir);
    body();
    changeDirectory(dataDir());
}

}  // namespace zenktest
