/*
 * Plays the pushes out on a copy of the board, so that each walk between them is searched on the
 * cells as the earlier pushes left them.
 */
#include "solver/search/stepsOfPushes.h"

#include "solver/model/walk.h"
#include "solver/replay.h"

std::vector<Step> stepsOfPushes(const Grid& grid, int start, const std::vector<PushTaken>& pushes)
{
    Board position = grid.board();
    int player = start;
    Walk walk(grid);
    std::vector<Step> steps;
    const auto press = [&](Direction direction, int choice) {
        Step step;
        step.direction = direction;
        step.choice = choice;
        playStep(position, player, step);
        steps.push_back(step);
    };
    for (const PushTaken& push : pushes) {
        walk.from(position.cells, player);
        for (Direction walked : walk.pathTo(grid.next(push.pushed, opposite(push.direction))))
            press(walked, -1);
        // The walk has ended behind the piece, so this press pushes it.
        press(push.direction, push.choice);
    }
    return steps;
}
