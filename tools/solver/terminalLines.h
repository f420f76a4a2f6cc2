#pragma once

#include <ostream>
#include <streambuf>
#include <string>

// Takes over a stream for as long as it lives, and hands on what is written
// to it a line at a time through terminalText, the line ends as they are: so
// no byte of a file that zenk-solve names in an error, a title or a table
// reaches the terminal as it stands, wherever it is printed from.
class TerminalLines : public std::streambuf {
public:
    explicit TerminalLines(std::ostream& stream);
    ~TerminalLines() override;  // the last line, if unfinished; the stream given back

    TerminalLines(const TerminalLines&) = delete;
    TerminalLines& operator=(const TerminalLines&) = delete;

protected:
    int overflow(int character) override;
    int sync() override;

private:
    void handOn();

    std::ostream& stream;
    std::streambuf* const target;
    std::string line;  // written since the last line end
};
