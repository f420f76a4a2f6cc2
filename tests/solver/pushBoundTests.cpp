// The push bound's parts on small boards drawn here: the census, the
// pairing, and each cutting rule on a board it must cut and on one it must
// leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "drawnBoard.h"
#include "rules/cellKind.h"
#include "solver/model/census.h"
#include "solver/bound/cuts/cutClosedArea.h"
#include "solver/bound/cuts/cutConfinedLines.h"
#include "solver/bound/cuts/cutFrozen.h"
#include "solver/bound/cuts/cutLonelyChoosers.h"
#include "solver/bound/cuts/cutNoPairing.h"
#include "solver/model/grid.h"
#include "solver/bound/pushBound.h"
#include "solver/solve.h"

namespace {

// A drawn board with its grid, bound and census, the figure on its start.
struct Fixture {
    explicit Fixture(const std::vector<std::string>& rows, unsigned allowedChoices = 0xF)
        : drawn(draw(rows)), grid(drawn.board), bound(grid, allowedChoices)
    {
        takeCensus(grid, drawn.board.cells, census);
    }
    const std::vector<int>& cells() const { return drawn.board.cells; }
    int figure() const { return drawn.board.index(drawn.startCol, drawn.startRow); }

    DrawnBoard drawn;
    Grid grid;
    PushBound bound;
    Census census;
};

TEST(Census, FollowsAPushThatMergesAndOneThatFillsAHole)
{
    Fixture fixture({"######", "#@1.1#", "#.1O.#", "######"});
    const Board& board = fixture.drawn.board;
    EXPECT_EQ(fixture.census.pieces, (std::vector<int>{board.index(2, 1), board.index(4, 1),
                                                       board.index(2, 2)}));
    EXPECT_EQ(fixture.census.holes, std::vector<int>{board.index(3, 2)});
    // The disc on (2, 2) fills the hole: both gone.
    std::vector<int> cells = fixture.cells();
    cells[board.index(2, 2)] = Floor;
    cells[board.index(3, 2)] = Floor;
    Census after;
    censusAfter(fixture.census, cells, board.index(2, 2), board.index(3, 2), after);
    EXPECT_EQ(after.pieces, (std::vector<int>{board.index(2, 1), board.index(4, 1)}));
    EXPECT_TRUE(after.holes.empty());
    Census taken;
    takeCensus(fixture.grid, cells, taken);
    EXPECT_EQ(after.pieces, taken.pieces);
}

struct PairCase {
    const char* name;
    std::vector<std::string> rows;
    int pushes;  // the pairing's bound; the true fewest pushes are at least as many
};

void PrintTo(const PairCase& pairCase, std::ostream* out) { *out << pairCase.name; }

class Pairing : public testing::TestWithParam<PairCase> {};

TEST_P(Pairing, CountsTheCheapestWayToPairThePiecesOff)
{
    const Fixture fixture(GetParam().rows);
    EXPECT_EQ(fixture.bound.pairs()(fixture.cells(), fixture.census), GetParam().pushes);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Pairing,
    testing::Values(
        // Each disc's nearest partner is 2, 1, 1 and 2 pushes away, but the
        // two in the middle can't both pair with each other and with the
        // outer ones: 2 + 2.
        PairCase{"pairsNotNearest", {"##########", "#........#", "#1.11.1..#", "#@.......#", "##########"}, 4},
        // One triangle into the hole (1 push), the other two together (2).
        PairCase{"oddOneIntoTheHole", {"##########", "#........#", "#.3O3.3..#", "#@.......#", "##########"}, 3},
        // The two gems merge (2 pushes) into a triangle that meets the
        // one on the board: the gems meet the triangle in 3 and 5, and the
        // three ways use each push twice at most, (2 + 3 + 5) / 2.
        PairCase{"gemsStandInForTheTriangle", {"##########", "#........#", "#.2.2..3.#", "#@.......#", "##########"}, 5},
        // With a fourth gem, two merges may each leave a partner: the lone
        // triangle is counted by its own pushes towards a gem, none.
        PairCase{"fourGemsMakeTwoPartners", {"##########", "#........#", "#.2.2..3.#", "#@.2.2...#", "##########"}, 4},
        // Six gems and three pieces of other kinds, which only what the
        // gems' merges leave can meet: three merges, each making a partner
        // for one of them, half as many as the gems. Any three pairs take a
        // push each. Were one piece met so, the disc, the triangle and the
        // square would pair each with the gem beside it (1 push each), and
        // two of the gems left, a lane apart, together (2): 5.
        PairCase{"sixGemsMakeThreePartners", {"#######", "#.221.#", "#@....#", "#.223.#", "#.....#", "#.220.#", "#######"}, 3},
        // The corridor's end is off the visible board: 12 pushes take the
        // disc there.
        PairCase{"offTheVisibleBoard", {"################", "#@1.............#", "################"}, 12},
        // Three discs and no way out for the third.
        PairCase{"oddDiscsWithNoHole", {"#######", "#.....#", "#1.1.1#", "#@....#", "#######"},
                 PushDistances::far}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(PushBound, SolvesTheCorridorOffTheVisibleBoardInTwelveSteps)
{
    const Fixture fixture({"################", "#@1.............#", "################"});
    EXPECT_EQ(fixture.bound(fixture.cells(), fixture.census, fixture.figure()), 12u);
    const SearchResult result = solve(fixture.drawn.board, 1, 1);
    EXPECT_TRUE(result.solvable);
    EXPECT_EQ(result.solution.size(), 12u);
}

TEST(PushDistances, TowardIsThePushesOfTheFirstAloneToACellBothReach)
{
    // Stubs of wall, a hole and cells against the walls, where some pieces
    // can never meet. With no disc, the hole stays: no two meet in it.
    const Fixture fixture({"##########", "#@..#....#", "#.#...#..#", "#...O.#.##", "##..#....#",
                           "##########"});
    const PushDistances& distances = fixture.bound.distances();
    ASSERT_TRUE(distances.holeForGood(Hole));
    const int far = PushDistances::far;
    for (int from = 0; from < fixture.grid.cellCount(); ++from)
        for (int other = 0; other < fixture.grid.cellCount(); ++other) {
            if (from == other || fixture.cells()[from] == Wall || fixture.cells()[other] == Wall)
                continue;
            int expected = far;
            for (int at = 0; at < fixture.grid.cellCount(); ++at)
                if (fixture.cells()[at] != Wall && fixture.cells()[at] != Hole &&
                    distances.toCell(other, at) < far)
                    expected = std::min(expected, distances.toCell(from, at));
            EXPECT_EQ(distances.toward(from, other), expected) << "from " << from << " to " << other;
        }
}

struct CutCase {
    const char* name;
    std::vector<std::string> rows;
    bool cut;
};

// Each rule, by name, on its own table of boards.
using Cut = bool (*)(const Fixture&);

struct RuleCase {
    const char* rule;
    Cut cuts;
    CutCase board;
};

void PrintTo(const RuleCase& ruleCase, std::ostream* out)
{
    *out << ruleCase.rule << " on " << ruleCase.board.name;
}

class CuttingRule : public testing::TestWithParam<RuleCase> {};

TEST_P(CuttingRule, CutsOnlyWhatItProvesDead)
{
    const Fixture fixture(GetParam().board.rows);
    EXPECT_EQ(GetParam().cuts(fixture), GetParam().board.cut) << GetParam().rule;
}

bool noPairing(const Fixture& f)
{
    return cutNoPairing(f.bound.distances(), f.bound.rules(), f.cells(), f.census);
}
bool frozen(const Fixture& f) { return cutFrozen(f.bound.held(), f.cells(), f.census, f.figure()); }
bool closedArea(const Fixture& f)
{
    return cutClosedArea(f.bound.held(), f.cells(), f.census, f.figure());
}
bool confinedLines(const Fixture& f) { return f.bound.lines().cut(f.cells(), f.census); }
bool lonelyChoosers(const Fixture& f)
{
    return cutLonelyChoosers(f.bound.lines(), f.bound.distances(), f.bound.rules(), f.cells(),
                             f.census);
}

const std::vector<std::string> holeStaysBelowIt = {"#######", "#...#3#", "#....O#", "#..3..#",
                                                   "#@....#", "#######"};
const std::vector<std::string> discFillsTheHole = {"#######", "#...#3#", "#.1..O#", "#..3..#",
                                                   "#@....#", "#######"};

// Closed off: the triangle in the gap can't go on into the disc, and the
// figure can't get round to push anything on the right. A partner for each
// piece is there, and the figure could stand beside each, were it there.
const std::vector<std::string> fencedOff = {"########", "#@.#...#", "#..31..#", "#..#.13#",
                                            "########"};

INSTANTIATE_TEST_SUITE_P(
    Boards, CuttingRule,
    testing::Values(
        RuleCase{"no pairing", noPairing, {"loneDisc", {"######", "#@1..#", "######"}, true}},
        RuleCase{"no pairing", noPairing, {"discAndHole", {"######", "#@1.O#", "######"}, false}},
        RuleCase{"no pairing", noPairing,
                 {"discsApart", {"########", "#@1.#.1#", "########"}, true}},
        // Three triangles but one merge by choice to make the fourth.
        RuleCase{"no pairing", noPairing,
                 {"gemsMakeAPartner", {"#########", "#.......#", "#2.2.3.33#", "#@......#", "#########"}, false}},
        // With no hole, the gems' merge leaves one piece: a third triangle.
        RuleCase{"no pairing", noPairing,
                 {"countsComeOutOdd", {"#########", "#.......#", "#.2.2.3.#", "#...3...#", "#@......#", "#########"}, true}},
        RuleCase{"no pairing", noPairing,
                 {"countsComeOutEven", {"#########", "#.......#", "#.2.2.3.#", "#...3.3.#", "#@......#", "#########"}, false}},
        RuleCase{"no pairing", noPairing,
                 {"offBoard", {"################", "#@1.............#", "################"}, false}},
        // The triangle in the corner can only be met from the hole below
        // it, and with no disc to fill it, that hole stays: no piece ever
        // stands there.
        RuleCase{"no pairing", noPairing, {"holeStaysBelowIt", holeStaysBelowIt, true}},
        RuleCase{"no pairing", noPairing, {"discFillsTheHole", discFillsTheHole, false}},
        RuleCase{"frozen pieces", frozen, {"holeStaysBelowIt", holeStaysBelowIt, true}},
        RuleCase{"frozen pieces", frozen, {"discFillsTheHole", discFillsTheHole, false}},
        // A triangle in the corner, and its partner can't reach it.
        RuleCase{"frozen pieces", frozen,
                 {"cornered", {"#######", "#3....#", "#.....#", "##.####", "#@3...#", "#######"}, true}},
        // The partner can be pushed into it.
        RuleCase{"frozen pieces", frozen,
                 {"partnerComes", {"#######", "#3....#", "#...3.#", "#@....#", "#######"}, false}},
        // Two kinds side by side on a wall hold each other.
        RuleCase{"frozen pieces", frozen,
                 {"sideBySide", {"########", "#.13...#", "#.....1#", "#@...3##", "########"}, true}},
        // Two of a kind side by side merge.
        RuleCase{"frozen pieces", frozen,
                 {"sameKindMerge", {"########", "#.11...#", "#......#", "#@.....#", "########"}, false}},
        // The gems can only meet on the bottom row, which what they leave
        // never leaves: the triangle in the corner is never met.
        RuleCase{"frozen pieces", frozen,
                 {"gemsMeetOutOfReach", {"#######", "#3....#", "#..2..#", "#@..2.#", "#######"}, true}},
        // Both gems can go anywhere: what they leave can meet it.
        RuleCase{"frozen pieces", frozen,
                 {"gemsMeetWithinReach", {"#######", "#3....#", "#..2..#", "#@2...#", "#.....#", "#######"}, false}},
        // The square beside the triangle only goes by merging into wall
        // there, and the other triangle keeps to the top row.
        RuleCase{"frozen pieces", frozen,
                 {"squareStaysAsWall", {"########", "#.30.3.#", "#...0..#", "#@.....#", "########"}, true}},
        // The other triangle can come up from below.
        RuleCase{"frozen pieces", frozen,
                 {"partnerFromBelow", {"########", "#.30...#", "#...03.#", "#@.....#", "########"}, false}},
        RuleCase{"frozen pieces", frozen, {"fencedOff", fencedOff, false}},
        RuleCase{"closed-off area", closedArea, {"fencedOff", fencedOff, true}},
        // The triangle in the gap can be pushed on.
        RuleCase{"closed-off area", closedArea,
                 {"gapOpens", {"########", "#@.#...#", "#..3...#", "#..#.13#", "########"}, false}},
        // The gem on the top row keeps to it, the other to the left
        // column: they could only meet in the corner, which the square on
        // the row keeps the first from.
        RuleCase{"confined to a line", confinedLines,
                 {"squareKeepsFromTheCorner", {"#######", "#.0.2.#", "#2....#", "#..0..#", "#@....#", "#######"}, true}},
        // With the square on its other side, the gem on the row reaches the corner.
        RuleCase{"confined to a line", confinedLines,
                 {"cornerWithinReach", {"#######", "#.2.0.#", "#2....#", "#..0..#", "#@....#", "#######"}, false}},
        // Two discs on the top row with a square between them never meet.
        RuleCase{"confined to a line", confinedLines,
                 {"squareBetween", {"#########", "#.1.0.1.#", "#.......#", "#...0...#", "#@......#", "#########"}, true}},
        RuleCase{"confined to a line", confinedLines,
                 {"nothingBetween", {"#########", "#.1...1.#", "#.......#", "#.0.0...#", "#@......#", "#########"}, false}},
        // The row's wall above ends before the row does: the gem can leave
        // the row there (the grid's edge would count as wall).
        RuleCase{"confined to a line", confinedLines,
                 {"openEnd", {"########", "######.#", "#.0.2..#", "#2.....#", "#..0...#", "#@.....#", "########"}, false}},
        // A gem alone on the top row and one alone on the bottom row, and
        // one gem to send to either: the other row's gem is never met.
        RuleCase{"alone on their lines", lonelyChoosers,
                 {"oneToSend", {"#########", "#...2...#", "#.......#", "#..2.3..#", "#.......#", "#@..2...#", "#########"}, true}},
        // One to send to each row; each merge leaves a triangle that the
        // two in the middle can meet.
        RuleCase{"alone on their lines", lonelyChoosers,
                 {"twoToSend", {"#########", "#...2...#", "#.......#", "#.2.3.2.#", "#...3...#", "#@..2...#", "#########"}, false}},
        // The two merges leave two pieces, and the one triangle needs an odd
        // number of them: the other kind gets one alone.
        RuleCase{"alone on their lines", lonelyChoosers,
                 {"countsComeOutOdd", {"#########", "#...2...#", "#.......#", "#.2.3.2.#", "#.......#", "#@..2...#", "#########"}, true}},
        // With a hole the triangle sinks, and the merges leave a disc for
        // each disc.
        RuleCase{"alone on their lines", lonelyChoosers,
                 {"holeTakesTheOdd", {"#########", "#...2...#", "#.......#", "#.2.3.2.#", "#1..O..1#", "#@..2...#", "#########"}, false}},
        // The top row and the left column share their corner: the gem sent
        // there meets both lonely gems in turn, and the triangle what they
        // leave.
        RuleCase{"alone on their lines", lonelyChoosers,
                 {"oneSentServesBoth", {"#######", "#...2.#", "#.....#", "#..2..#", "#2..3.#", "#@....#", "#######"}, false}}),
    [](const testing::TestParamInfo<RuleCase>& info) {
        std::string rule = info.param.rule;
        for (char& c : rule)
            if (c == ' ' || c == '-') c = '_';
        return rule + "_" + info.param.board.name;
    });

TEST(PushBound, GivesUpOnTheBoardsTheRulesCutAndOnNoOther)
{
    const Fixture fenced(fencedOff);
    EXPECT_EQ(fenced.bound(fenced.cells(), fenced.census, fenced.figure()), noWay);
    // Without the figure's cell only the frozen pieces are seen.
    EXPECT_NE(fenced.bound(fenced.cells(), fenced.census), noWay);
    // Each pair 3 pushes from meeting.
    const Fixture open({"#######", "#.....#", "#.1.3.#", "#.3.1.#", "#@....#", "#######"});
    EXPECT_EQ(open.bound(open.cells(), open.census, open.figure()), 6u);
}

}  // namespace
