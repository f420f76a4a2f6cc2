#pragma once

#include "generate/solverFace.h"
#include "generate/tiers.h"

// One random level for the generator to test: on the 14 x 10 board, a room
// or a few joined by corridors, walled in, with a few cells of wall inside;
// pieces in units that can clear each other (two of a kind, a disc and a
// hole, a square or a triangle and a hole); the start on a free floor cell.
// How big, and how many of each, depends on the tier. Drawn with integers
// alone, so every machine draws the same from the same numbers.
struct Candidate {
    Board board;
    LevelStart start{0, 0};
};

Candidate drawCandidate(Tier tier, SeededRandom& random);

// One small change: a unit added, a piece moved, a cell of wall added or the
// start moved.
void mutateCandidate(Candidate& candidate, SeededRandom& random);
