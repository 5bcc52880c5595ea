#pragma once

// The window's words for each lookup direction, the same wherever a lookup
// is offered.

#include "ptquery/query_mode.h"

#include <cstddef>
#include <string_view>

namespace ptquery {

// A direction's name and the captions of its four boxes, with the units of
// its inputs and results. The leading spaces line the captions up in the
// window and are part of them.
struct ModeWords {
    QueryMode mode;
    std::string_view name;
    std::string_view lowInput, highInput;
    std::string_view lowResult, highResult;
    std::string_view inputUnit, resultUnit;
};

// In the order of QueryMode.
inline constexpr ModeWords kModeWords[] = {
    {QueryMode::GaugeToTemperature, "根据表压查温度", "  压力表低压值Pd=", "  压力表高压值Pg=",
     "     蒸发温度 to=", "     冷凝温度 tk=", "MPa", "℃"},
    {QueryMode::AbsoluteToTemperature, "根据绝对压力查温度", "蒸发(绝对)压力Po=",
     "冷凝(绝对)压力Pk=", "     蒸发温度 to=", "     冷凝温度 tk=", "MPa", "℃"},
    {QueryMode::TemperatureToGauge, "根据温度查表压", "     蒸发温度 to=", "     冷凝温度 tk=",
     "  压力表低压值Pd=", "  压力表高压值Pg=", "℃", "MPa"},
    {QueryMode::TemperatureToAbsolute, "根据温度查绝对压力", "     蒸发温度 to=",
     "     冷凝温度 tk=", "蒸发(绝对)压力Po=", "冷凝(绝对)压力Pk=", "℃", "MPa"},
};

constexpr const ModeWords &wordsOf(QueryMode mode)
{
    return kModeWords[static_cast<std::size_t>(mode)];
}

static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kModeWords); ++i)
            if (static_cast<std::size_t>(kModeWords[i].mode) != i)
                return false;
        return true;
    }(),
    "the words are in the order of the modes");

} // namespace ptquery
