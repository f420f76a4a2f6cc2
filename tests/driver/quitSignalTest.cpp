// SIGINT and SIGTERM reach the game as a window-close request: noted by the
// signal's handler and put on SDL's queue by the main thread, when it next
// reads the queue in play or in the kind selection.

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "driver/driver.h"
#include "rules/rules.h"
#include "testSupport.h"

using namespace zenktest;

namespace {

struct QuitSignalCase {
    const char* name;
    int signal;
    int (*readEvents)();  // one call of a loop's input function
};

std::ostream& operator<<(std::ostream& out, const QuitSignalCase& c) { return out << c.name; }

// A test run from a background job starts with SIGINT ignored, and the game
// rightly leaves an ignored signal ignored. These cases are about a player's
// terminal, where both signals are live, so they are made live before the
// game starts.
const bool quitSignalsLive = [] {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return true;
}();

int playInput() { return handleInput(); }
int selectionInput() { return chooseKindInput(); }

class QuitSignal : public testing::TestWithParam<QuitSignalCase> {
protected:
    void SetUp() override
    {
        startGame();
        releaseAllKeys();
        drainEvents();
    }
    void TearDown() override { drainEvents(); }
};

TEST_P(QuitSignal, IsQueuedByTheMainThreadAndSeenOnce)
{
    std::raise(GetParam().signal);
    // The handler itself leaves SDL's queue alone: taking the queue's lock
    // from inside a signal can deadlock the thread it interrupted.
    EXPECT_EQ(queuedEvents(), 0);
    EXPECT_EQ(GetParam().readEvents(), 1);
    EXPECT_EQ(queuedEvents(), 0);
    EXPECT_EQ(GetParam().readEvents(), 0) << "one signal, one quit";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal,
                         testing::Values(QuitSignalCase{"sigtermInPlay", SIGTERM, playInput},
                                         QuitSignalCase{"sigintInPlay", SIGINT, playInput},
                                         QuitSignalCase{"sigtermInKindSelection", SIGTERM, selectionInput},
                                         QuitSignalCase{"sigintInKindSelection", SIGINT, selectionInput}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
