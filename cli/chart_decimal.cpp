#include "chart_decimal.h"

#include "argument_checks.h"
#include "usage_error.h"

#include <ptquery/echo.h>
#include <ptquery/number_argument.h>
#include <ptquery/text_rules.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ptquery::cli {

using namespace ptquery::answers;

namespace {

// A chart temperature or step as a whole number of 10^-decimals degrees.
struct Decimal {
    double value;
    std::size_t decimals;
};

Decimal decimalArgument(const std::string &text)
{
    std::string buffer;
    const std::string_view mended = mendFullWidth(text, buffer);
    const std::size_t point = mended.find('.');
    return {*readNumberArgument(text),
            point == std::string_view::npos ? 0 : mended.size() - point - 1};
}

std::int64_t scaled(double value, std::size_t decimals)
{
    double scale = 1;
    for (std::size_t i = 0; i < decimals; ++i)
        scale *= 10;
    return static_cast<std::int64_t>(std::llround(value * scale));
}

} // namespace

CLI::Validator chartDecimal(const Arguments &arguments, const std::string &what, double low,
                            double high, const std::string &range)
{
    return checked([&arguments, what, low, high, range](std::string &value) {
        const std::string text = arguments.typed(value);
        if (std::string mistake = numberMistakeWithin(what, text, low, high, range);
            !mistake.empty())
            return mistake;
        std::string buffer;
        const std::string_view mended = mendFullWidth(text, buffer);
        if (mended.find_first_of("eE") != std::string_view::npos)
            return what + "“" + echoed(text) + "”请写成不带指数的小数";
        const std::size_t point = mended.find('.');
        if (point != std::string_view::npos &&
            mended.size() - point - 1 > static_cast<std::size_t>(kMostChartDecimals))
            return what + "“" + echoed(text) + "”最多三位小数";
        value = text;
        return std::string();
    });
}

ChartArguments chartArguments(Refrigerant refrigerant, const Units &units,
                              const ChartOptions &options, bool json)
{
    const std::string unit(unitRow(units.temperature).symbol);
    // By default the refrigerant's range, in the unit asked for, at the
    // answers layer's default step.
    ChartFormat format = json ? ChartFormat::Json : options.format;
    const ChartRows rows = defaultChartRows(refrigerant, format, units.temperature);
    const Decimal first = options.from->count() > 0 ? decimalArgument(options.fromText)
                                                    : Decimal{static_cast<double>(rows.from), 0};
    const Decimal last = options.to->count() > 0 ? decimalArgument(options.toText)
                                                 : Decimal{static_cast<double>(rows.to), 0};
    const Decimal every = options.step->count() > 0 ? decimalArgument(options.stepText)
                                                    : Decimal{static_cast<double>(rows.step), 0};
    const std::size_t decimals = std::max({first.decimals, last.decimals, every.decimals});
    ChartArguments arguments{refrigerant,
                             scaled(first.value, decimals),
                             scaled(last.value, decimals),
                             scaled(every.value, decimals),
                             decimals,
                             format};
    if (arguments.step <= 0)
        throw UsageError{"温度间隔（--step）“" + echoed(options.stepText) + "”应大于 0"};
    if (arguments.from > arguments.to) {
        const std::string fromText = options.from->count() > 0
                                         ? "“" + echoed(options.fromText) + "”"
                                         : fixed(first.value, decimals) + " " + unit + "（默认）";
        const std::string toText =
            options.to->count() > 0 ? "“" + echoed(options.toText) + "”"
                                    : fixed(last.value, decimals) + " " + unit + "（默认，为" +
                                          std::string(rangeName(refrigerant)) + "内按默认间隔的最后一行）";
        throw UsageError{"起始温度（--from）" + fromText + "高于终止温度（--to）" + toText};
    }
    // Both ends within ±1000 and a positive step: the count cannot overflow.
    if ((arguments.to - arguments.from) / arguments.step + 1 > kMostChartRows)
        throw UsageError{"对照表最多 " + std::to_string(kMostChartRows) + " 行：请加大 --step"};
    if (json && options.formatOption->count() > 0 && options.format != ChartFormat::Json)
        throw UsageError{"--json 与 --format 只能给出一个（--format json 即为 JSON）"};
    return arguments;
}

} // namespace ptquery::cli
