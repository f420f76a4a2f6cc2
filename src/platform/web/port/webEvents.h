#pragma once

// What the game told the web layer (webEvents.cpp), kept for the rest of it:
// webPort.cpp shows the kind selection's frames by it.

#include <cstdint>

struct KindSelection {
    bool open = false;     // from the first offer told until the choice is
    std::int32_t kind = 0;  // the kind on offer
    std::int32_t col = 0;   // the merged cell, which takes the kind chosen
    std::int32_t row = 0;
};

const KindSelection& kindSelection();
