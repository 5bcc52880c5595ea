// The terminal of a POSIX system: arguments and output as bytes, UTF-8.

#include "console.h"

#include "safe_text.h"
#include "write_error.h"

#include <cerrno>
#include <cstdio>

namespace ptquery::cli {

std::vector<std::string> commandLine(int argc, char **argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

void writeOut(std::string_view text, TextKind)
{
    std::string buffer;
    text = safeText(text, buffer);
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void writeError(std::string_view text)
{
    std::string buffer;
    text = safeText(text, buffer);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

OutputResult finishOutput()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return {};
    const int error = errno;
    // Only when SIGPIPE is ignored: otherwise the signal has ended the
    // program already.
    if (error == EPIPE)
        return {false, true, {}};
    return {false, false, writeErrorReason(error)};
}

bool aloneOnConsole()
{
    return false;
}

void waitForKey()
{}

} // namespace ptquery::cli
