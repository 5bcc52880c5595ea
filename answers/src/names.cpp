#include <ptquery/names.h>

#include <ptquery/answer_output.h>
#include <ptquery/text_rules.h>

#include <algorithm>

namespace ptquery::answers {
namespace {

bool sameName(std::string_view typed, std::string_view name)
{
    return !typed.empty() && foldedName(typed) == foldedName(name);
}

} // namespace

std::string foldedName(std::string_view name)
{
    std::string buffer;
    std::string text(mendFullWidth(name, buffer));
    for (const TemperatureUnitRow &row : kTemperatureUnits)
        for (std::size_t at; (at = text.find(row.letterlikeSymbol)) != std::string::npos;)
            text.replace(at, row.letterlikeSymbol.size(), row.symbol);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

std::optional<Refrigerant> refrigerantNamed(std::string_view name)
{
    for (const RefrigerantEntry &entry : kRefrigerants)
        if (sameName(name, entry.name))
            return refrigerantFromText(entry.name);
    return std::nullopt;
}

std::vector<Refrigerant> refrigerantsHolding(std::string_view part)
{
    const std::string folded = foldedName(part);
    std::vector<Refrigerant> found;
    for (const RefrigerantEntry &entry : kRefrigerants)
        if (foldedName(entry.name).find(folded) != std::string::npos)
            found.push_back(*refrigerantFromText(entry.name));
    return found;
}

std::optional<QueryMode> modeNamed(std::string_view name)
{
    for (const QueryMode mode : {QueryMode::GaugeToTemperature, QueryMode::AbsoluteToTemperature,
                                 QueryMode::TemperatureToGauge, QueryMode::TemperatureToAbsolute})
        if (sameName(name, modeKey(mode)))
            return mode;
    return std::nullopt;
}

std::optional<PressureUnit> pressureUnitNamed(std::string_view name)
{
    for (const PressureUnitRow &row : kPressureUnits)
        if (sameName(name, row.asciiSymbol) || sameName(name, row.symbol))
            return row.unit;
    return std::nullopt;
}

std::optional<TemperatureUnit> temperatureUnitNamed(std::string_view name)
{
    for (const TemperatureUnitRow &row : kTemperatureUnits)
        if (sameName(name, row.asciiSymbol) || sameName(name, row.symbol))
            return row.unit;
    return std::nullopt;
}

} // namespace ptquery::answers
