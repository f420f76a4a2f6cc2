#include "driver/driver.h"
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

void push(Direction d, std::int32_t kind)
{
    const std::int32_t col = playerCol + d.dCol;  // the cell beyond the piece
    const std::int32_t row = playerRow + d.dRow;
    const PushOutcome outcome = pushOutcome(kind, cellAt(col, row));

    if (outcome == PushOutcome::Collide) {
        restartLevel();
        return;
    }
    if (outcome == PushOutcome::Blocked) {
        stepCell(d, -1);
        stepPixels(d, -1);
        return;
    }

    if (isMerge(outcome)) playCue(colliSound);
    theMap.set(playerCol, playerRow, Floor);
    if (outcome == PushOutcome::MergeByChoice)
        chooseKind(col, row);
    else
        theMap.set(col, row, beyondAfter(outcome, kind));
}

void move(Direction d, void (*pushThisWay)(std::int32_t))
{
    stepCell(d, +1);
    const std::int32_t value = cellAt(playerCol, playerRow);
    switch (stepOutcome(value)) {
    case StepOutcome::Push:
        playCue(pushSound);
        pushThisWay(value);
        break;
    case StepOutcome::Restart: restartLevel(); break;
    case StepOutcome::Blocked:
        stepPixels(d, -1);
        stepCell(d, -1);
        break;
    case StepOutcome::Stand: break;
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
