// The tune and the cues as the game's mixer takes them: SDL_mixer 1.2 on
// SDL's disk audio driver, which writes everything it mixes to a file that
// the test then reads back.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string soundsDir = std::string(ZENK_SOURCE_DIR) + "/data/sounds/";

// The device the game opens: 22050 Hz, 16-bit, stereo.
const int deviceRate = 22050;
const int deviceChannels = 2;

struct Level {
    int peak = 0;
    double rms = 0.0;
};

// Signed 16-bit samples in either byte order.
Level levelOf(const Uint8* bytes, size_t length, bool bigEndian)
{
    Level level;
    double sum = 0.0;
    size_t count = length / 2;
    for (size_t i = 0; i < count; ++i) {
        Uint8 hi = bytes[2 * i + (bigEndian ? 0 : 1)];
        Uint8 lo = bytes[2 * i + (bigEndian ? 1 : 0)];
        int sample = static_cast<int16_t>(static_cast<uint16_t>(hi << 8 | lo));
        level.peak = std::max(level.peak, std::abs(sample));
        sum += double(sample) * sample;
    }
    level.rms = count ? std::sqrt(sum / count) : 0.0;
    return level;
}

long fileSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return file ? long(file.tellg()) : 0;
}

class MixerOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        diskFile = ::testing::TempDir() + "zenkAudioAssets" + std::to_string(getpid()) + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
        // A short wait per buffer: the mixer runs a few times faster than
        // real time, without flooding the disk.
        setenv("SDL_DISKAUDIODELAY", "20", 1);
        ASSERT_EQ(0, SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        ASSERT_EQ(0, Mix_OpenAudio(deviceRate, AUDIO_S16MSB, deviceChannels, 2048)) << Mix_GetError();
        int frequency = 0, channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
    }

    void TearDown() override
    {
        Mix_CloseAudio();
        SDL_Quit();
        std::remove(diskFile.c_str());
    }

    // Marks where the sound under test begins in the file. SDL over SDL 2
    // writes silence from the moment the device opens, however long loading
    // the sound takes, so only what comes after the mark is measured.
    void markStart()
    {
        const long frameBytes = deviceChannels * 2;
        mark = fileSize(diskFile) / frameBytes * frameBytes;
    }

    // Lets the mixer run until it has written the given stretch of audio
    // after the mark; returns how much it wrote after it.
    long mixFor(double seconds)
    {
        const long frameBytes = deviceChannels * 2;
        const long wanted = long(seconds * deviceRate) * frameBytes;
        for (int tries = 0; tries < 400 && fileSize(diskFile) - mark < wanted; ++tries)
            SDL_Delay(25);
        return fileSize(diskFile) - mark;
    }

    // What the mixer wrote from the mark on, read once the device is closed.
    // Free the sounds first: they belong to the open mixer.
    Level mixedLevel()
    {
        Mix_CloseAudio();
        std::ifstream file(diskFile, std::ios::binary);
        file.seekg(mark);
        std::vector<Uint8> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return levelOf(bytes.data(), bytes.size(), format == AUDIO_S16MSB);
    }

    std::string diskFile;
    Uint16 format = 0;
    long mark = 0;  // where in the file the sound under test began
};

TEST_F(MixerOnDisk, TuneLoadsAsMusicAndPlaysAudibly)
{
    Mix_Music* music = Mix_LoadMUS((soundsDir + "Zenk.xm").c_str());
    ASSERT_NE(nullptr, music) << Mix_GetError();
    markStart();
    ASSERT_EQ(0, Mix_PlayMusic(music, 1)) << Mix_GetError();

    EXPECT_GE(mixFor(1.5), long(1.5 * deviceRate) * deviceChannels * 2);
    EXPECT_NE(0, Mix_PlayingMusic()) << "the tune ended within its first seconds";
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    Level level = mixedLevel();
    EXPECT_GT(level.peak, 1000);
    EXPECT_GT(level.rms, 150.0);
    EXPECT_LT(level.peak, 32767) << "the tune clips in the mixer";
}

class Cue : public MixerOnDisk, public ::testing::WithParamInterface<const char*> {
};

TEST_P(Cue, LoadsShortAndAudibleAndPlaysOnChannelZero)
{
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile((soundsDir + GetParam()).c_str(), "rb"), 1);
    ASSERT_NE(nullptr, chunk) << Mix_GetError();

    // The chunk is already in the device's format: 16-bit stereo frames.
    double seconds = double(chunk->alen) / (deviceRate * deviceChannels * 2);
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 0.6);
    Level own = levelOf(chunk->abuf, chunk->alen, format == AUDIO_S16MSB);
    EXPECT_GT(own.peak, 8000);

    markStart();
    EXPECT_EQ(0, Mix_PlayChannelTimed(0, chunk, 0, -1)) << Mix_GetError();
    mixFor(1.0);
    Mix_FreeChunk(chunk);
    Level mixed = mixedLevel();
    EXPECT_GT(mixed.peak, 4000) << "the cue was not heard in the mix";
}

INSTANTIATE_TEST_SUITE_P(AllCues, Cue,
    ::testing::Values("push.wav", "restart.wav", "colli.wav", "next.wav", "rotate.wav"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        return name.substr(0, name.find('.'));
    });

} // namespace
