// Text from a file as zenk-solve prints it (tools/solver/terminalText.h):
// printable UTF-8 as it is, and every byte that could steer a terminal, or
// that stands for no character, as a visible \xNN.

#include <gtest/gtest.h>

#include <sstream>

#include "terminalLines.h"
#include "terminalText.h"

namespace {

// One case: the bytes handed to terminalText and the exact text expected back. Both are
// std::string, not const char*, because a given text may hold a NUL byte, which would end a C
// string early.
struct Printed {
    const char* name;
    std::string given;
    std::string shown;
};

class TerminalText : public testing::TestWithParam<Printed> {};

TEST_P(TerminalText, ShowsEachByteThatCouldSteerTheTerminal)
{
    EXPECT_EQ(terminalText(GetParam().given), GetParam().shown);
}

// Hex escapes in a literal take in every hex digit that follows, so a literal is split where the
// next character is one, as in "\x80" "a". The NUL case passes its length, 4, or the string would
// stop after "a". In cutShortBeforeAnother, E2 82 lacks its third byte and is escaped, while C3 A9
// after it is still read as a whole character.
INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalText,
    testing::Values(
        Printed{"plainText", "6 6 x", "6 6 x"},
        Printed{"printableUtf8", "Zw\xC3\xB6lf \xE2\x82\xAC \xF0\x9F\x8E\xB2", "Zw\xC3\xB6lf \xE2\x82\xAC \xF0\x9F\x8E\xB2"},
        Printed{"backslashAsItIs", "a\\x1B", "a\\x1B"},
        Printed{"escapeSequence", "\x1B[31mX", "\\x1B[31mX"},
        Printed{"windowTitle", "\x1B]0;t\x07", "\\x1B]0;t\\x07"},
        Printed{"lineEndsAndTab", "a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
        Printed{"nulAndDelete", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
        Printed{"c1Controls", "\xC2\x9B" "31m\xC2\x85", "\\xC2\\x9B31m\\xC2\\x85"},
        Printed{"firstCharacterPastC1", "\xC2\xA0", "\xC2\xA0"},
        Printed{"rightToLeftOverride", "a\xE2\x80\xAE" "b", "a\\xE2\\x80\\xAEb"},
        Printed{"strayContinuation", "\x80" "a", "\\x80a"},
        Printed{"bytesNeverInUtf8", "\xC0\xC1\xF5\xFF", "\\xC0\\xC1\\xF5\\xFF"},
        Printed{"overlongSlash", "\xC0\xAF", "\\xC0\\xAF"},
        Printed{"overlongThreeBytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        Printed{"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        Printed{"pastTheLastCodePoint", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        Printed{"lastCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        Printed{"cutShort", "\xE2\x82", "\\xE2\\x82"},
        Printed{"cutShortBeforeAnother", "\xE2\x82\xC3\xA9", "\\xE2\\x82\xC3\xA9"}),
    [](const testing::TestParamInfo<Printed>& info) { return info.param.name; });

// Unlike terminalText, which shows a newline as \x0A, the line ends written here stay real.
TEST(TerminalLines, EscapesEachLineAndKeepsTheLineEndsOfWhatIsPrinted)
{
    std::ostringstream out;
    {
        // The inner block ends the life of lines before the text is compared; the \x07 written
        // after that arrives unescaped.
        TerminalLines lines(out);
        out << "bad: '\x1B[2J'\n" << "kept: Zw\xC3\xB6lf\n" << "no line end \x07";
    }
    EXPECT_EQ(out.str(), "bad: '\\x1B[2J'\nkept: Zw\xC3\xB6lf\nno line end \\x07");
    out << "after\x07";
    EXPECT_EQ(out.str(), "bad: '\\x1B[2J'\nkept: Zw\xC3\xB6lf\nno line end \\x07after\x07")
        << "the stream is given back as it was";
}

// std::cerr hands on every piece written to it: a character cut between
// two pieces is still one character.
TEST(TerminalLines, KeepsACharacterWrittenInTwoPieces)
{
    std::ostringstream out;
    // With unitbuf the stream flushes after each <<, as std::cerr does, so C3 is handed on before
    // B6 arrives. Judged alone, each would be escaped as a stray byte.
    out << std::unitbuf;
    {
        TerminalLines lines(out);
        out << "Zw\xC3" << "\xB6lf\n";
    }
    EXPECT_EQ(out.str(), "Zw\xC3\xB6lf\n");
}

}  // namespace
