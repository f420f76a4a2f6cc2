/*
 * Turns plain text into boards with their titles and starts, stopping at the first fault it meets.
 * readLevelText checks the size and the encoding of the whole text, cuts it into lines, and takes
 * each run of lines without a blank as one block. A leading Collection: block gives the title; the
 * others gather in a LevelDraft, which is placed on the board only once its block is complete.
 * Later steps lean on earlier ones: the characters are known to be well formed, and the rows to
 * fit the board.
 */
#include "levels/levelText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "map/boardSize.h"
#include "rules/cellKind.h"
#include "levels/levelLegend.h"
#include "levels/utf8.h"

namespace {

// For the messages only: it must list what textKey knows, and Start.
const char* const levelKeys = "Title:, Author:, Comment: or Start:";

std::string byteName(unsigned char byte)
{
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", byte);
    return name;
}

// At least four hex digits and more where needed: U+202E, U+1F600.
std::string codePointName(char32_t code)
{
    char name[12];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

// Well-formed UTF-8 with no control character but the tab and the line
// ends: anything else is not a text of levels at all, and is named by its
// first bad byte or character. So no title, author or comment can hold a
// byte that would move a terminal's cursor or stand for no character.
bool isText(const std::string& text, TextError& error)
{
    int line = 1, column = 1;
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8Length(text, at);
        // Length 0 marks a malformed sequence, so this comes before the code point is decoded and
        // keeps `at` moving.
        if (length == 0) {
            error = {line, column, "text (UTF-8), not the byte " + byteName(static_cast<unsigned char>(text[at]))};
            return false;
        }
        const char32_t code = utf8CodePoint(text, at, length);
        if (isControl(code) && code != '\n' && code != '\r' && code != '\t') {
            error = {line, column, "text (UTF-8), not the " +
                                       (length == 1 ? "byte " + byteName(static_cast<unsigned char>(code))
                                                    : "control character " + codePointName(code))};
            return false;
        }
        if (code == '\n') {
            ++line;
            column = 1;
        } else {
            // One for each character, whatever its bytes; a tab counts as one too.
            ++column;
        }
        at += length;
    }
    return true;
}

// The column, counted in characters from 1, of the byte at `at`.
int columnOf(const std::string& text, size_t at)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted: in "é#" the '#' is byte
    // 2 but column 2, not 3. It looks at no more than these two bits, so it also works on text not
    // yet checked by isText.
    int column = 1;
    for (size_t byte = 0; byte < at && byte < text.size(); ++byte)
        if ((static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80) ++column;
    return column;
}

// A text longer than maxLevelTextBytes is refused where it passes them.
bool withinSize(const std::string& text, TextError& error)
{
    if (text.size() <= maxLevelTextBytes) return true;
    // The first byte too many has index maxLevelTextBytes, and the search ends just before it. A
    // newline as the last byte allowed therefore puts the error at column 1 of the next line.
    const size_t lastLineEnd = text.rfind('\n', maxLevelTextBytes - 1);
    const size_t lineStart = lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1;
    const auto lines = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n');
    error = {1 + static_cast<int>(lines), columnOf(text.substr(lineStart), maxLevelTextBytes - lineStart),
             "the end of the text: a text of levels holds at most " + std::to_string(maxLevelTextBytes) +
                 " bytes (1 MB)"};
    return false;
}

// How a character found where it does not belong is named in an error.
std::string found(const std::string& text, size_t at)
{
    if (text[at] == ' ') return "a space";
    if (text[at] == '\t') return "a tab";
    if (text[at] == '\r') return "a carriage return";  // one alone, not ending its line
    // `at` must be the first byte of a character. It is, because readGridRow stops at the first
    // character outside the legend, and those before it take one byte each.
    const size_t length = utf8Length(text, at);
    const char32_t code = utf8CodePoint(text, at, length);
    if (reordersText(code)) return codePointName(code);  // quoted, it would turn the error around
    return "'" + text.substr(at, length) + "'";
}

struct Line {
    int number;
    std::string text;  // without the line end and trailing blanks
};

std::vector<Line> splitLines(const std::string& text)
{
    std::vector<Line> lines;
    // Skipped, or it would be taken for a cell of the first row.
    size_t begin = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte order mark
    // With <= the text after the last newline is a line too, even when empty. So the result has at
    // least one line, also for an empty text, and readLevelText may call back() on it.
    for (int number = 1; begin <= text.size(); ++number) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        // Dropping '\r' here makes CRLF files read like others, and a line of blanks alone becomes
        // empty and so parts two levels.
        const size_t last = line.find_last_not_of(" \t\r");
        line.erase(last == std::string::npos ? 0 : last + 1);
        lines.push_back({number, line});
        begin = end + 1;
    }
    return lines;
}

// "Title" for "Title: Two by two"; empty when the line is no key line.
std::string keyOf(const std::string& line)
{
    // The letters must start the line and touch the colon, so " Title:" and "Title :" are read as
    // grid rows. Unknown words count as keys as well; readKeyLine refuses them.
    size_t end = 0;
    while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) ++end;
    return end > 0 && end < line.size() && line[end] == ':' ? line.substr(0, end) : "";
}

// The line must have a colon, as keyOf has found. `valueAt` becomes the byte where the value
// begins, for the column of an error; for "Title:" that is the line's end and the value is empty.
std::string valueOf(const std::string& line, size_t& valueAt)
{
    valueAt = line.find(':') + 1;
    while (valueAt < line.size() && (line[valueAt] == ' ' || line[valueAt] == '\t')) ++valueAt;
    return line.substr(valueAt);
}

// "3,4": a start cell, counted from 0 at the grid's top left.
bool parseStart(const std::string& value, LevelStart& start)
{
    const size_t comma = value.find(',');
    const auto number = [](const std::string& digits, int& result) {
        // One to three digits and nothing else: std::stoi can neither throw nor overflow, and no
        // number is negative. "3, 4" fails for its space, "3,4,5" because the second part is
        // "4,5".
        if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        result = std::stoi(digits);
        return true;
    };
    return comma != std::string::npos && number(value.substr(0, comma), start.col) &&
           number(value.substr(comma + 1), start.row);
}

// What the reader has of a level so far.
struct LevelDraft {
    // Its start counts from the grid's top left until placeOnBoard shifts it.
    TextLevel level;
    // As typed; readGridRow lets in legend characters only, so one byte is one cell.
    std::vector<std::string> rows;
    int firstRowLine = 0;
    // Set by a key line below a row; a further row is then an error.
    bool gridEnded = false;
    bool hasStart = false;
    Line startLine{0, ""};       // where the start was given
    // Filled for a Start: line only, the one kind whose cell can turn out to lie off the grid.
    int startColumn = 0;
    bool startByLine = false;    // a Start: line, not '@'
};

bool readKeyLine(const Line& line, const std::string& key, LevelDraft& draft, TextError& error)
{
    size_t valueAt = 0;
    const std::string value = valueOf(line.text, valueAt);
    if (!draft.rows.empty()) draft.gridEnded = true;
    // The pointer to member lets one branch fill the title, author or comment.
    if (std::string TextLevel::* field = textKey(key)) {
        if (!(draft.level.*field).empty()) {
            error = {line.number, 1, "one " + key + ": line in a level, not a second"};
            return false;
        }
        draft.level.*field = value;
        return true;
    }
    if (key == "Start") {
        LevelStart start{0, 0};
        if (!parseStart(value, start)) {
            error = {line.number, columnOf(line.text, valueAt),
                     "Start: col,row, two numbers counting from 0 at the grid's top left, e.g. Start: 3,4"};
            return false;
        }
        if (draft.hasStart) {
            error = {line.number, 1, "one start in a level, not a second (the first is on line " +
                                         std::to_string(draft.startLine.number) + ")"};
            return false;
        }
        // Not yet compared with the grid, whose rows may still follow; readLevel does that at the
        // end of the block.
        draft.level.start = start;
        draft.hasStart = draft.startByLine = true;
        draft.startLine = line;
        draft.startColumn = columnOf(line.text, valueAt);
        return true;
    }
    // The collection's own first line never gets here, so this one stands inside or after a level
    // and gets a hint of where it belongs.
    if (key == "Collection") {
        error = {line.number, 1, levelKeys + std::string(" (Collection: goes on the file's first line, "
                                                         "before the first level)")};
        return false;
    }
    error = {line.number, 1, std::string(levelKeys) + " or a row of cells, not '" + key + ":'"};
    return false;
}

bool readGridRow(const Line& line, LevelDraft& draft, TextError& error)
{
    if (draft.gridEnded) {
        error = {line.number, 1, std::string(levelKeys) + ": the grid's rows come together, "
                                                          "with those lines before or after them"};
        return false;
    }
    // Checked before the row is added, as the width is below, so the margins in placeOnBoard can't
    // be negative.
    if (static_cast<int>(draft.rows.size()) == boardRows) {
        error = {line.number, 1, "at most 10 rows in a level, the board's height"};
        return false;
    }
    if (draft.rows.empty()) draft.firstRowLine = line.number;
    for (size_t at = 0; at < line.text.size(); ++at) {
        const int column = columnOf(line.text, at);
        // Before the legend check: a 15th character is reported as too many, whatever it is.
        if (column > boardColumns) {
            error = {line.number, column, "at most 14 cells in a row, the board's width"};
            return false;
        }
        if (!symbolOf(line.text[at])) {
            error = {line.number, column, std::string("a cell, ") + legendList + ", not " + found(line.text, at)};
            return false;
        }
        if (line.text[at] != startSymbol) continue;
        if (draft.hasStart) {
            error = {line.number, column, "one start in a level, not a second (the first is on line " +
                                              std::to_string(draft.startLine.number) + ")"};
            return false;
        }
        // The row is not added yet, so the count of rows is its index from 0.
        draft.level.start = {column - 1, static_cast<int>(draft.rows.size())};
        draft.hasStart = true;
        draft.startLine = line;
    }
    draft.rows.push_back(line.text);
    return true;
}

// The grid read so far, on the board: centred (rounding up and left), with
// wall around it and at the end of rows shorter than the longest.
void placeOnBoard(LevelDraft& draft)
{
    size_t width = 0;
    for (const std::string& row : draft.rows) width = std::max(width, row.size());
    // A grid 5 wide and 3 high gets left = (14 - 5) / 2 = 4 and top = (10 - 3) / 2 = 3, with 5
    // columns of wall to its right and 4 rows below. A start at 1,1 in it becomes 5,4 on the
    // board.
    const int left = (boardColumns - static_cast<int>(width)) / 2;
    const int top = (boardRows - static_cast<int>(draft.rows.size())) / 2;
    Board& board = draft.level.board;
    board.sizeX = boardColumns;
    board.sizeY = boardRows;
    // Wall everywhere first, so margins and short rows need no step of their own.
    board.cells.assign(boardColumns * boardRows, Wall);
    for (size_t row = 0; row < draft.rows.size(); ++row)
        for (size_t col = 0; col < draft.rows[row].size(); ++col)
            board.cells[board.index(left + col, top + row)] = symbolOf(draft.rows[row][col])->cell;
    draft.level.start.col += left;
    draft.level.start.row += top;
}

// A level's block of lines, none blank; `moreText`: more lines follow the blank after it.
bool readLevel(const std::vector<Line>& block, bool moreText, TextLevel& level, TextError& error)
{
    LevelDraft draft;
    for (const Line& line : block) {
        const std::string key = keyOf(line.text);
        if (!(key.empty() ? readGridRow(line, draft, error) : readKeyLine(line, key, draft, error)))
            return false;
    }
    // The block had key lines only. The error points at the line after it, where a row could have
    // stood.
    if (draft.rows.empty()) {
        error = {block.back().number + 1, 1,
                 std::string("the rows of the level's grid, not ") + (moreText ? "a blank line" : "the end of the text")};
        return false;
    }
    if (!draft.hasStart) {
        error = {draft.firstRowLine, 1, "a start in the level whose grid begins here: '@' on a floor cell, "
                                        "or a Start: col,row line"};
        return false;
    }
    // An '@' is on a cell by its nature; a Start: line may name any. The row is tested first
    // because it then indexes `rows`. With rows "###" and "#####", 4,1 passes but 4,0 does not:
    // that cell would be filling wall.
    if (draft.startByLine) {
        const LevelStart start = draft.level.start;
        if (start.row >= static_cast<int>(draft.rows.size()) ||
            start.col >= static_cast<int>(draft.rows[start.row].size())) {
            error = {draft.startLine.number, draft.startColumn, "a start on a cell of the level's grid"};
            return false;
        }
    }
    placeOnBoard(draft);
    level = std::move(draft.level);
    return true;
}

// The first lines of a collection: its title, and nothing else.
bool readHeader(const std::vector<Line>& block, std::string& title, TextError& error)
{
    if (block.size() > 1) {
        error = {block[1].number, 1, "a blank line after the Collection: line, before the first level"};
        return false;
    }
    size_t valueAt = 0;
    title = valueOf(block[0].text, valueAt);
    return true;
}

}  // namespace

// Each `expected` is worded to end this sentence, mostly as "this, not that".
std::string errorText(const TextError& error)
{
    return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) +
           ": expected " + error.expected;
}

bool readLevelText(const std::string& text, LevelCollection& collection, TextError& error)
{
    // Size first, so an oversized text is not scanned for its encoding.
    if (!withinSize(text, error) || !isText(text, error)) return false;
    const std::vector<Line> lines = splitLines(text);
    LevelCollection read;
    bool firstBlock = true;
    for (size_t at = 0; at < lines.size();) {
        if (lines[at].text.empty()) {
            ++at;
            continue;
        }
        std::vector<Line> block;
        for (; at < lines.size() && !lines[at].text.empty(); ++at) block.push_back(lines[at]);
        bool moreText = false;
        // Blank lines at the end are not more text, so every line left is looked at until one
        // holds something.
        for (size_t rest = at; rest < lines.size() && !moreText; ++rest) moreText = !lines[rest].text.empty();
        // Only the first block can be the header; a later Collection: line goes to readKeyLine and
        // its error.
        const bool header = firstBlock && keyOf(block[0].text) == "Collection";
        firstBlock = false;
        if (header) {
            if (!readHeader(block, read.title, error)) return false;
            continue;
        }
        // Tested before adding: level 9999 is read, and one more is refused at its first line.
        if (read.levels.size() == maxTextLevels) {
            error = {block[0].number, 1, "the end of the text: a collection holds at most " +
                                             std::to_string(maxTextLevels) + " levels"};
            return false;
        }
        read.levels.emplace_back();
        if (!readLevel(block, moreText, read.levels.back(), error)) return false;
    }
    // Reached by a text that is blank or holds just a Collection: line.
    if (read.levels.empty()) {
        error = {lines.back().number, 1, "a level: the rows of its grid, not the end of the text"};
        return false;
    }
    collection = std::move(read);
    return true;
}
