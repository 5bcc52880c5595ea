#pragma once

// Where the program's text comes from and goes to, as the system has it:
// the arguments as UTF-8, and text out to a terminal, a console, a file or a
// pipe in the form its reader reads.

#include <string>
#include <string_view>
#include <vector>

namespace ptquery::cli {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> commandLine(int argc, char **argv);

// What is written. A text for people follows the system's reading of
// bytes (on Windows the console's code page); a text in a form that says its
// own encoding (JSON, an HTML page) is UTF-8 everywhere.
enum class TextKind { ForPeople, Utf8Document };

void writeOut(std::string_view text, TextKind kind);
void writeError(std::string_view text);

// After the last output: whether all of it was written, and if not, why.
// A reader that went away (a closed pipe) is no mistake to report.
struct OutputResult {
    bool written = true;
    bool readerGone = false;
    std::string reason; // in Chinese
};
OutputResult finishOutput();

// Whether the program has its console to itself: started by a double-click
// in Explorer rather than from a shell, so that its window closes with it.
bool aloneOnConsole();
// Waits for a key on the console.
void waitForKey();

} // namespace ptquery::cli
