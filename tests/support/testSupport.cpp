#include "testSupport.h"

#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "rules/cellKind.h"

namespace zenktest {

std::string dataDir() { return ZENK_SOURCE_DIR "/data"; }

void startGame()
{
    static bool started = false;
    if (started) return;
    started = true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (chdir(dataDir().c_str()) != 0) throw std::runtime_error("no data directory");
    initSystem();
    SDL_EnableUNICODE(0);
}

namespace {

// A directory of this process's own, made fresh so that nothing left behind
// by an earlier run (whose process may have had the same id) gets in the way.
// Removed again when the process that made it ends; a death test's child,
// which exits through the same handlers, leaves it alone.
std::string tempBase;
pid_t tempBaseOwner = 0;

void removeTempBase()
{
    if (getpid() != tempBaseOwner) return;
    const std::string command = "rm -rf '" + tempBase + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", tempBase.c_str());
}

}  // namespace

std::string tempPath(const std::string& name)
{
    if (tempBase.empty()) {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir ? dir : "/tmp") + "/zenk-test-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        tempBase = pattern;
        tempBaseOwner = getpid();
        std::atexit(removeTempBase);
    }
    return tempBase + "/" + name;
}

std::string writeFile(const std::string& name, const std::string& text)
{
    const std::string path = tempPath(name);
    std::ofstream(path) << text;
    return path;
}

namespace {

const std::string letters = "0123P5#.";  // the letter of each cell value 0 to 7

int valueOf(char letter)
{
    if (letter == '@') return Floor;
    if (letter == 'o') return Hole;
    if (letter == '9') return 9;
    const auto at = letters.find(letter);
    if (at == std::string::npos) throw std::invalid_argument(std::string("unknown cell letter ") + letter);
    return static_cast<int>(at);
}

char letterOf(int value)
{
    if (value == Hole) return 'o';
    if (value >= 0 && value < 8) return letters[value];
    return '9';
}

}  // namespace

void loadBoard(const std::vector<std::string>& rows)
{
    std::string text = std::to_string(rows.at(0).size()) + " " + std::to_string(rows.size()) + "\n";
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            text += std::to_string(valueOf(rows[row][col])) + " ";
            if (rows[row][col] == '@') {
                playerCol = static_cast<int>(col);
                playerRow = static_cast<int>(row);
            }
        }
        text += "\n";
    }
    theMap.load(writeFile("board.dat", text).c_str());
    playerX = playerCol * 32;
    playerY = playerRow * 32;
}

std::vector<std::string> boardText()
{
    std::vector<std::string> rows;
    for (int row = 0; row < theMap.getSizeY(); ++row) {
        std::string line;
        for (int col = 0; col < theMap.getSizeX(); ++col) line += letterOf(theMap.get(col, row));
        rows.push_back(line);
    }
    return rows;
}

void holdKey(SDLKey key, bool held) { SDL_GetKeyState(nullptr)[key] = held ? 1 : 0; }

void releaseAllKeys()
{
    int count = 0;
    Uint8* keys = SDL_GetKeyState(&count);
    for (int k = 0; k < count; ++k) keys[k] = 0;
}

namespace {
void pushKey(Uint8 type, SDLKey key)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}
}  // namespace

void pushKeyDown(SDLKey key) { pushKey(SDL_KEYDOWN, key); }
void pushKeyUp(SDLKey key) { pushKey(SDL_KEYUP, key); }

void pushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void pushMouseMotion()
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    SDL_PushEvent(&event);
}

void drainEvents()
{
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0) {
    }
}

int queuedEvents()
{
    SDL_Event events[256];  // more than SDL's queue holds
    return SDL_PeepEvents(events, 256, SDL_PEEKEVENT, SDL_ALLEVENTS);
}

void installTestCues()
{
    // Ten seconds, 16-bit stereo. Kept to the very end, like the game's own
    // sounds: SDL_Quit, which stops the mixer, runs at exit after the
    // objects made since startGame are gone, and a cue may still be playing
    // from this buffer until then.
    static std::vector<Uint8>& silence = *new std::vector<Uint8>(22050 * 4 * 10, 0);
    static Mix_Chunk* cues[5] = {};
    for (Mix_Chunk*& cue : cues)
        if (!cue) cue = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
    pushSound = cues[0];
    colliSound = cues[1];
    restartSound = cues[2];
    nextSound = cues[3];
    rotateSound = cues[4];
}

std::string cuePlaying()
{
    if (!Mix_Playing(0)) return "";
    const Mix_Chunk* chunk = Mix_GetChunk(0);
    if (chunk == pushSound) return "push";
    if (chunk == colliSound) return "colli";
    if (chunk == restartSound) return "restart";
    if (chunk == nextSound) return "next";
    if (chunk == rotateSound) return "rotate";
    return "other";
}

void silenceCues() { Mix_HaltChannel(0); }

}  // namespace zenktest
