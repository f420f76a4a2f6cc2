#pragma once

// The level solver as the generator sees it: every solver header that the
// generator, its tools, tests and benchmark use comes in through here, so
// that they name the solver in one place.

#include "solver/board.h"
#include "solver/levelTable.h"
#include "solver/levelText.h"
#include "solver/search.h"
#include "solver/seededRandom.h"
#include "solver/solutionText.h"
