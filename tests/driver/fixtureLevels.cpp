/*
 * Writes small generated level files into a temporary directory, each marked with its number, so
 * that a test can tell from the loaded board which file was read. The same text is later fed
 * through a pipe to catch the game in the middle of opening a file.
 */
#include "fixtureLevels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "driver/gameState.h"
#include "presentFixtures.h"
#include "rules/cellKind.h"

namespace zenktest {

// Copied during static initialisation, so a later setLevelStart in a test does not change these
// values.
const std::array<StartCell, levelCount + 1> startCells = [] {
    std::array<StartCell, levelCount + 1> cells{};
    for (int n = 1; n <= levelCount; ++n) cells[n] = levelStart(n);
    return cells;
}();

namespace {

constexpr int markerBase = 100;

std::string levelText(int levelNumber)
{
    std::ostringstream text;
    text << "14 10\n";
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 14; ++col) {
            int value = Floor;
            // The marker replaces a corner wall: level 7 stores 107, from which loadedLevel takes
            // 100 again.
            if (col == 0 && row == 0) value = markerBase + levelNumber;
            else if (row == 0 || row == 9 || col == 0 || col == 13) value = Wall;
            else if (col == pieceCol && row == pieceRow) value = Piece1;
            text << value << (col == 13 ? "\n" : " ");
        }
    }
    return text.str();
}

}  // namespace

std::string levelPath(int levelNumber)
{
    return std::string(levelFolder) + "/" + levelFileName(levelNumber);
}

void enterFixtureLevels()
{
    const std::string dir = makeTempDir("levels", {levelFolder});
    for (int n = 1; n <= levelCount; ++n) std::ofstream(dir + "/" + levelPath(n)) << levelText(n);
    changeDirectory(dir);
}

int loadedLevel() { return theMap.get(0, 0) - markerBase; }

std::string cueWhenLevelFileIsOpened(int levelNumber, const std::function<void()>& action)
{
    const std::string path = levelPath(levelNumber);
    // Opening a pipe for reading blocks until a writer opens it, which holds the game at that very
    // moment.
    if (unlink(path.c_str()) != 0 || mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a pipe of " + path);

    std::string heard = "not opened";
    std::thread writer([&] {
        // Opening a pipe without blocking succeeds only once a reader has it
        // open; give the game ten seconds to get there.
        int fd = -1;
        for (int wait = 0; wait < 10000 && fd < 0; ++wait) {
            fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) usleep(1000);
        }
        if (fd < 0) return;
        heard = cuePlaying();  // the game is blocked opening the file meanwhile
        // Back to blocking mode, so the write waits for room instead of failing.
        fcntl(fd, F_SETFL, 0);
        const std::string text = levelText(levelNumber);
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) heard = "write failed";
        close(fd);
    });
    action();
    // The writer sets heard, so it must have finished before heard is returned.
    writer.join();

    // A regular file takes the pipe's place again, or the next load of this level would block.
    unlink(path.c_str());
    std::ofstream(path) << levelText(levelNumber);
    return heard;
}

}  // namespace zenktest
