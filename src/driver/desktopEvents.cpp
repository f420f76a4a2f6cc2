#include "driver/events.h"

// The desktop window needs to be told nothing: it shows what is drawn.

void tellStep(const StepTold&) {}
void tellKindOffered(std::int32_t) {}
void tellKindChosen(std::int32_t) {}
void tellLevelLoaded(std::int32_t, bool) {}
void tellFrameTop() {}
