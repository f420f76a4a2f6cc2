#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "levels/mapFile.h"

// Every position a level leads to, counted after each push, and the true
// fewest pushes from each to a cleared board: a plain breadth-first search
// written apart from the solver's own (it shares the game's rule table
// alone), to check the solver's bound and cutting rules against.
struct PushPosition {
    std::vector<int> cells;
    int figure;  // a cell the figure stands on, or the start it stands on
};

class PushSpace {
public:
    static constexpr uint32_t never = UINT32_MAX;

    PushSpace(const Board& board, int startCol, int startRow, unsigned allowedChoices);

    const std::vector<PushPosition>& positions() const { return positions_; }
    // The fewest pushes from positions()[i] to a board with no visible piece.
    uint32_t fewestPushes(size_t i) const { return fewest_[i]; }
    bool cleared(size_t i) const { return cleared_[i]; }

private:
    size_t add(const std::vector<int>& cells, int figure);
    void expand(size_t i);

    const Board& board_;
    unsigned allowedChoices_;
    std::vector<PushPosition> positions_;
    std::vector<bool> cleared_;
    std::vector<std::vector<uint32_t>> next_;
    std::vector<uint32_t> fewest_;
    std::map<std::vector<int>, uint32_t> index_;  // by board and figure
};
