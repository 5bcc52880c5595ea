#pragma once

// A small reader of JSON text, for the data files. JSON as RFC 8259 has it:
// numbers in its grammar alone (no NaN, no infinity, no hexadecimal, no
// leading '+' or zeros), strings of valid UTF-8 with well-formed escapes,
// each key once in an object. Numbers are read with std::from_chars, which
// rounds correctly on every standard library, so the same text gives the
// same doubles everywhere; a number too large for a double is refused.
//
// A fault is reported with the file, the place in the text and the path to
// the value ("blends[9] “R407A” → model_critical_T_K"), so that whoever
// edits a data file learns what to mend.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ptquery::curves {

// What the data files hold that the generator cannot use, in a sentence
// that names the file and the entry.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Json {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    // `origin` names the text in messages: a file's name, as a person knows it.
    static Json parse(std::string_view text, const std::string &origin = "JSON");
    static Json parseFile(const std::string &path);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool has(const std::string &key) const;
    // Each accessor throws DataError, naming the key, when the value is not
    // of the kind asked for.
    const Json &operator[](const std::string &key) const;
    const Json &operator[](std::size_t index) const;
    std::size_t size() const;
    double number() const;
    const std::string &string() const;
    bool boolean() const;
    std::vector<double> numbers() const;
    std::vector<std::string> strings() const;
    // The members' keys, in the order of the text.
    const std::vector<std::string> &keys() const { return order_; }

private:
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::map<std::string, Json> members_;
    std::vector<std::string> order_;

    friend class JsonReader;
};

} // namespace ptquery::curves
