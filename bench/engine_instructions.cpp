// Evaluates one query many times, for counting instructions with callgrind
// (bench/engine_instructions.sh), which stays steady on a shared machine
// where timings do not.
// Usage: engine_instructions <case> <count> [evaluate|report]

#include <ptquery/query_evaluator.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Case {
    const char *name;
    ptquery::QueryRequest request;
};

// The cases of engine_bench.
const Case kCases[] = {
    {"GaugeToTemperature", {"R410A", ptquery::QueryMode::GaugeToTemperature, "0.56", "2.2"}},
    {"AbsoluteToTemperature", {"R410A", ptquery::QueryMode::AbsoluteToTemperature, "0.56", "2.2"}},
    {"TemperatureToGauge", {"R410A", ptquery::QueryMode::TemperatureToGauge, "-7.5", "43.5"}},
    {"TemperatureToAbsolute", {"R410A", ptquery::QueryMode::TemperatureToAbsolute, "-7.5", "43.5"}},
    {"SeamBothSides", {"R410A", ptquery::QueryMode::TemperatureToAbsolute, "20.5", "20.25"}},
    {"OutsideTheTable", {"R410A", ptquery::QueryMode::AbsoluteToTemperature, "9", "0.01"}},
    {"BlendGaugeToTemperature", {"R407C", ptquery::QueryMode::GaugeToTemperature, "0.45", "2.2"}},
    {"CorrelationGaugeToTemperature",
     {"R32", ptquery::QueryMode::GaugeToTemperature, "0.56", "2.2"}},
    {"CorrelationTemperatureToGauge",
     {"R32", ptquery::QueryMode::TemperatureToGauge, "-7.5", "43.5"}},
    {"CorrelationBlendGaugeToTemperature",
     {"R404A", ptquery::QueryMode::GaugeToTemperature, "0.45", "2.2"}},
    {"ComputedBlendGaugeToTemperature",
     {"R454B", ptquery::QueryMode::GaugeToTemperature, "0.8", "2.5"}},
};

} // namespace

// Not inlined, so that callgrind can count it alone.
__attribute__((noinline)) std::size_t evaluateOnce(const ptquery::QueryEvaluator &evaluator,
                                                   const ptquery::QueryRequest &request)
{
    const ptquery::QueryResult result = evaluator.evaluate(request);
    return (result.lowOutput ? result.lowOutput->size() : 0) +
           (result.highOutput ? result.highOutput->size() : 0);
}

// The whole answer a caller shows: outputs, values, curves, notes' numbers.
__attribute__((noinline)) std::size_t reportOnce(const ptquery::QueryEvaluator &evaluator,
                                                 const ptquery::QueryRequest &request)
{
    const ptquery::QueryReport report = evaluator.report(request);
    return (report.low.output ? report.low.output->size() : 0) +
           (report.high.output ? report.high.output->size() : 0);
}

int main(int argc, char *argv[])
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <case> <count> [evaluate|report]\n", argv[0]);
        return 2;
    }
    const long count = std::atol(argv[2]);
    const bool report = argc == 4 && std::strcmp(argv[3], "report") == 0;
    for (const Case &c : kCases) {
        if (std::strcmp(c.name, argv[1]) != 0)
            continue;
        const ptquery::QueryEvaluator evaluator;
        std::size_t total = 0;
        for (long i = 0; i < count; ++i)
            total += report ? reportOnce(evaluator, c.request) : evaluateOnce(evaluator, c.request);
        std::printf("%zu\n", total);
        return 0;
    }
    std::fprintf(stderr, "no case %s\n", argv[1]);
    return 2;
}
