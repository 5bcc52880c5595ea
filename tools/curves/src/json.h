#pragma once

// A small reader of JSON text, for the parameter file. Numbers are read with
// std::from_chars, which rounds correctly on every standard library, so the
// same text gives the same doubles everywhere.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ptquery::curves {

class Json {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    static Json parse(std::string_view text);
    static Json parseFile(const std::string &path);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool has(const std::string &key) const;
    // Each accessor throws std::runtime_error, naming the key, when the value
    // is not of the kind asked for.
    const Json &operator[](const std::string &key) const;
    const Json &operator[](std::size_t index) const;
    std::size_t size() const;
    double number() const;
    const std::string &string() const;
    bool boolean() const;
    std::vector<double> numbers() const;
    std::vector<std::string> strings() const;

private:
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::map<std::string, Json> members_;

    friend class JsonReader;
};

} // namespace ptquery::curves
