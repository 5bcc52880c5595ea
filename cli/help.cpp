#include "help.h"

#include <string>
#include <vector>

namespace ptquery::cli {
namespace {

// The code point at `at` and the length of its UTF-8 sequence.
std::pair<char32_t, std::size_t> codePoint(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t value = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
        value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return {value, std::min(length, text.size() - at)};
}

bool wide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// Punctuation that may not begin a line, and that which may not end one.
bool closing(char32_t c)
{
    return std::u32string_view(U"，。、；：）」”！？…").find(c) != std::u32string_view::npos;
}

bool opening(char32_t c)
{
    return std::u32string_view(U"（「“").find(c) != std::u32string_view::npos;
}

// `text` in lines that begin at column `indent` (the first at column
// `first`, already written) and end by column kHelpWidth. A line breaks at a
// space, or between two wide characters, or after 、 and before a word.
std::string wrapped(std::string_view text, std::size_t first, std::size_t indent)
{
    // The pieces no line breaks within: a word of ASCII letters, or a wide
    // character with the punctuation that holds on to it.
    struct Piece {
        std::string text;
        std::size_t spacesBefore;
    };
    std::vector<Piece> pieces;
    std::size_t space = 0;
    bool glue = false; // the last piece ends in an opening mark
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = codePoint(text, at);
        const std::string_view piece = text.substr(at, length);
        at += length;
        if (c == ' ') {
            ++space;
            glue = false;
            continue;
        }
        const bool ascii = c < 0x80;
        const bool joins = !pieces.empty() && space == 0 &&
                           (glue || closing(c) ||
                            (ascii && !pieces.back().text.empty() &&
                             static_cast<unsigned char>(pieces.back().text.back()) < 0x80));
        if (joins)
            pieces.back().text += piece;
        else
            pieces.push_back({std::string(piece), space});
        glue = opening(c);
        space = 0;
    }
    std::string out;
    std::size_t column = first;
    bool lineStart = true;
    for (const Piece &piece : pieces) {
        const std::size_t gap = lineStart ? 0 : piece.spacesBefore;
        const std::size_t width = columns(piece.text);
        if (!lineStart && column + gap + width > kHelpWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else {
            out += std::string(gap, ' ');
            column += gap;
        }
        out += piece.text;
        column += width;
        lineStart = false;
    }
    return out + "\n";
}

constexpr std::size_t kLongestLabel = 8;

// The lines of `text`, each wrapped.
std::string paragraphs(std::string_view text, std::size_t indent = 0)
{
    std::string out;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // A line that begins with a label ("制冷剂：") goes on under its text.
        const std::size_t label = line.find("：");
        const std::size_t hang =
            label != std::string_view::npos && columns(line.substr(0, label)) <= kLongestLabel
                ? indent + columns(line.substr(0, label + std::string_view("：").size()))
                : indent;
        out += line.empty() ? std::string("\n") : wrapped(line, indent, hang);
        start = end + 1;
    }
    return out;
}

constexpr std::size_t kTermIndent = 2;
constexpr std::size_t kDescriptionColumn = 24;

// A term and its description, the description's lines in a column of their
// own; a term too wide for its column stands on a line of its own.
std::string entry(const std::string &term, std::string_view description)
{
    std::string out = std::string(kTermIndent, ' ') + term;
    std::size_t column = kTermIndent + columns(term);
    if (description.empty())
        return out + "\n";
    if (column + 2 > kDescriptionColumn) {
        out += "\n";
        column = 0;
    }
    bool firstLine = true;
    for (std::size_t start = 0; start <= description.size();) {
        std::size_t end = description.find('\n', start);
        if (end == std::string_view::npos)
            end = description.size();
        const std::size_t from = firstLine ? column : 0;
        out +=
            std::string(kDescriptionColumn - from, ' ') +
            wrapped(description.substr(start, end - start), kDescriptionColumn, kDescriptionColumn);
        firstLine = false;
        start = end + 1;
    }
    return out;
}

// An option as a command line writes it: "--from T".
std::string written(const CLI::Option &option)
{
    if (option.get_positional())
        return option.get_name();
    std::string names = option.get_name(false, true);
    for (std::size_t at = 0; (at = names.find(',', at)) != std::string::npos; at += 2)
        names.replace(at, 1, ", ");
    const std::string value = option.get_type_name();
    return names + (value.empty() ? "" : " " + value);
}

// A sub-command with its arguments: "lookup REFRIGERANT MODE LOW [HIGH]".
std::string synopsis(const CLI::App &command)
{
    std::string text = command.get_name();
    for (const CLI::Option *option : command.get_options()) {
        if (option == command.get_help_ptr())
            continue;
        const std::string name = written(*option);
        text += " " + (option->get_required() ? name : "[" + name + "]");
    }
    return text;
}

// The arguments or the options of a command, each with its description;
// help and version last, and a sub-command's help not at all (the
// program's help says how to ask for it).
std::string optionList(const CLI::App &command, bool positionals)
{
    std::vector<const CLI::Option *> listed;
    for (const CLI::Option *option : command.get_options())
        if (option->get_positional() == positionals && !option->get_description().empty() &&
            option != command.get_help_ptr() && option != command.get_version_ptr())
            listed.push_back(option);
    if (!positionals && command.get_parent() == nullptr)
        for (const CLI::Option *option : {command.get_help_ptr(), command.get_version_ptr()})
            if (option != nullptr)
                listed.push_back(option);
    std::string out;
    for (const CLI::Option *option : listed)
        out += entry(written(*option), option->get_description());
    return out;
}

std::string programHelp(const CLI::App &program)
{
    std::string out = "用法：" + program.get_name() + " [选项] 子命令 参数…\n\n";
    out += paragraphs(program.get_description()) + "\n子命令：\n";
    // A long synopsis goes on in lines of its own, indented.
    for (const CLI::App *command : program.get_subcommands({})) {
        std::string term = wrapped(synopsis(*command), kTermIndent, 2 * kTermIndent);
        while (!term.empty() && term.back() == '\n')
            term.pop_back();
        out += entry(term, command->get_description());
    }
    out += "\n选项（可写在子命令前后）：\n" + optionList(program, false) + "\n";
    return out + paragraphs(program.get_footer());
}

std::string commandHelp(const CLI::App &command)
{
    const std::string usage = "用法：" + command.get_parent()->get_name() + " ";
    std::string out = usage + wrapped(synopsis(command), columns(usage), columns(usage)) + "\n";
    out += paragraphs(command.get_description()) + "\n";
    if (const std::string arguments = optionList(command, true); !arguments.empty())
        out += arguments + "\n";
    if (const std::string options = optionList(command, false); !options.empty())
        out += options + "\n";
    return out + paragraphs(command.get_footer());
}

} // namespace

std::size_t columns(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = codePoint(text, at);
        count += wide(c) ? 2 : 1;
        at += length;
    }
    return count;
}

std::string helpText(const CLI::App &command)
{
    return command.get_parent() == nullptr ? programHelp(command) : commandHelp(command);
}

} // namespace ptquery::cli
