#pragma once

#include <cstdint>

#include "solver/bound/pushBound.h"

// The bound of the level as loaded, the figure on `start`, whatever that cell
// holds. The push tables never let the figure push from a wall, nor from a
// hole that stays; yet a figure that starts on one may push from there, once:
// after it leaves, it never stands there again. So the start's bound is the
// smaller of the bound for a figure that walks off first (the level as
// loaded, PushBound's own) and one more than the bound after each push it
// can make from where it stands. noWay where neither way can clear the board.
uint32_t startBound(const PushBound& bound, int start, unsigned allowedChoices);
