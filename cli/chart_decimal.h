#pragma once

// A chart's temperatures and step as the command line gives them: plain
// decimals of at most three places, held as whole numbers of
// 10^-decimals degrees so that each row's temperature is exactly the decimal
// written in it.

#include "arguments.h"

#include <ptquery/answers.h>

#include <CLI/CLI.hpp>

#include <string>

namespace ptquery::cli {

// The limits a chart keeps to.
inline constexpr double kChartLimit = 1000; // degrees either side of 0
inline constexpr int kMostChartDecimals = 3;

// A chart's temperature or step: a plain decimal of at most three decimals,
// within [low, high] (`range` says so).
CLI::Validator chartDecimal(const Arguments &arguments, const std::string &what, double low,
                            double high, const std::string &range);

// The chart's options as declared, and the values given.
struct ChartOptions {
    CLI::Option *from, *to, *step;
    std::string fromText, toText, stepText;
    answers::ChartFormat format = answers::ChartFormat::Text;
    CLI::Option *formatOption;
};

// The chart asked for, or a UsageError naming what cannot be charted.
answers::ChartArguments chartArguments(Refrigerant refrigerant, const Units &units,
                                       const ChartOptions &options, bool json);

} // namespace ptquery::cli
