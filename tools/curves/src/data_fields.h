#pragma once

// One object of a data file, read field by field: each value checked as it
// is read (its kind, and its range where it has one), each refusal naming
// the file, the entry and the field, so that a fault in the data stops the
// generator before any work and says where it is.

#include <string>
#include <vector>

#include "json.h"

namespace ptquery::curves {

class Fields {
public:
    // `where` names the entry: "mixtures-2.json: blend R454B".
    Fields(const Json &object, std::string where);

    const std::string &where() const { return where_; }
    bool has(const std::string &key) const;
    // Present and not null.
    bool given(const std::string &key) const;
    const Json &raw(const std::string &key) const;
    // The keys, in the order of the text.
    const std::vector<std::string> &keys() const { return object_->keys(); }

    // A number within [low, high].
    double number(const std::string &key, double low, double high) const;
    // A number above 0 and below `high`.
    double positive(const std::string &key, double high = 1e300) const;
    std::vector<double> numbers(const std::string &key) const;
    std::string string(const std::string &key) const;
    std::string stringOr(const std::string &key, const std::string &absent) const;
    std::vector<std::string> strings(const std::string &key) const;
    bool flag(const std::string &key, bool absent) const;
    Fields object(const std::string &key) const;
    // The items of a list of objects, each named by its "name" where it has one.
    std::vector<Fields> objects(const std::string &key, const std::string &what) const;

    [[noreturn]] void refuse(const std::string &key, const std::string &why) const;
    [[noreturn]] void refuse(const std::string &why) const;

private:
    const Json *object_;
    std::string where_;
};

} // namespace ptquery::curves
