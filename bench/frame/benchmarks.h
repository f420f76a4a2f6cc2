#pragma once

#include <cstdint>

namespace zenkbench {

// Frame/<variant> for every frame variant, then StartUp/inProcess and
// StartUp/wholeProcess.
void registerBenchmarks();

// The child side of StartUp/wholeProcess: starts the game as main does,
// presents the first frame, then writes to `fd` when main was entered (in
// nanoseconds of the steady clock) and ends.
int firstFrameChild(int fd, std::int64_t mainEntered);

}  // namespace zenkbench
