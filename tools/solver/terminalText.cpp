/*
 * Walks the text a character at a time, by its UTF-8 length, and either copies it whole or escapes
 * each of its bytes.
 */
#include "terminalText.h"

#include "levels/utf8.h"

namespace {

void appendEscaped(std::string& out, unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    out += "\\x";
    // High half first: byte 27 becomes \x1B.
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

}  // namespace

std::string terminalText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8Length(text, at);
        // Only one byte is skipped, so a well-formed character right after it is kept.
        if (length == 0) {
            appendEscaped(out, static_cast<unsigned char>(text[at++]));
            continue;
        }
        const char32_t code = utf8CodePoint(text, at, length);
        if (isControl(code) || reordersText(code)) {
            for (size_t k = 0; k < length; ++k) appendEscaped(out, static_cast<unsigned char>(text[at + k]));
        } else {
            out.append(text, at, length);
        }
        at += length;
    }
    return out;
}
