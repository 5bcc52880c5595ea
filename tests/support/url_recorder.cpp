// Stands in for the browser and the mail program of a Windows prefix: the
// shell starts it with the address it was asked to open, and it appends the
// show command it was started with and that address, as it came (UTF-16,
// written as UTF-8), as one line to a log file: "5 http://...".
// Usage: url_recorder.exe LOG ADDRESS

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 3)
        return 2;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

    const std::wstring address = argv[2];
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, address.data(), static_cast<int>(address.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, address.data(), static_cast<int>(address.size()), utf8.data(),
                        size, nullptr, nullptr);
    const std::string line = std::to_string(show) + ' ' + utf8 + '\n';

    FILE *log = _wfopen(argv[1], L"ab");
    if (!log)
        return 1;
    const bool written = std::fwrite(line.data(), 1, line.size(), log) == line.size();
    return std::fclose(log) == 0 && written ? 0 : 1;
}
