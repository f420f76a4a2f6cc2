#pragma once

// The level solver as the generator sees it: every solver header that the
// generator, its tools, tests and benchmark use comes in through here, so
// that they name the solver in one place.

#include "generate/seededRandom.h"
#include "levels/levelTable.h"
#include "levels/levelText.h"
#include "levels/mapFile.h"
#include "solver/replay.h"
#include "solver/solve.h"
#include "solver/verdict/solutionText.h"
