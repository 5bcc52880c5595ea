// The console of Windows. The arguments come from the wide command line,
// for the narrow one is in the ANSI code page (936 on a Chinese Windows),
// which "０．５６" would not survive. A console is written UTF-16, which it
// shows whatever its code page. A file or a pipe gets text for people in the
// console's output code page, as Windows' own tools write it (dir, findstr,
// ipconfig): that is what type, more and PowerShell decode it with, so
// that a Chinese Windows (code page 936) reads it right; after chcp 65001
// it is UTF-8. A JSON or HTML document, which says its encoding, is UTF-8
// always. Without a console (a program started by a service, or wine from a
// Linux shell) nothing decodes by a code page, and the text is UTF-8 as on
// Linux. Lines end in LF alone, so that a chart has the same bytes on every
// system.

#include "console.h"

#include "safe_text.h"
#include "write_error.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cerrno>
#include <cstdio>

namespace ptquery::cli {
namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
    return converted;
}

std::wstring wide(std::string_view text)
{
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), converted.data(),
                        size);
    return converted;
}

// The first failure to write standard output, as GetLastError gave it.
DWORD outputFailure = ERROR_SUCCESS;

bool writeTo(HANDLE handle, std::string_view text, TextKind kind)
{
    std::string safe;
    text = safeText(text, safe);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring converted = wide(text);
        DWORD written = 0;
        return WriteConsoleW(handle, converted.data(), static_cast<DWORD>(converted.size()),
                             &written, nullptr);
    }
    std::string bytes;
    const UINT codePage = GetConsoleOutputCP();
    if (kind == TextKind::ForPeople && codePage != 0 && codePage != CP_UTF8) {
        const std::wstring converted = wide(text);
        const int size =
            WideCharToMultiByte(codePage, 0, converted.data(), static_cast<int>(converted.size()),
                                nullptr, 0, nullptr, nullptr);
        bytes.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(codePage, 0, converted.data(), static_cast<int>(converted.size()),
                            bytes.data(), size, nullptr, nullptr);
        text = bytes;
    }
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
            return false;
        text.remove_prefix(written);
    }
    return true;
}

} // namespace

std::vector<std::string> commandLine(int, char **)
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> converted;
    for (int i = 1; arguments && i < count; ++i)
        converted.push_back(utf8(arguments[i]));
    LocalFree(arguments);
    return converted;
}

void writeOut(std::string_view text, TextKind kind)
{
    if (outputFailure == ERROR_SUCCESS && !writeTo(GetStdHandle(STD_OUTPUT_HANDLE), text, kind)) {
        outputFailure = GetLastError();
        if (outputFailure == ERROR_SUCCESS)
            outputFailure = ERROR_WRITE_FAULT;
    }
}

void writeError(std::string_view text)
{
    writeTo(GetStdHandle(STD_ERROR_HANDLE), text, TextKind::ForPeople);
}

OutputResult finishOutput()
{
    switch (outputFailure) {
    case ERROR_SUCCESS:
        return {};
    // The reader has closed its end of the pipe (head, a closed more).
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
        return {false, true, {}};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return {false, false, writeErrorReason(ENOSPC)};
    case ERROR_INVALID_HANDLE:
        return {false, false, writeErrorReason(EBADF)};
    case ERROR_ACCESS_DENIED:
        return {false, false, writeErrorReason(EACCES)};
    default:
        return {false, false, "写入失败（错误代码 " + std::to_string(outputFailure) + "）"};
    }
}

bool aloneOnConsole()
{
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

void waitForKey()
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record;
        DWORD read = 0;
        if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0)
            return;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown)
            return;
    }
}

} // namespace ptquery::cli
