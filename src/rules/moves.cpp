/*
 * Carries out one step of the player, with a single Direction serving to walk, push and step back.
 * move() puts the player's cell on the target first and judges the value found there; a piece goes
 * through pushUp() and its like to push(), which settles it by the cell beyond. The pixel position
 * was shifted before move() ran, so a refused step has to undo both cell and pixels.
 */
#include "driver/driver.h"
#include "driver/events.h"
#include "driver/gameState.h"
#include "map/boardSize.h"
#include "present/present.h"
#include "rules/rules.h"

namespace {

// The four directions differ only in this.
struct Direction {
    std::int32_t dCol;
    std::int32_t dRow;
};

constexpr Direction up{0, -1};
constexpr Direction down{0, +1};
constexpr Direction right{+1, 0};
constexpr Direction left{-1, 0};

void stepCell(Direction d, int sign)
{
    playerCol += sign * d.dCol;
    playerRow += sign * d.dRow;
}

// Needed here just to take a step back: for left, -1 * -1 moves playerX one cellPixels to the
// right again.
void stepPixels(Direction d, int sign)
{
    playerX += sign * d.dCol * cellPixels;
    playerY += sign * d.dRow * cellPixels;
}

// Past the edge of the grid counts as wall, so a level that is not closed
// in keeps the player and its pieces inside all the same.
std::int32_t cellAt(std::int32_t col, std::int32_t row)
{
    return theMap.contains(col, row) ? theMap.get(col, row) : Wall;
}

void tell(StepDone done, Direction d, PushOutcome outcome = PushOutcome::Blocked, std::int32_t kind = -1)
{
    tellStep({done, outcome, kind, playerCol, playerRow, d.dCol, d.dRow});
}

void push(Direction d, std::int32_t kind)
{
    // The player already stands on the piece's cell: stepping right from column 3 onto a piece at
    // 4 makes col 5.
    const std::int32_t col = playerCol + d.dCol;  // the cell beyond the piece
    const std::int32_t row = playerRow + d.dRow;
    const PushOutcome outcome = pushOutcome(kind, cellAt(col, row));

    if (outcome == PushOutcome::Collide) {
        tell(StepDone::Push, d, outcome, kind);
        restartLevel();
        return;
    }
    if (outcome == PushOutcome::Blocked) {
        tell(StepDone::Push, d, outcome, kind);
        stepCell(d, -1);
        stepPixels(d, -1);
        return;
    }

    // Cuts off the push cue that move() has just started on the same channel.
    if (isMerge(outcome)) playCue(colliSound);
    theMap.set(playerCol, playerRow, Floor);
    if (outcome == PushOutcome::MergeByChoice) {
        tell(StepDone::Push, d, outcome, kind);
        chooseKind(col, row);
        // chooseKind() has written the cell itself; beyondAfter() would give -1 here, which must
        // not reach the grid.
        return;
    }
    theMap.set(col, row, beyondAfter(outcome, kind));
    tell(StepDone::Push, d, outcome, kind);
}

void move(Direction d, void (*pushThisWay)(std::int32_t))
{
    stepCell(d, +1);
    // A step left from column 0 gives column -1, which reads as Wall and is taken back below.
    const std::int32_t value = cellAt(playerCol, playerRow);
    switch (stepOutcome(value)) {
    case StepOutcome::Push:
        playCue(pushSound);
        pushThisWay(value);
        break;
    case StepOutcome::Restart:
        tell(StepDone::Hole, d);
        restartLevel();
        break;
    case StepOutcome::Blocked:
        tell(StepDone::Wall, d);
        stepPixels(d, -1);
        stepCell(d, -1);
        break;
    case StepOutcome::Stand: tell(StepDone::Walk, d); break;
    }
}

}  // namespace

void moveUp() { move(up, pushUp); }
void moveDown() { move(down, pushDown); }
void moveRight() { move(right, pushRight); }
void moveLeft() { move(left, pushLeft); }

void pushUp(std::int32_t kind) { push(up, kind); }
void pushDown(std::int32_t kind) { push(down, kind); }
void pushRight(std::int32_t kind) { push(right, kind); }
void pushLeft(std::int32_t kind) { push(left, kind); }
