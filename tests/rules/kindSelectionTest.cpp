// The kind selection that two merging kind-2 pieces open: the offer, the keys
// that step it, what confirms it, and what the board and screen show meanwhile.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "gameWatch.h"
#include "present/present.h"
#include "ruleFixture.h"
#include "testSupport.h"

using namespace zenktest;
using testing::HasSubstr;

namespace {

// The player, two kind-2 pieces and free floor behind them.
const std::vector<std::string> mergeCorridor = {
    "######",
    "#@kc.#",
    "######",
};

// A key pressed (and held while the event is taken) or released.
ScriptedEvent pressed(SDLKey key) { return keyDown(key, {key}); }
ScriptedEvent released(SDLKey key) { return keyUp(key, {}); }

// Pushes the two kind-2 pieces together the given way, with `behindPush`
// queued behind the key-down; returns where the pieces stood.
PlacedBoard mergeTwos(SDLKey key, const std::vector<ScriptedEvent>& behindPush)
{
    const PlacedBoard at = placeBoard(facing(mergeCorridor, direction(key)), 2, 2);
    press(direction(key), behindPush);
    return at;
}

int valueAt(Cell cell) { return theMap.get(cell.col, cell.row); }

using Cues = std::vector<std::string>;

class KindSelection : public RuleTest {};

}  // namespace

TEST_F(KindSelection, FirstSelectionOfTheRunOffersKindZero)
{
    // Only a process that has made no selection yet can show this, so the
    // selection runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstSelection = [] {
        std::cerr << "offer before any selection: " << chosenKind << "\n";
        const PlacedBoard at = mergeTwos(SDLK_RIGHT, {released(SDLK_RIGHT), pressed(SDLK_RETURN)});
        std::cerr << "merged cell holds " << valueAt(at.c) << "\n";
        std::exit(0);
    };
    EXPECT_EXIT(firstSelection(), testing::ExitedWithCode(0),
                testing::AllOf(HasSubstr("offer before any selection: 0\n"), HasSubstr("merged cell holds 0\n")));
}

TEST_F(KindSelection, LaterSelectionOffersTheKindConfirmedLast)
{
    chosenKind = 0;
    PlacedBoard at = mergeTwos(SDLK_RIGHT, {released(SDLK_RIGHT), pressed(SDLK_DOWN), released(SDLK_DOWN),
                                            pressed(SDLK_RETURN)});
    ASSERT_EQ(valueAt(at.c), 3);

    testing::internal::CaptureStdout();
    restartLevel();  // neither a restart nor a new board resets the offer
    testing::internal::GetCapturedStdout();
    forgetCues();
    at = mergeTwos(SDLK_DOWN, {released(SDLK_DOWN), pressed(SDLK_RETURN)});
    EXPECT_EQ(valueAt(at.c), 3);
    EXPECT_EQ(cuesStarted(), (Cues{"push", "colli"}));
}

TEST_F(KindSelection, OfferWrapsBothWays)
{
    struct Wrap {
        int offered;
        SDLKey key;
        int after;
    };
    for (const Wrap wrap : {Wrap{0, SDLK_DOWN, 3}, Wrap{3, SDLK_UP, 0}}) {
        SCOPED_TRACE(wrap.offered);
        chosenKind = wrap.offered;
        forgetCues();
        const PlacedBoard at = mergeTwos(SDLK_RIGHT, {released(SDLK_RIGHT), pressed(wrap.key),
                                                      released(wrap.key), pressed(SDLK_RETURN)});
        EXPECT_EQ(valueAt(at.c), wrap.after);
        EXPECT_EQ(chosenKind, wrap.after);
        EXPECT_EQ(cuesStarted(), (Cues{"push", "colli", "rotate"}));
    }
}

TEST_F(KindSelection, UpAndDownHeldTogetherLeaveTheOfferAsItWas)
{
    chosenKind = 1;
    const PlacedBoard at = mergeTwos(SDLK_LEFT, {released(SDLK_LEFT), keyDown(SDLK_a, {SDLK_UP, SDLK_DOWN}),
                                                 released(SDLK_a), pressed(SDLK_RETURN)});
    EXPECT_EQ(valueAt(at.c), 1);
    EXPECT_EQ(cuesStarted(), (Cues{"push", "colli", "rotate", "rotate"}));
    EXPECT_EQ(cuePlaying(), "rotate");
}

TEST_F(KindSelection, ReturnAloneConfirmsTheOfferAndLeavesAnOrdinaryPiece)
{
    chosenKind = 2;
    const PlacedBoard at = mergeTwos(SDLK_RIGHT, {released(SDLK_RIGHT), pressed(SDLK_RETURN)});
    EXPECT_EQ(valueAt(at.c), 2);
    EXPECT_EQ(valueAt(at.k), 7);
    EXPECT_EQ(cuesStarted(), (Cues{"push", "colli"}));
    EXPECT_EQ(cuePlaying(), "colli");

    // The kind-2 piece it leaves slides on like any other.
    forgetCues();
    press(direction(SDLK_RIGHT));
    EXPECT_EQ(boardText()[1], "#...2#");
    EXPECT_EQ(cuesStarted(), Cues{"push"});
}

TEST_F(KindSelection, WindowCloseConfirmsTheOfferAndTheGameGoesOn)
{
    // The real frame loop: the close request is taken by the selection, and
    // the loop runs on until an Escape given after the selection ends it.
    chosenKind = 0;
    const PlacedBoard at = placeBoard(facing(mergeCorridor, direction(SDLK_RIGHT)), 2, 2);
    setScript({pressed(SDLK_RIGHT), released(SDLK_RIGHT), pressed(SDLK_UP), released(SDLK_UP), quitEvent()});
    int framesChoosing = 0;
    int framesAfterSelection = 0;
    watchFrames([&] {
        if (valueAt(at.c) == 2) {
            ++framesChoosing;
        } else if (++framesAfterSelection == 1) {
            setScript({keyDown(SDLK_ESCAPE, {})});
        }
    });
    mainLoop();
    EXPECT_EQ(framesChoosing, 1);
    EXPECT_EQ(framesAfterSelection, 2) << "the frame of the close request and the frame of the Escape";
    EXPECT_TRUE(scriptUsedUp()) << "the loop ended before it took the Escape";
    EXPECT_EQ(valueAt(at.c), 1);
    EXPECT_EQ(done, 1);
}

TEST_F(KindSelection, EscapeRLeftAndRightQueuedBehindThePushAreTakenAndDoNothing)
{
    chosenKind = 1;
    watchFrames([] {});
    testing::internal::CaptureStdout();
    const PlacedBoard at = mergeTwos(
        SDLK_RIGHT, {released(SDLK_RIGHT), pressed(SDLK_ESCAPE), released(SDLK_ESCAPE), pressed(SDLK_r),
                     released(SDLK_r), pressed(SDLK_LEFT), released(SDLK_LEFT), pressed(SDLK_RIGHT),
                     released(SDLK_RIGHT), pressed(SDLK_RETURN)});
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(framesPresented(), 1) << "the first pass takes every event queued behind the push";
    EXPECT_EQ(valueAt(at.c), 1);
    EXPECT_EQ(playerCol, at.k.col);
    EXPECT_EQ(playerRow, at.k.row);
    EXPECT_EQ(output.find("Loading map maps/"), std::string::npos) << "R restarted the level";
    EXPECT_EQ(cuesStarted(), (Cues{"push", "colli"}));
    EXPECT_EQ(done, 0) << "the Escape is lost";
}

TEST_F(KindSelection, MergedCellHoldsTwoUntilConfirmedWhileTheScreenShowsTheOffer)
{
    if (!tileSheet) loadTiles();
    ASSERT_NE(tileSheet, nullptr);
    chosenKind = 0;
    const PlacedBoard at = placeBoard(facing(mergeCorridor, direction(SDLK_RIGHT)), 2, 2);

    struct Frame {
        int merged;
        int underPlayer;
        int offered;
        int doneFlag;
        int tileShown;  // the first tile whose picture the merged cell shows
    };
    std::vector<Frame> frames;
    watchFrames([&] {
        int shown = -1;
        for (int tile = 7; tile >= 0; --tile)
            if (screenShowsTile(at.c, tile)) shown = tile;
        frames.push_back({valueAt(at.c), valueAt(at.k), chosenKind, done, shown});
        if (frames.size() == 1) setScript({pressed(SDLK_RETURN)});  // the second pass confirms
    });
    press(direction(SDLK_RIGHT), {released(SDLK_RIGHT), pressed(SDLK_UP), released(SDLK_UP)});

    ASSERT_EQ(frames.size(), 2u);
    for (const Frame& frame : frames) {
        EXPECT_EQ(frame.merged, 2);
        EXPECT_EQ(frame.underPlayer, 7);
        EXPECT_EQ(frame.offered, 1);
        EXPECT_EQ(frame.tileShown, 1);
    }
    EXPECT_EQ(frames[0].doneFlag, 0);
    EXPECT_EQ(frames[1].doneFlag, 1);
    EXPECT_EQ(valueAt(at.c), 1);
}

TEST_F(KindSelection, ArrowStillHeldFromThePushStepsTheOfferForEveryEvent)
{
    struct Held {
        SDLKey key;
        int after;  // from 0, three steps that way
    };
    for (const Held held : {Held{SDLK_UP, 3}, Held{SDLK_DOWN, 1}}) {
        SCOPED_TRACE(direction(held.key).name);
        chosenKind = 0;
        forgetCues();
        const PlacedBoard at =
            mergeTwos(held.key, {keyDown(SDLK_a, {held.key}), keyUp(SDLK_a, {held.key}),
                                 keyDown(SDLK_b, {held.key}), released(held.key), pressed(SDLK_RETURN)});
        EXPECT_EQ(valueAt(at.c), held.after);
        EXPECT_EQ(cuesStarted(), (Cues{"push", "colli", "rotate", "rotate", "rotate"}));
    }
}

TEST_F(KindSelection, EventsAfterTheReturnInTheSamePassStillStepTheOffer)
{
    chosenKind = 0;
    watchFrames([] {});
    const PlacedBoard at =
        mergeTwos(SDLK_RIGHT, {released(SDLK_RIGHT), pressed(SDLK_RETURN), pressed(SDLK_UP), released(SDLK_UP)});
    EXPECT_EQ(framesPresented(), 1);
    EXPECT_EQ(valueAt(at.c), 1);
}
