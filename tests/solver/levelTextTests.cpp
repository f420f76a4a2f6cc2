// The text format of levels (src/levels/levelText.h): every level the game
// plays goes to text and back unchanged, one level or a collection; a level
// drawn smaller than the board is placed on it; bad text is named by line
// and column, and nothing of it is loaded.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "map/boardSize.h"
#include "rules/cellKind.h"
#include "levels/levelTable.h"
#include "levels/levelText.h"
#include "rooms/roomGenerator.h"

namespace {

const std::string sourceDir = ZENK_SOURCE_DIR;

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TextLevel shippedLevel(int level)
{
    TextLevel entry;
    std::string error;
    EXPECT_TRUE(readMapFile(sourceDir + "/data/maps/" + levelFileName(level), entry.board, error)) << error;
    entry.start = levelStart(level);
    return entry;
}

void expectSameLevel(const TextLevel& read, const TextLevel& written, const std::string& text)
{
    EXPECT_EQ(read.board.sizeX, written.board.sizeX) << text;
    EXPECT_EQ(read.board.sizeY, written.board.sizeY) << text;
    EXPECT_EQ(read.board.cells, written.board.cells) << text;
    EXPECT_EQ(read.start.col, written.start.col) << text;
    EXPECT_EQ(read.start.row, written.start.row) << text;
    EXPECT_EQ(read.title, written.title) << text;
    EXPECT_EQ(read.author, written.author) << text;
    EXPECT_EQ(read.comment, written.comment) << text;
}

void expectRoundTrip(const TextLevel& level)
{
    ASSERT_TRUE(writableLevel(level));
    const std::string text = levelText(level);
    LevelCollection read;
    TextError error;
    ASSERT_TRUE(readLevelText(text, read, error)) << errorText(error) << "\n" << text;
    ASSERT_EQ(read.levels.size(), 1u);
    expectSameLevel(read.levels[0], level, text);
}

TEST(LevelText, TheFifteenLevelsGoToTextAndBackUnchanged)
{
    for (int level = 1; level <= levelCount; ++level) {
        TextLevel entry = shippedLevel(level);
        entry.title = "Level " + std::to_string(level);
        expectRoundTrip(entry);
    }
}

TEST(LevelText, SeededRoomsGoToTextAndBackUnchanged)
{
    for (uint32_t seed = 0; seed < 200; ++seed) {
        GeneratedRoom room;
        std::string error;
        ASSERT_TRUE(generateRoom(3 + seed % 10, 2 + seed % 7, 1 + seed % 3, seed, room, error)) << error;
        TextLevel level;
        level.board = room.board;
        level.start = room.start;
        expectRoundTrip(level);
    }
}

// Any cell value anywhere, the start on any cell (on one that is not floor
// the text needs its Start: line), and titles with blanks about them.
TEST(LevelText, AnyBoardOfTheGameGoesToTextAndBackUnchanged)
{
    std::mt19937 random(29);
    for (int round = 0; round < 500; ++round) {
        TextLevel level;
        level.board.sizeX = boardColumns;
        level.board.sizeY = boardRows;
        const int wallShare = round % 10;  // from open boards to nearly all wall
        for (int cell = 0; cell < boardColumns * boardRows; ++cell)
            level.board.cells.push_back(static_cast<int>(random() % 10) < wallShare ? Wall
                                                                                   : static_cast<int>(random() % 8));
        level.start = {static_cast<int>(random() % boardColumns), static_cast<int>(random() % boardRows)};
        if (round % 3 == 0) level.title = "Room " + std::to_string(round);
        if (round % 5 == 0) level.author = "Ada, the tester";
        if (round % 7 == 0) level.comment = "Any: colon; and # . _ S in it";
        expectRoundTrip(level);
    }
}

TEST(LevelText, ACollectionGoesToTextAndBackUnchanged)
{
    LevelCollection collection;
    collection.title = "The fifteen";
    for (int level = 1; level <= levelCount; ++level) collection.levels.push_back(shippedLevel(level));
    collection.levels[2].author = "The ZENK team";
    const std::string text = collectionText(collection);
    LevelCollection read;
    TextError error;
    ASSERT_TRUE(readLevelText(text, read, error)) << errorText(error);
    EXPECT_EQ(read.title, collection.title);
    ASSERT_EQ(read.levels.size(), collection.levels.size());
    for (size_t index = 0; index < read.levels.size(); ++index)
        expectSameLevel(read.levels[index], collection.levels[index], text);
}

// data/levels/zenk.txt is made from the map files (zenk-solve --text): the
// two must never differ.
TEST(LevelText, TheShippedCollectionIsTheFifteenMapFiles)
{
    LevelCollection collection;
    collection.title = "ZENK";
    for (int level = 1; level <= levelCount; ++level) collection.levels.push_back(shippedLevel(level));
    EXPECT_EQ(fileText(sourceDir + "/data/levels/zenk.txt"), collectionText(collection))
        << "make it again: zenk-solve --text data/maps > data/levels/zenk.txt";
}

// A small level is centred, rounding up and left, with wall around it and
// at the end of its shorter rows.
TEST(LevelText, ASmallLevelIsCentredAndWalledAround)
{
    LevelCollection read;
    TextError error;
    ASSERT_TRUE(readLevelText("\xEF\xBB\xBFTitle: Small \r\n.@S\r\n_\r\n", read, error)) << errorText(error);
    const TextLevel& level = read.levels.at(0);
    EXPECT_EQ(level.title, "Small");
    // 3 x 2 on 14 x 10: columns 5 to 7, rows 4 and 5.
    EXPECT_EQ(level.start.col, 6);
    EXPECT_EQ(level.start.row, 4);
    for (int row = 0; row < boardRows; ++row)
        for (int col = 0; col < boardColumns; ++col) {
            int expected = Wall;
            if (row == 4 && col >= 5 && col <= 7) expected = col == 7 ? Piece0 : Floor;
            if (row == 5 && col == 5) expected = Hole;
            EXPECT_EQ(level.board.at(col, row), expected) << col << "," << row;
        }
}

TEST(LevelText, AStartLineNamesACellOfTheGridCountedFromZero)
{
    LevelCollection read;
    TextError error;
    ASSERT_TRUE(readLevelText("Start: 1,0\n#F#\n.S.\n", read, error)) << errorText(error);
    const TextLevel& level = read.levels.at(0);
    EXPECT_EQ(level.board.at(level.start.col, level.start.row), PlayerTile);
}

struct BadText {
    std::string file;
    int line;
    int column;
    std::string words;
};

// tests/solver/badLevelTexts/errors.tsv, which zenk-solve's test and the
// page's read too.
std::vector<BadText> badTexts()
{
    std::vector<BadText> table;
    std::istringstream lines(fileText(sourceDir + "/tests/solver/badLevelTexts/errors.tsv"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        BadText bad;
        std::string number;
        std::getline(fields, bad.file, '\t');
        std::getline(fields, number, '\t');
        bad.line = std::stoi(number);
        std::getline(fields, number, '\t');
        bad.column = std::stoi(number);
        std::getline(fields, bad.words);
        table.push_back(bad);
    }
    return table;
}

TEST(LevelText, BadTextIsNamedByLineAndColumnAndNothingIsLoaded)
{
    const std::vector<BadText> table = badTexts();
    ASSERT_GE(table.size(), 8u);
    for (const BadText& bad : table) {
        LevelCollection collection;
        collection.title = "untouched";
        TextError error;
        EXPECT_FALSE(readLevelText(fileText(sourceDir + "/tests/solver/badLevelTexts/" + bad.file), collection,
                                   error))
            << bad.file;
        EXPECT_EQ(error.line, bad.line) << bad.file << ": " << errorText(error);
        EXPECT_EQ(error.column, bad.column) << bad.file << ": " << errorText(error);
        EXPECT_NE(error.expected.find(bad.words), std::string::npos) << bad.file << ": " << errorText(error);
        EXPECT_EQ(collection.title, "untouched");
        EXPECT_TRUE(collection.levels.empty());
    }
}

struct NotText {
    const char* name;
    std::string text;
    int line, column;
    const char* words;
};

class TextThatIsNoText : public testing::TestWithParam<NotText> {};

// No title, author or comment can hold a byte that would steer a terminal
// or stand for no character: the reader names the first such.
TEST_P(TextThatIsNoText, IsRefusedAtItsFirstBadCharacter)
{
    LevelCollection collection;
    TextError error;
    EXPECT_FALSE(readLevelText(GetParam().text, collection, error));
    EXPECT_EQ(error.line, GetParam().line) << errorText(error);
    EXPECT_EQ(error.column, GetParam().column) << errorText(error);
    EXPECT_NE(error.expected.find(GetParam().words), std::string::npos) << errorText(error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextThatIsNoText,
    testing::Values(
        NotText{"escapeInATitle", "Title: \xC3\xA9\x1B[31m\n.@S.S\n", 1, 9, "not the byte 0x1B"},
        NotText{"deleteInAComment", "Comment: a\x7F\n.@S.S\n", 1, 11, "not the byte 0x7F"},
        NotText{"c1ControlInATitle", "Collection: x\n\nTitle: \xC2\x9B" "31m\n.@S.S\n", 3, 8,
                "not the control character U+009B"},
        NotText{"overlongForm", "Title: \xC0\xAF\n.@S.S\n", 1, 8, "not the byte 0xC0"},
        NotText{"surrogate", "Title: \xED\xA0\x80\n.@S.S\n", 1, 8, "not the byte 0xED"},
        NotText{"pastTheLastCodePoint", "Title: \xF4\x90\x80\x80\n.@S.S\n", 1, 8, "not the byte 0xF4"},
        NotText{"cutShortAtTheEnd", ".@S.S\n\xE2\x82", 2, 1, "not the byte 0xE2"}),
    [](const testing::TestParamInfo<NotText>& info) { return info.param.name; });

// A carriage return that ends no line, or a mark that turns the text around
// it, is named in the error, not quoted: quoted, it would send the cursor
// back over the error or turn the error around.
TEST(LevelText, ACharacterThatWouldSteerTheErrorIsNamedNotQuoted)
{
    const struct {
        const char* text;
        const char* named;
    } cases[] = {{"#.@S\r.S#\n", "not a carriage return"}, {"#.@S\xE2\x80\xAE.S#\n", "not U+202E"}};
    for (const auto& bad : cases) {
        LevelCollection collection;
        TextError error;
        EXPECT_FALSE(readLevelText(bad.text, collection, error));
        EXPECT_EQ(error.column, 5) << errorText(error);
        EXPECT_NE(error.expected.find(bad.named), std::string::npos) << errorText(error);
    }
}

TEST(LevelText, ATextPastItsLargestSizeIsRefusedWhereItPassesIt)
{
    const std::string comment = "Comment: " + std::string(maxLevelTextBytes - 16, 'x') + "\n";
    LevelCollection collection;
    TextError error;
    EXPECT_TRUE(readLevelText(comment + ".@S.S\n", collection, error)) << "the largest: " << errorText(error);

    // Two bytes too many: the first past the limit is the second S.
    EXPECT_FALSE(readLevelText(comment + "\xC3\xA9.@S.S\n", collection, error));
    EXPECT_EQ(error.line, 2) << errorText(error);
    EXPECT_EQ(error.column, 6) << errorText(error);
    EXPECT_NE(error.expected.find("at most 1048576 bytes"), std::string::npos) << errorText(error);
}

TEST(LevelText, ACollectionOfMoreLevelsThanItMayHoldIsRefusedAtTheFirstTooMany)
{
    std::string text;
    for (size_t level = 0; level < maxTextLevels; ++level) text += "@S\n\n";
    LevelCollection collection;
    TextError error;
    ASSERT_TRUE(readLevelText(text, collection, error)) << errorText(error);
    EXPECT_EQ(collection.levels.size(), maxTextLevels);

    text += "@D\n";
    EXPECT_FALSE(readLevelText(text, collection, error));
    EXPECT_EQ(error.line, 2 * static_cast<int>(maxTextLevels) + 1) << errorText(error);
    EXPECT_NE(error.expected.find("at most 9999 levels"), std::string::npos) << errorText(error);
}

// The page writes what a player typed: whatever control characters it
// holds, the reader takes the text written.
TEST(LevelText, ControlCharactersInATitleAreWrittenAsSpaces)
{
    TextLevel level = shippedLevel(1);
    level.title = "a\x1B[31mb\tc\xC2\x85" "d\x7F";
    level.author = "\xC2\x9B\n";
    const std::string text = levelText(level);
    LevelCollection read;
    TextError error;
    ASSERT_TRUE(readLevelText(text, read, error)) << errorText(error) << "\n" << text;
    EXPECT_EQ(read.levels[0].title, "a [31mb c d");
    EXPECT_EQ(read.levels[0].author, "");
}

// Text that is no level at all, in the many ways it can be cut or mangled:
// an error, never a crash (the sanitizers run this too).
TEST(LevelText, MangledTextIsAnErrorNeverACrash)
{
    const std::string good = fileText(sourceDir + "/data/levels/zenk.txt");
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string text = good.substr(0, random() % good.size());
        for (int change = 0; change < 3; ++change)
            if (!text.empty()) text[random() % text.size()] = static_cast<char>(random() % 256);
        LevelCollection collection;
        TextError error;
        if (!readLevelText(text, collection, error)) {
            EXPECT_GE(error.line, 1);
            EXPECT_GE(error.column, 1);
            EXPECT_FALSE(error.expected.empty());
        }
    }
}

}  // namespace
