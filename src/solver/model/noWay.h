#pragma once

#include <cstdint>

// "No way": a board that can no longer be cleared, a position never reached,
// the start of a path. One value for every table of pushes or positions.
constexpr uint32_t noWay = UINT32_MAX;
