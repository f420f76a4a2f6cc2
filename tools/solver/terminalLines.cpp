#include "terminalLines.h"

#include "terminalText.h"

TerminalLines::TerminalLines(std::ostream& stream) : stream(stream), target(stream.rdbuf(this)) {}

TerminalLines::~TerminalLines()
{
    handOn();
    target->pubsync();
    stream.rdbuf(target);
}

// A whole line at a time, so that a character is never cut in two: std::cerr
// flushes after every piece written to it.
int TerminalLines::overflow(int character)
{
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    if (character == '\n') {
        handOn();
        target->sputc('\n');
    } else {
        line += traits_type::to_char_type(character);
    }
    return character;
}

int TerminalLines::sync() { return target->pubsync(); }

void TerminalLines::handOn()
{
    const std::string text = terminalText(line);
    target->sputn(text.data(), static_cast<std::streamsize>(text.size()));
    line.clear();
}
