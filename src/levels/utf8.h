#pragma once

#include <cstddef>
#include <string>

// The characters of UTF-8 text, as the level text reader takes them and as
// zenk-solve prints text from a file (tools/solver/terminalText.h).

// The bytes of the well-formed UTF-8 character that starts at `at`, or 0
// where none does: a stray or missing continuation byte, an overlong form, a
// surrogate or a code point past U+10FFFF.
inline size_t utf8Length(const std::string& text, size_t at)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // where the second byte may lie
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below
        if (lead == 0xED) high = 0x9F;  // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF above
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return length;
}

// The code point of the well-formed character of `length` bytes at `at`.
inline char32_t utf8CodePoint(const std::string& text, size_t at, size_t length)
{
    static const unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(text[at]) & leadBits[length];
    for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return code;
}

// A control character: C0, DEL or C1.
inline bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// The marks that turn the order of the text around them (Unicode's bidi
// controls): printed, they can make a line read as something it is not.
inline bool reordersText(char32_t code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}
