#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "fixtureLevels.h"
#include "presentFixtures.h"
#include "rules/cellKind.h"
#include "scriptedMouse.h"

using namespace zenktest;

namespace {

// The main loop over the fixture levels, drawn with a sheet of known pixels
// onto an unpainted screen, its events scripted. Every script ends in a quit.
class Frames : public testing::Test {
protected:
    void SetUp() override
    {
        startGame();
        installTestCues();
        enterFixtureLevels();
        shippedSheet = tileSheet;
        tileSheet = sheet = makeTileSheet(256, 32);
        paintScreenUnpainted();
    }
    void TearDown() override
    {
        clearScript();
        releaseAllKeys();
        tileSheet = shippedSheet;
        SDL_FreeSurface(sheet);
        changeDirectory(dataDir());
    }

    static void play(int n)
    {
        level = n;
        outputOf([n] { loadLevel(n); });
    }

    // Runs the loop on `script`, which must end in a quit, and returns
    // what it wrote.
    static std::string runLoop(const std::vector<ScriptedEvent>& script)
    {
        setScript(script);
        const std::string output = outputOf(mainLoop);
        EXPECT_TRUE(scriptUsedUp());
        return output;
    }

    SDL_Surface* shippedSheet = nullptr;
    SDL_Surface* sheet = nullptr;
};

testing::AssertionResult cellShows(int col, int row, int tile)
{
    return showsSheet(col * 32, row * 32, tile * 32, 0);
}

}  // namespace

TEST(Startup, WindowIsTitledWithTheCreditsAndIconCaptionZenk)
{
    startGame();
    setCaption();
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(title, "AmigaOS4 ZENK  -  By the ZENK team");
    EXPECT_STREQ(icon, "ZENK");
}

TEST(Startup, TileGeometryIsThirtyTwoPixelTilesOnASixHundredFortyPixelSheet)
{
    EXPECT_EQ(theTileSet.tileWidth, 32);
    EXPECT_EQ(theTileSet.tileHeight, 32);
    EXPECT_EQ(theTileSet.sheetWidth, 640);
    EXPECT_EQ(theTileSet.sheetHeight, 480);
    EXPECT_EQ(theTileSet.tileCount, 8);
}

TEST_F(Frames, FrameThatAsksToQuitIsStillPlayedDrawnAndTestedForCompletion)
{
    play(1);
    theMap.set(pieceCol, pieceRow, Floor);  // level 1 solved as soon as a frame ends
    const std::string tune = tempPath("frame.xm");
    writeModule(tune, 64, 31, 32);
    Mix_Music* shippedMusic = music;
    music = Mix_LoadMUS(tune.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    Mix_HaltMusic();

    EXPECT_EQ(runLoop({quitEvent({}), keyDown(SDLK_RIGHT, {SDLK_RIGHT})}), "Loading map maps/map_02.dat\nlevel complete\n");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Mix_PlayingMusic());  // the frame began by starting the tune
    EXPECT_EQ(level, 2);
    EXPECT_EQ(loadedLevel(), 2);

    // What was presented is level 1 as solved, with the step of this frame
    // taken: level 2 is not drawn until a frame after it.
    const StartCell& start = startCells[1];
    EXPECT_TRUE(cellShows(start.col + 1, start.row, PlayerTile));
    EXPECT_TRUE(cellShows(start.col, start.row, Floor));
    EXPECT_TRUE(cellShows(pieceCol, pieceRow, Floor));
    EXPECT_TRUE(cellShows(startCells[2].col, startCells[2].row, Floor));
    EXPECT_TRUE(cellShows(0, 5, Wall));

    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = shippedMusic;
}

TEST_F(Frames, NextLevelIsDrawnInTheFrameAfterTheSolvingOne)
{
    play(4);
    theMap.set(pieceCol, pieceRow, Floor);
    EXPECT_EQ(runLoop({keyDown(SDLK_UP, {SDLK_UP}), quitEvent({})}), "Loading map maps/map_05.dat\nlevel complete\n");
    EXPECT_EQ(level, 5);
    EXPECT_TRUE(cellShows(startCells[5].col, startCells[5].row, PlayerTile));
    EXPECT_TRUE(cellShows(startCells[4].col, startCells[4].row - 1, Floor));
    EXPECT_TRUE(cellShows(pieceCol, pieceRow, Piece1));
}

TEST_F(Frames, LoopPlaysOneStepAFrameUntilAFrameAsksToQuit)
{
    play(1);
    const std::vector<SDLKey> right{SDLK_RIGHT};
    EXPECT_EQ(runLoop({keyDown(SDLK_RIGHT, right), mouseMotion(right), keyDown(SDLK_ESCAPE, right),
                       keyUp(SDLK_RIGHT, {}), keyDown(SDLK_ESCAPE, {})}),
              "");
    EXPECT_EQ(playerCol, startCells[1].col + 3);
    EXPECT_TRUE(cellShows(playerCol, playerRow, PlayerTile));
    EXPECT_TRUE(cellShows(playerCol - 1, playerRow, Floor));
    EXPECT_EQ(level, 1);
}
