// Arbitrary bytes as a text of levels, as a player pastes, opens or shares
// one (src/levels/levelText.h), and through what zenk-solve prints of it
// (tools/solver/terminalText.h). Whatever the bytes:
// - a text refused leaves the collection as it was, and names a line and a
//   column from 1 and what should have been there, in printable UTF-8;
// - a text read gives levels that the writer takes, whose titles, authors and
//   comments are UTF-8 with no control character but the tab and the
//   carriage return, and whose text reads back as the same boards and starts
//   and then writes the same again;
// - the bytes as zenk-solve shows them are UTF-8 with no control character
//   and no mark that reorders text, and text that needs no escaping is shown
//   as it is.
// The UTF-8 here is checked by a decoder of its own, not the reader's.
// (utf8.h says which marks reorder text.)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "levels/levelText.h"
#include "levels/utf8.h"
#include "terminalText.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& text)
{
    std::fprintf(stderr, "broken: %s\n  text: %s\n", what, terminalText(text).c_str());
    std::abort();
}

void check(bool holds, const char* what, const std::string& text)
{
    if (!holds) broken(what, text);
}

// The code points of `text`, or false where it is not well-formed UTF-8:
// decoded by the bits of each byte, then held against the shortest form, the
// surrogates and the last code point.
bool decode(const std::string& text, std::u32string& codes)
{
    codes.clear();
    for (size_t at = 0; at < text.size();) {
        const unsigned lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        if (length == 0 || at + length > text.size()) return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned next = static_cast<unsigned char>(text[at + k]);
            if (next >> 6 != 2) return false;
            code = code << 6 | (next & 0x3F);
        }
        static const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        codes += code;
        at += length;
    }
    return true;
}

bool control(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// Well-formed, and none of its characters is `unwanted`.
template <typename Unwanted>
bool cleanText(const std::string& text, Unwanted unwanted)
{
    std::u32string codes;
    if (!decode(text, codes)) return false;
    for (const char32_t code : codes)
        if (unwanted(code)) return false;
    return true;
}

bool printable(const std::string& text)
{
    return cleanText(text, [](char32_t code) { return control(code) || reordersText(code); });
}

bool fieldText(const std::string& text)
{
    return cleanText(text, [](char32_t code) { return control(code) && code != '\t' && code != '\r'; });
}

void checkShown(const std::string& text)
{
    const std::string shown = terminalText(text);
    check(printable(shown), "shown with a byte that steers the terminal", text);
    if (printable(text)) check(shown == text, "printable text not shown as it is", text);
}

void checkSameBoards(const LevelCollection& first, const LevelCollection& again, const std::string& text)
{
    check(again.levels.size() == first.levels.size(), "written text reads back as another number of levels", text);
    for (size_t k = 0; k < first.levels.size(); ++k) {
        const TextLevel& a = first.levels[k];
        const TextLevel& b = again.levels[k];
        check(a.board.sizeX == b.board.sizeX && a.board.sizeY == b.board.sizeY && a.board.cells == b.board.cells,
              "written text reads back as another board", text);
        check(a.start.col == b.start.col && a.start.row == b.start.row, "written text reads back with another start",
              text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkShown(text);

    LevelCollection collection;
    collection.title = "untouched";
    TextError error;
    if (!readLevelText(text, collection, error)) {
        check(collection.title == "untouched" && collection.levels.empty(), "a refused text was half loaded", text);
        check(error.line >= 1 && error.column >= 1 && !error.expected.empty(), "an error without its place", text);
        check(printable(errorText(error)), "an error that is not printable UTF-8", text);
        checkShown(errorText(error));
        return 0;
    }
    check(!collection.levels.empty() && collection.levels.size() <= maxTextLevels, "a collection of no levels", text);
    check(fieldText(collection.title), "a title the reader should have refused", text);
    for (const TextLevel& level : collection.levels) {
        check(writableLevel(level), "a level read that the writer does not take", text);
        check(fieldText(level.title) && fieldText(level.author) && fieldText(level.comment),
              "a title, author or comment the reader should have refused", text);
        checkShown(level.title);
    }

    const std::string written = collectionText(collection);
    LevelCollection again;
    if (!readLevelText(written, again, error))
        broken(("the written text does not read back: " + errorText(error)).c_str(), text);
    checkSameBoards(collection, again, text);
    check(collectionText(again) == written, "the text written of what was read back is not the same", text);
    return 0;
}
