#include "data_fields.h"

#include <cmath>

#include "output.h"

namespace ptquery::curves {

Fields::Fields(const Json &object, std::string where) : object_(&object), where_(std::move(where))
{
    if (object.kind() != Json::Kind::Object)
        throw DataError(where_ + ": not an object");
}

bool Fields::has(const std::string &key) const
{
    return object_->has(key);
}

bool Fields::given(const std::string &key) const
{
    return has(key) && !(*object_)[key].isNull();
}

const Json &Fields::raw(const std::string &key) const
{
    if (!has(key))
        refuse(key, "missing");
    return (*object_)[key];
}

void Fields::refuse(const std::string &key, const std::string &why) const
{
    throw DataError(where_ + ": " + key + ": " + why);
}

void Fields::refuse(const std::string &why) const
{
    throw DataError(where_ + ": " + why);
}

double Fields::number(const std::string &key, double low, double high) const
{
    const Json &value = raw(key);
    if (value.kind() != Json::Kind::Number)
        refuse(key, "not a number");
    const double x = value.number();
    if (!(x >= low && x <= high))
        refuse(key, shortest(x) + " lies outside " + shortest(low) + " to " + shortest(high));
    return x;
}

double Fields::positive(const std::string &key, double high) const
{
    const Json &value = raw(key);
    if (value.kind() != Json::Kind::Number)
        refuse(key, "not a number");
    const double x = value.number();
    if (!(x > 0 && x < high))
        refuse(key, shortest(x) + " is not above 0 and below " + shortest(high));
    return x;
}

std::vector<double> Fields::numbers(const std::string &key) const
{
    const Json &value = raw(key);
    if (value.kind() != Json::Kind::Array)
        refuse(key, "not a list");
    std::vector<double> out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i].kind() != Json::Kind::Number)
            refuse(key, "item " + std::to_string(i) + " is not a number");
        out.push_back(value[i].number());
    }
    return out;
}

std::string Fields::string(const std::string &key) const
{
    const Json &value = raw(key);
    if (value.kind() != Json::Kind::String)
        refuse(key, "not a string");
    if (value.string().empty())
        refuse(key, "empty");
    return value.string();
}

std::string Fields::stringOr(const std::string &key, const std::string &absent) const
{
    return given(key) ? string(key) : absent;
}

std::vector<std::string> Fields::strings(const std::string &key) const
{
    const Json &value = raw(key);
    if (value.kind() != Json::Kind::Array)
        refuse(key, "not a list");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i].kind() != Json::Kind::String || value[i].string().empty())
            refuse(key, "item " + std::to_string(i) + " is not a name");
        out.push_back(value[i].string());
    }
    return out;
}

bool Fields::flag(const std::string &key, bool absent) const
{
    if (!given(key))
        return absent;
    const Json &value = raw(key);
    if (value.kind() != Json::Kind::Boolean)
        refuse(key, "not true or false");
    return value.boolean();
}

Fields Fields::object(const std::string &key) const
{
    const Json &value = raw(key);
    if (value.kind() != Json::Kind::Object)
        refuse(key, "not an object");
    return Fields(value, where_ + ": " + key);
}

std::vector<Fields> Fields::objects(const std::string &key, const std::string &what) const
{
    const Json &list = raw(key);
    if (list.kind() != Json::Kind::Array)
        refuse(key, "not a list");
    std::vector<Fields> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json &item = list[i];
        if (item.kind() != Json::Kind::Object)
            refuse(key, "item " + std::to_string(i) + " is not an object");
        std::string name = what + " " + std::to_string(i);
        if (item.has("name") && item["name"].kind() == Json::Kind::String)
            name = what + " " + item["name"].string();
        out.emplace_back(item, where_ + ": " + name);
    }
    return out;
}

} // namespace ptquery::curves
