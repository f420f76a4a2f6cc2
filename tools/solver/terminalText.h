#pragma once

#include <string>

// Text from a file, made safe to print on a terminal: a file's bytes could
// otherwise move the cursor, recolour or retitle the window, or hide what
// follows them. Control characters (C0, DEL and C1, the line end too), the
// marks that reorder text from right to left, and bytes that are not
// well-formed UTF-8 become "\xNN", a byte at a time; every other character
// is kept as it is. zenk-solve sends all it prints through it.
std::string terminalText(const std::string& text);
