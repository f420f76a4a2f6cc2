#pragma once

#include "solver/solve.h"

// The moment a first solution is known, and each shorter one after it, the
// caller hears it (SearchOptions::found).
inline void announce(const SearchOptions& options, const SearchResult& result)
{
    if (options.found && result.solvable) options.found(result);
}
