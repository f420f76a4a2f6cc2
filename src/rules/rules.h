#pragma once

// The board rules: what a step of the player does, what becomes of a pushed
// piece, and the choice the player makes when two kind-2 pieces merge.

#include <cstdint>

#include "rules/cellKind.h"
#include "rules/pushRule.h"

// A move steps the player's cell one way and settles what the step does. The
// caller has already moved the pixel position by 32 the same way; a refused
// step takes both back.
void moveUp();
void moveDown();
void moveRight();
void moveLeft();

// Pushes the piece of `kind` that the player has just stepped onto one cell
// on, by the push rule.
void pushUp(std::int32_t kind);
void pushDown(std::int32_t kind);
void pushRight(std::int32_t kind);
void pushLeft(std::int32_t kind);

// The player picks the kind of the piece at (col, row); returns once it is
// confirmed and written.
void chooseKind(std::int32_t col, std::int32_t row);
std::int32_t chooseKindInput();  // 1 once the offer was confirmed
