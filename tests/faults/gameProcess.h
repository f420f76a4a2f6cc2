#pragma once

// Runs the real game binary as a child process in a directory of its own and
// reports what it wrote and how it ended.

#include <string>
#include <utility>
#include <vector>

namespace zenkfault {

struct GameRun {
    std::string output;     // everything the game wrote to standard output
    bool startedLoop;       // start-up done: its last line out, SIGTERM caught
    bool aliveAfterFrames;  // then still running after frames had run
    bool exited;            // ended by exit or return, not by a signal
    int status;             // exit status when `exited`
    int signal;             // the signal that ended it otherwise
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts the game in `dir` with `environment` added (a variable given an
// empty value is removed instead), waits until start-up is done (SIGTERM is
// caught and level 1 has been loaded), then until its main thread has spent
// some CPU time in frames, and asks it to quit with SIGTERM, which the game
// takes as a window-close request. A game that ends by itself before that is
// simply waited for.
GameRun runGame(const std::string& dir, const Environment& environment);

// A fresh copy of `source` (a directory tree) under the temporary directory.
std::string copyTree(const std::string& source);

// A fresh empty directory under the temporary directory.
std::string emptyDirectory();

void removeTree(const std::string& dir);

}  // namespace zenkfault
