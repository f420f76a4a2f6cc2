/*
 * Checks how cues share channel 0, what loadSounds() leaves behind when files are absent, and when
 * keepMusicPlaying() starts the tune. Every test begins with the test cues installed and nothing
 * sounding; it may then point the global `music` and cue handles elsewhere, because the fixture
 * puts them back afterwards. Results are read through cuePlaying() and the mixer's own state, and
 * game steps are driven by queued keys followed by handleInput() or mainLoop().
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "present/present.h"
#include "presentFixtures.h"

using namespace zenktest;

namespace {

class Sound : public testing::Test {
protected:
    void SetUp() override
    {
        startGame();
        installTestCues();
        silenceCues();
        Mix_HaltMusic();
        shippedMusic = music;
    }
    void TearDown() override
    {
        Mix_HaltMusic();
        silenceCues();
        music = shippedMusic;
        // A test may have replaced the cue globals through loadSounds() and freed the chunks, so
        // the test cues are set again before the next test uses them.
        installTestCues();
        releaseAllKeys();
        drainEvents();
    }

    // Waits, a little at a time, for the mixer to say the tune has ended.
    static bool tuneEnds()
    {
        // At most 1000 waits of 10 ms, about ten seconds: a tune that goes on yields false instead
        // of hanging the test.
        for (int wait = 0; wait < 1000 && Mix_PlayingMusic(); ++wait) SDL_Delay(10);
        return !Mix_PlayingMusic();
    }

    Mix_Music* shippedMusic = nullptr;
};

// With -1 the mixer counts the busy channels; the music is not among them, so 1 means a single
// cue.
int channelsPlaying() { return Mix_Playing(-1); }

}  // namespace

TEST_F(Sound, AudioDeviceIsOpenAsTheGameAsks)
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The result is how many times the device has been opened, so a second open without a close
    // fails here too.
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16MSB);
    EXPECT_EQ(channels, 2);
    // Asking for -1 channels changes nothing and returns the present number.
    EXPECT_EQ(Mix_AllocateChannels(-1), 8);
}

TEST_F(Sound, EachCuePlaysAloneOnChannelZero)
{
    const struct {
        const char* name;
        Mix_Chunk* sound;
    } cues[] = {{"push", pushSound},     {"colli", colliSound}, {"restart", restartSound},
                {"next", nextSound},     {"rotate", rotateSound}};
    for (const auto& cue : cues) {
        SCOPED_TRACE(cue.name);
        // Without this, a playCue() that did nothing could be hidden by the previous cue still
        // holding the channel.
        silenceCues();
        playCue(cue.sound);
        EXPECT_EQ(cuePlaying(), cue.name);
        EXPECT_EQ(channelsPlaying(), 1);
    }
}

TEST_F(Sound, LaterCueCutsOffTheEarlierAtOnce)
{
    playCue(pushSound);
    playCue(colliSound);
    EXPECT_EQ(cuePlaying(), "colli");
    EXPECT_EQ(channelsPlaying(), 1);
    playCue(nextSound);
    playCue(restartSound);
    EXPECT_EQ(cuePlaying(), "restart");
    EXPECT_EQ(channelsPlaying(), 1);
}

TEST_F(Sound, MissingCueIsRefusedAndChannelZeroPlaysOn)
{
    playCue(pushSound);
    playCue(nullptr);
    EXPECT_EQ(cuePlaying(), "push");
    silenceCues();
    playCue(nullptr);
    EXPECT_EQ(cuePlaying(), "");
}

TEST_F(Sound, MissingColliFileLeavesAMergeSoundingAsItsPush)
{
    const std::string dir = makeTempDir("nocolli", {"sounds"});
    // Every cue but colli gets a file. Ten seconds is long enough for the push to be still
    // sounding when cuePlaying() is asked.
    for (const char* name : {"push", "restart", "next", "rotate"})
        writeSilentWav(dir + "/sounds/" + name + ".wav", 10);
    // The sound files are found relative to the working directory, and their absence must print
    // nothing.
    inDirectory(dir, [] { EXPECT_EQ(outputOf(loadSounds), ""); });
    EXPECT_EQ(music, nullptr);
    EXPECT_EQ(colliSound, nullptr);
    Mix_Chunk* const loaded[] = {pushSound, restartSound, nextSound, rotateSound};
    for (Mix_Chunk* chunk : loaded) ASSERT_NE(chunk, nullptr);

    loadBoard({
        "#######",
        "#@11..#",
        "#######",
    });
    holdKey(SDLK_RIGHT);
    pushKeyDown(SDLK_RIGHT);
    handleInput();
    EXPECT_EQ(boardText()[1], "#.....#");  // the two kind-1 pieces merged away
    // The null colli cue is refused, so the push keeps channel 0.
    EXPECT_EQ(cuePlaying(), "push");
    // These chunks belong to this test. The cue globals dangle from here until TearDown installs
    // the test cues.
    for (Mix_Chunk* chunk : loaded) Mix_FreeChunk(chunk);
}

TEST_F(Sound, NoSoundFilesLeaveEveryHandleEmptyAndTheGameRuns)
{
    const std::string dir = makeTempDir("nosounds");
    inDirectory(dir, [] { EXPECT_EQ(outputOf(loadSounds), ""); });
    EXPECT_EQ(music, nullptr);
    for (Mix_Chunk* chunk : {pushSound, restartSound, colliSound, nextSound, rotateSound}) EXPECT_EQ(chunk, nullptr);

    loadBoard({
        "#######",
        "#@1...#",
        "#######",
    });
    holdKey(SDLK_RIGHT);
    pushKeyDown(SDLK_RIGHT);
    handleInput();
    EXPECT_EQ(boardText()[1], "#..1..#");
    EXPECT_EQ(channelsPlaying(), 0);

    releaseAllKeys();
    // Queued before mainLoop() is entered, since the loop returns only once `done` is set.
    pushKeyDown(SDLK_ESCAPE);
    mainLoop();  // one frame, with no tune to keep going
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(Sound, TuneIsStartedWhenNoneIsPlaying)
{
    const std::string path = tempPath("long.xm");
    // 64 rows of 31 ticks make 1984 ticks; at 32 bpm a tick lasts 2.5 / 32 s, so the tune runs
    // about 155 seconds and cannot end between the checks.
    writeModule(path, 64, 31, 32);  // minutes long
    music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    ASSERT_FALSE(Mix_PlayingMusic());
    keepMusicPlaying();
    EXPECT_TRUE(Mix_PlayingMusic());

    // A tune that plays is left alone: starting it again would also take it
    // out of the pause set here.
    Mix_PauseMusic();
    keepMusicPlaying();
    EXPECT_TRUE(Mix_PausedMusic());
    Mix_ResumeMusic();
    // Freeing also stops the tune; `music` is stale until TearDown restores the shipped handle.
    Mix_FreeMusic(music);
}

TEST_F(Sound, TuneThatEndedIsStartedAgain)
{
    const std::string path = tempPath("short.xm");
    // At 255 bpm the single tick lasts about 10 ms, so the tune ends by itself well inside the
    // wait of tuneEnds().
    writeModule(path, 1, 1, 255);  // one row of one tick
    music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    keepMusicPlaying();
    ASSERT_TRUE(tuneEnds());
    keepMusicPlaying();
    EXPECT_TRUE(Mix_PlayingMusic());
    ASSERT_TRUE(tuneEnds());

    Mix_HaltMusic();  // an end cut short counts the same
    keepMusicPlaying();
    EXPECT_TRUE(Mix_PlayingMusic());
    Mix_HaltMusic();
    Mix_FreeMusic(music);
}
