#include "json.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ptquery::curves {

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    Json document()
    {
        Json value = read();
        skipSpace();
        if (at_ != text_.size())
            fail("text after the value");
        return value;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;

    [[noreturn]] void fail(const std::string &what) const
    {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(at_));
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
        const auto *first = text_.data() + at_;
        const auto result = std::from_chars(first, first + 4, code, 16);
        if (result.ptr != first + 4)
            fail("bad \\u escape");
        at_ += 4;
        return code;
    }

    std::string readString()
    {
        expect('"');
        std::string out;
        while (true) {
            if (at_ >= text_.size())
                fail("unterminated string");
            const char c = text_[at_++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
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
                if (code >= 0xD800 && code < 0xDC00 && takeWord("\\u")) {
                    const unsigned low = hex4();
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
                expect(':');
                value.members_[key] = read();
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++at_;
            value.kind_ = Json::Kind::Array;
            if (take(']'))
                return value;
            do
                value.items_.push_back(read());
            while (take(','));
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
            const char *first = text_.data() + at_;
            const char *last = text_.data() + text_.size();
            const auto result = std::from_chars(first, last, value.number_);
            if (result.ec != std::errc())
                fail("bad number");
            at_ += static_cast<std::size_t>(result.ptr - first);
        }
        return value;
    }
};

Json Json::parse(std::string_view text)
{
    return JsonReader(text).document();
}

Json Json::parseFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

bool Json::has(const std::string &key) const
{
    return kind_ == Kind::Object && members_.count(key) != 0;
}

const Json &Json::operator[](const std::string &key) const
{
    if (kind_ != Kind::Object)
        throw std::runtime_error("JSON: not an object where '" + key + "' was looked for");
    const auto found = members_.find(key);
    if (found == members_.end())
        throw std::runtime_error("JSON: no member '" + key + "'");
    return found->second;
}

const Json &Json::operator[](std::size_t index) const
{
    if (kind_ != Kind::Array || index >= items_.size())
        throw std::runtime_error("JSON: no item " + std::to_string(index));
    return items_[index];
}

std::size_t Json::size() const
{
    if (kind_ == Kind::Array)
        return items_.size();
    if (kind_ == Kind::Object)
        return members_.size();
    throw std::runtime_error("JSON: size of a scalar");
}

double Json::number() const
{
    if (kind_ != Kind::Number)
        throw std::runtime_error("JSON: not a number");
    return number_;
}

const std::string &Json::string() const
{
    if (kind_ != Kind::String)
        throw std::runtime_error("JSON: not a string");
    return string_;
}

bool Json::boolean() const
{
    if (kind_ != Kind::Boolean)
        throw std::runtime_error("JSON: not a boolean");
    return boolean_;
}

std::vector<double> Json::numbers() const
{
    std::vector<double> out;
    for (std::size_t i = 0; i < size(); ++i)
        out.push_back((*this)[i].number());
    return out;
}

std::vector<std::string> Json::strings() const
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < size(); ++i)
        out.push_back((*this)[i].string());
    return out;
}

} // namespace ptquery::curves
