#pragma once

#include "rules/cellKind.h"

// Who can clear whom, from the game's push rule: every visible piece must
// meet a partner, fall into a hole or leave the visible board. A merge by
// choice leaves a piece of a kind the player picks, so the pieces that merge
// by choice can stand in for any kind that may be picked.
struct PairRules {
    // allowedChoices: bit k set, a merge by choice may leave kind k.
    explicit PairRules(unsigned allowedChoices);

    bool merge[pieceKinds][pieceKinds];    // [kind][kind]: pushed together, the two merge
    bool partner[pieceKinds][pieceKinds];  // [kind][kind of the other]: directly or by choice
    bool hole[pieceKinds];        // [kind]: falls into a hole, or fills it
    bool chooser[pieceKinds];     // [kind]: two of the kind merge by choice
    bool allowed[pieceKinds];     // [kind]: a merge by choice may pick it
    bool choosing = false;  // merges by choice can happen at all
    bool keepsApart[pieceKinds];  // [kind]: meets no other kind, directly or by choice
    // What a merge by choice may leave: falls into a hole, or fills it;
    // [kind]: meets a piece of the kind, directly or by choice.
    bool chosenSinks = false;
    bool chosenMeets[pieceKinds];
};
