// The console of Windows. The arguments come from the wide command line,
// for the narrow one is in the ANSI code page (936 on a Chinese Windows),
// which "０．５６" would not survive. A console is written UTF-16, which it
// shows whatever its code page. A file or a pipe gets text for people in the
// console's output code page, as Windows' own tools write it (dir, findstr,
// ipconfig): that is what type, more and PowerShell decode it with, so
// that a Chinese Windows (code page 936) reads it right; after chcp 65001
// it is UTF-8. A character the code page lacks is written as a plain
// spelling it has ("-" for −, "CO2" for CO₂). A JSON document is ASCII, an
// HTML document, which says its encoding, UTF-8, always. Without a console (a program started by a
// service, or wine from a Linux shell) nothing decodes by a code page, and the text is UTF-8 as on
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
#include <optional>
#include <string_view>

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

// Characters a legacy code page may lack, and what the reader reads for
// them there: each spelling is tried in turn, the last is ASCII. Windows'
// own best fit is off, for it reads ∞ as 8.
struct PlainSpelling {
    wchar_t character;
    std::string_view spellings[2];
};

constexpr PlainSpelling kPlainSpellings[] = {
    {L'\u2212', {"-"}},          // − MINUS SIGN
    {L'\u2013', {"-"}},          // – EN DASH
    {L'\u2014', {"-"}},          // — EM DASH, a chart's empty cell
    {L'\u2026', {"..."}},        // … HORIZONTAL ELLIPSIS
    {L'\u201C', {"\""}},         // “
    {L'\u201D', {"\""}},         // ”
    {L'\u2192', {"->"}},         // → RIGHTWARDS ARROW
    {L'\u2082', {"2"}},          // ₂ as in CO₂
    {L'\u00B2', {"2"}},          // ² as in kgf/cm²
    {L'\u2103', {"°C", "degC"}}, // ℃
    {L'\u2109', {"°F", "degF"}}, // ℉
    {L'\u00B0', {"deg"}},        // °
    {L'\u00B1', {"+/-"}},        // ±
    {L'\u00D7', {"x"}},          // ×
    {L'\u00FC', {"ue"}},         // ü as in Bücker
};

// `text` in `codePage`, or nothing when a character of it has no form
// there.
std::optional<std::string> inCodePage(std::wstring_view text, UINT codePage)
{
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    BOOL lacking = FALSE;
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int size =
        WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr, &lacking);
    // Some code pages (GB 18030, the ISO 2022 ones) take no flags and say
    // nothing of what they lack; GB 18030 lacks nothing.
    if (size <= 0 &&
        (GetLastError() == ERROR_INVALID_FLAGS || GetLastError() == ERROR_INVALID_PARAMETER)) {
        flags = 0;
        size =
            WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr, nullptr);
    }
    if (size <= 0 || lacking)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// Text for people in a legacy code page (936 on a Chinese Windows): each
// character it cannot show as the plain spelling it can, so that no "?"
// stands for a character the reader needs: "-" for −, "CO2" for CO₂.
// Only what has no spelling at all (Chinese in code page 437) stays "?".
std::string inLegacyCodePage(std::string_view text, UINT codePage)
{
    const std::wstring converted = wide(text);
    if (std::optional<std::string> whole = inCodePage(converted, codePage))
        return *whole;
    std::string bytes;
    for (std::size_t i = 0; i < converted.size();) {
        // A character outside the BMP is two UTF-16 units.
        const std::size_t units =
            converted[i] >= 0xD800 && converted[i] <= 0xDBFF && i + 1 < converted.size() ? 2 : 1;
        const std::wstring_view character(converted.data() + i, units);
        i += units;
        if (std::optional<std::string> shown = inCodePage(character, codePage)) {
            bytes += *shown;
            continue;
        }
        std::optional<std::string> spelled;
        for (const PlainSpelling &plain : kPlainSpellings)
            if (units == 1 && plain.character == character[0])
                for (const std::string_view spelling : plain.spellings)
                    if (!spelled && !spelling.empty())
                        spelled = inCodePage(wide(spelling), codePage);
        bytes += spelled.value_or("?");
    }
    return bytes;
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
        bytes = inLegacyCodePage(text, codePage);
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
