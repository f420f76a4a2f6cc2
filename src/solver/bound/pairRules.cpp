/*
 * Turns the push rule's answers into tables by kind, in layers: direct merges and holes first,
 * then partners by way of a picked kind, then what a picked kind meets or falls into. Each pass
 * reads what an earlier one filled, so their order matters.
 */
#include "solver/bound/pairRules.h"

#include "rules/cellKind.h"
#include "rules/pushRule.h"

PairRules::PairRules(unsigned allowedChoices)
{
    // With no kind allowed, a merge by choice counts as no merge, so no kind becomes a chooser.
    auto merges = [&](int kind, int other) {
        const PushOutcome outcome = pushOutcome(kind, other);
        return isMerge(outcome) && (outcome != PushOutcome::MergeByChoice || allowedChoices != 0);
    };
    for (int kind = 0; kind < pieceKinds; ++kind) {
        chooser[kind] = merges(kind, kind) && pushOutcome(kind, kind) == PushOutcome::MergeByChoice;
        allowed[kind] = (allowedChoices & (1u << kind)) != 0;
        // Either piece may be the one pushed, so both orders are asked and the table is symmetric.
        for (int other = 0; other < pieceKinds; ++other)
            merge[kind][other] = merges(kind, other) || merges(other, kind);
        const PushOutcome intoHole = pushOutcome(kind, Hole);
        hole[kind] = intoHole == PushOutcome::Sink || intoHole == PushOutcome::Fill;
        choosing = choosing || chooser[kind];
    }
    for (int kind = 0; kind < pieceKinds; ++kind)
        for (int other = 0; other < pieceKinds; ++other) {
            bool viaChoice = false;
            if (chooser[other])
                for (int chosen = 0; chosen < pieceKinds; ++chosen)
                    viaChoice = viaChoice || (allowed[chosen] && merge[kind][chosen]);
            // Not symmetric: a kind that merges with a pickable kind gains the chooser as partner,
            // but the chooser's own row gains nothing.
            partner[kind][other] = merge[kind][other] || viaChoice;
        }
    for (int other = 0; other < pieceKinds; ++other) {
        chosenMeets[other] = false;
        for (int chosen = 0; chosen < pieceKinds; ++chosen)
            chosenMeets[other] = chosenMeets[other] || (allowed[chosen] && partner[chosen][other]);
    }
    for (int chosen = 0; chosen < pieceKinds; ++chosen) chosenSinks = chosenSinks || (allowed[chosen] && hole[chosen]);
    for (int kind = 0; kind < pieceKinds; ++kind) {
        // The loop skips the kind itself, so one without any partner still keeps apart.
        keepsApart[kind] = !chooser[kind];
        for (int other = 0; other < pieceKinds; ++other)
            if (other != kind && partner[kind][other]) keepsApart[kind] = false;
    }
}
