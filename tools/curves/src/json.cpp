#include "json.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace ptquery::curves {

class JsonReader {
public:
    JsonReader(std::string_view text, const std::string &origin) : text_(text), origin_(origin) {}

    Json document()
    {
        Json value = read();
        skipSpace();
        if (at_ != text_.size())
            fail("text after the value");
        return value;
    }

private:
    // Where the reader is: the array or object being read and the item or
    // key in it.
    struct Frame {
        const Json *container;
        std::string step;
    };
    std::string_view text_;
    const std::string &origin_;
    std::size_t at_ = 0;
    std::vector<Frame> path_;

    // "blends[9] “R407A” → model_critical_T_K": each object named by its
    // "name" member where it has been read already.
    std::string pathText() const
    {
        std::string out;
        for (std::size_t k = 0; k < path_.size(); ++k) {
            if (!out.empty() && path_[k].step.front() != '[')
                out += " → ";
            out += path_[k].step;
            // The value at this step is the container of the next.
            const Json *inner = k + 1 < path_.size() ? path_[k + 1].container : nullptr;
            if (inner != nullptr && inner->kind_ == Json::Kind::Object) {
                const auto name = inner->members_.find("name");
                if (name != inner->members_.end() && name->second.kind_ == Json::Kind::String)
                    out += " “" + name->second.string_ + "”";
            }
        }
        return out;
    }

    [[noreturn]] void fail(const std::string &what) const
    {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        const std::string where = pathText();
        throw DataError(origin_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                        (where.empty() ? "" : where + ": ") + what);
    }

    void skipSpace()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }

    bool take(char c)
    {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void expect(char c)
    {
        if (!take(c))
            fail(std::string("expected '") + c + "'");
    }

    bool takeWord(std::string_view word)
    {
        if (text_.substr(at_, word.size()) == word) {
            at_ += word.size();
            return true;
        }
        return false;
    }

    static void appendUtf8(std::string &out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    unsigned hex4()
    {
        if (at_ + 4 > text_.size())
            fail("short \\u escape");
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_ + static_cast<std::size_t>(i)];
            const unsigned digit = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                                   : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                                   : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                          : 16;
            if (digit == 16)
                fail("bad \\u escape");
            code = code * 16 + digit;
        }
        at_ += 4;
        return code;
    }

    // The length of the well-formed UTF-8 sequence at the reader, or 0.
    std::size_t utf8Length() const
    {
        const auto byte = [&](std::size_t i) {
            return at_ + i < text_.size() ? static_cast<unsigned char>(text_[at_ + i]) : 0u;
        };
        const unsigned b0 = byte(0);
        const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
        if (b0 < 0x80)
            return 1;
        if (b0 >= 0xC2 && b0 <= 0xDF)
            return continuation(1) ? 2 : 0;
        if (b0 >= 0xE0 && b0 <= 0xEF) {
            const unsigned b1 = byte(1);
            const bool second = (b0 == 0xE0 && b1 >= 0xA0 && b1 <= 0xBF) ||
                                (b0 == 0xED && b1 >= 0x80 && b1 <= 0x9F) ||
                                (b0 != 0xE0 && b0 != 0xED && continuation(1));
            return second && continuation(2) ? 3 : 0;
        }
        if (b0 >= 0xF0 && b0 <= 0xF4) {
            const unsigned b1 = byte(1);
            const bool second = (b0 == 0xF0 && b1 >= 0x90 && b1 <= 0xBF) ||
                                (b0 == 0xF4 && b1 >= 0x80 && b1 <= 0x8F) ||
                                (b0 != 0xF0 && b0 != 0xF4 && continuation(1));
            return second && continuation(2) && continuation(3) ? 4 : 0;
        }
        return 0;
    }

    std::string readString()
    {
        expect('"');
        std::string out;
        while (true) {
            if (at_ >= text_.size())
                fail("unterminated string");
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                fail("a control character in a string");
            if (c != '\\') {
                const std::size_t length = utf8Length();
                if (length == 0)
                    fail("a string that is not UTF-8");
                out.append(text_.substr(at_, length));
                at_ += length;
                continue;
            }
            ++at_;
            if (at_ >= text_.size())
                fail("unterminated escape");
            const char e = text_[at_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = hex4();
                if (code >= 0xDC00 && code < 0xE000)
                    fail("a lone low surrogate in a \\u escape");
                if (code >= 0xD800 && code < 0xDC00) {
                    if (!takeWord("\\u"))
                        fail("a high surrogate without its low one");
                    const unsigned low = hex4();
                    if (!(low >= 0xDC00 && low < 0xE000))
                        fail("a high surrogate without its low one");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default:
                fail("bad escape");
            }
        }
    }

    // A number as JSON's grammar has it:
    //   -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    // anything else (NaN, Infinity, +1, 01, .5, 1.) is not one.
    double readNumber()
    {
        const std::size_t start = at_;
        std::size_t i = at_;
        const auto digit = [&](std::size_t k) {
            return k < text_.size() && text_[k] >= '0' && text_[k] <= '9';
        };
        const auto digits = [&]() {
            const std::size_t from = i;
            while (digit(i))
                ++i;
            return i > from;
        };
        if (i < text_.size() && text_[i] == '-')
            ++i;
        if (i < text_.size() && text_[i] == '0') {
            ++i;
        } else if (!digits()) {
            fail("not a JSON value (NaN and infinities are not JSON numbers)");
        }
        if (i < text_.size() && text_[i] == '.') {
            ++i;
            if (!digits())
                fail("a number without digits after its decimal point");
        }
        if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
            ++i;
            if (i < text_.size() && (text_[i] == '+' || text_[i] == '-'))
                ++i;
            if (!digits())
                fail("a number without digits in its exponent");
        }
        if (digit(i) || (i < text_.size() &&
                         (text_[i] == '.' || std::isalpha(static_cast<unsigned char>(text_[i])))))
            fail("not a JSON number");
        double value = 0;
        const auto result = std::from_chars(text_.data() + start, text_.data() + i, value);
        if (result.ec != std::errc() || result.ptr != text_.data() + i)
            fail("a number beyond the range of a double");
        at_ = i;
        return value;
    }

    Json read()
    {
        skipSpace();
        if (at_ >= text_.size())
            fail("missing value");
        Json value;
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            value.kind_ = Json::Kind::Object;
            if (take('}'))
                return value;
            do {
                skipSpace();
                std::string key = readString();
                if (value.members_.count(key) != 0)
                    fail("the key \"" + key + "\" twice in one object");
                expect(':');
                path_.push_back({&value, key});
                Json member = read();
                path_.pop_back();
                value.order_.push_back(key);
                value.members_.emplace(std::move(key), std::move(member));
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++at_;
            value.kind_ = Json::Kind::Array;
            if (take(']'))
                return value;
            do {
                // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict)
                // of a literal added to a temporary string.
                std::string step = "[";
                step += std::to_string(value.items_.size());
                step += "]";
                path_.push_back({&value, step});
                Json item = read();
                path_.pop_back();
                value.items_.push_back(std::move(item));
            } while (take(','));
            expect(']');
        } else if (c == '"') {
            value.kind_ = Json::Kind::String;
            value.string_ = readString();
        } else if (takeWord("null")) {
            value.kind_ = Json::Kind::Null;
        } else if (takeWord("true")) {
            value.kind_ = Json::Kind::Boolean;
            value.boolean_ = true;
        } else if (takeWord("false")) {
            value.kind_ = Json::Kind::Boolean;
        } else {
            value.kind_ = Json::Kind::Number;
            value.number_ = readNumber();
        }
        return value;
    }
};

Json Json::parse(std::string_view text, const std::string &origin)
{
    return JsonReader(text, origin).document();
}

Json Json::parseFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DataError("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

bool Json::has(const std::string &key) const
{
    return kind_ == Kind::Object && members_.count(key) != 0;
}

const Json &Json::operator[](const std::string &key) const
{
    if (kind_ != Kind::Object)
        throw DataError("not an object where '" + key + "' was looked for");
    const auto found = members_.find(key);
    if (found == members_.end())
        throw DataError("no member '" + key + "'");
    return found->second;
}

const Json &Json::operator[](std::size_t index) const
{
    if (kind_ != Kind::Array || index >= items_.size())
        throw DataError("no item " + std::to_string(index));
    return items_[index];
}

std::size_t Json::size() const
{
    if (kind_ == Kind::Array)
        return items_.size();
    if (kind_ == Kind::Object)
        return members_.size();
    throw DataError("the size of a value that is neither an array nor an object");
}

double Json::number() const
{
    if (kind_ != Kind::Number)
        throw DataError("not a number");
    return number_;
}

const std::string &Json::string() const
{
    if (kind_ != Kind::String)
        throw DataError("not a string");
    return string_;
}

bool Json::boolean() const
{
    if (kind_ != Kind::Boolean)
        throw DataError("not true or false");
    return boolean_;
}

std::vector<double> Json::numbers() const
{
    if (kind_ != Kind::Array)
        throw DataError("not a list of numbers");
    std::vector<double> out;
    for (std::size_t i = 0; i < size(); ++i)
        out.push_back((*this)[i].number());
    return out;
}

std::vector<std::string> Json::strings() const
{
    if (kind_ != Kind::Array)
        throw DataError("not a list of strings");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < size(); ++i)
        out.push_back((*this)[i].string());
    return out;
}

} // namespace ptquery::curves
