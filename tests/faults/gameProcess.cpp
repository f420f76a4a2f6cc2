#include "gameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace zenkfault {

namespace {

using Clock = std::chrono::steady_clock;

// Generous, for slow machines and sanitizer builds; a healthy run takes far
// less.
constexpr auto startLimit = std::chrono::seconds(60);
constexpr auto framesLimit = std::chrono::seconds(60);
constexpr auto quitLimit = std::chrono::seconds(60);

// The last line of start-up, written just before the frame loop begins.
const std::string startedLine = "Loading map maps/map_01.dat\n";

// Main-thread CPU time, in clock ticks, that counts as frames having run:
// after start-up the main thread does nothing else, the loop has no pause,
// and on the dummy drivers a frame takes well under a tick.
constexpr long frameTicks = 3;

// The game takes SIGTERM over at the start of initSystem; from then on a
// SIGTERM becomes a quit event instead of killing the process. The game
// counts as started only once its last start-up line is out as well, so
// that the frames that follow are frames of play.
bool catchesSigterm(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        return (caught >> (SIGTERM - 1)) & 1u;
    }
    return false;
}

// CPU time of the process's main thread in clock ticks; -1 once it is gone.
long mainThreadTicks(pid_t pid)
{
    const std::string id = std::to_string(pid);
    std::ifstream stat("/proc/" + id + "/task/" + id + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    long utime = 0, stime = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {  // fields 14 and 15 of proc(5)
        if (n == 14) utime = std::stol(field);
        if (n == 15) stime = std::stol(field);
    }
    return fields ? utime + stime : -1;
}

// Waits up to `limit` for the child to end; true when it has.
bool waitForEnd(pid_t pid, int& waitStatus, Clock::duration limit)
{
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        const pid_t ended = waitpid(pid, &waitStatus, WNOHANG);
        if (ended == pid) return true;
        if (ended < 0) throw std::runtime_error("waitpid failed");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string freshTempName()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/zenk-fault-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

std::string emptyDirectory() { return freshTempName(); }

std::string copyTree(const std::string& source)
{
    const std::string dir = freshTempName();
    fs::copy(source, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return dir;
}

void removeTree(const std::string& dir) { fs::remove_all(dir); }

GameRun runGame(const std::string& dir, const Environment& environment)
{
    // Output goes to a file beside the tree rather than a pipe, so a
    // chatty run can never block on a full pipe.
    const std::string outputPath = dir + ".out";
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        for (const auto& [name, value] : environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || chdir(dir.c_str()) != 0 || dup2(out, STDOUT_FILENO) < 0) _exit(126);
        // Line buffered, as on a terminal, so that each line reaches the
        // file as soon as the game writes it.
        execlp("stdbuf", "stdbuf", "-oL", ZENK_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }

    GameRun run{};
    int waitStatus = 0;
    bool ended = false;
    const auto startDeadline = Clock::now() + startLimit;
    while (!ended && !run.startedLoop && Clock::now() < startDeadline) {
        ended = waitForEnd(pid, waitStatus, std::chrono::milliseconds(10));
        if (!ended) {
            run.startedLoop =
                readWhole(outputPath).find(startedLine) != std::string::npos && catchesSigterm(pid);
        }
    }
    if (!ended && run.startedLoop) {
        const long before = mainThreadTicks(pid);
        const auto framesDeadline = Clock::now() + framesLimit;
        bool ranFrames = false;
        while (!ended && !ranFrames && Clock::now() < framesDeadline) {
            ended = waitForEnd(pid, waitStatus, std::chrono::milliseconds(10));
            ranFrames = !ended && mainThreadTicks(pid) >= before + frameTicks;
        }
        run.aliveAfterFrames = ranFrames;
    }
    if (!ended) {
        kill(pid, SIGTERM);
        ended = waitForEnd(pid, waitStatus, quitLimit);
    }
    if (!ended) {  // a hung game: make sure it goes, and report it as killed
        kill(pid, SIGKILL);
        waitpid(pid, &waitStatus, 0);
    }

    run.exited = WIFEXITED(waitStatus);
    run.status = run.exited ? WEXITSTATUS(waitStatus) : -1;
    run.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
    run.output = readWhole(outputPath);
    fs::remove(outputPath);
    return run;
}

}  // namespace zenkfault
