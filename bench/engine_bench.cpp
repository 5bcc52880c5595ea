// Time and heap allocations of one evaluation, per mode.
//
// Allocations are counted by replacing the global operator new; the counter
// is read around the timed loop only, so Google Benchmark's own bookkeeping
// does not show up in it.

#include <ptquery/query_evaluator.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// GCC sees the replaced operators inlined into their callers as malloc and
// free and takes every delete for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

std::atomic<long long> gAllocations{0};

} // namespace

void *operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using ptquery::QueryEvaluator;
using ptquery::QueryMode;
using ptquery::QueryRequest;

void evaluateQuery(benchmark::State &state, const char *refrigerant, QueryMode mode,
                   const char *low, const char *high)
{
    const QueryEvaluator evaluator;
    const QueryRequest request{refrigerant, mode, low, high};
    const long long before = gAllocations.load();
    for (auto _ : state) {
        auto result = evaluator.evaluate(request);
        benchmark::DoNotOptimize(result);
    }
    const long long allocations = gAllocations.load() - before;
    state.counters["allocs/eval"] = benchmark::Counter(static_cast<double>(allocations) /
                                                       static_cast<double>(state.iterations()));
}

// Values in the upper part of each segment, so each scan runs its full length
// and the result takes the interpolating branch.
BENCHMARK_CAPTURE(evaluateQuery, GaugeToTemperature, "R410A", QueryMode::GaugeToTemperature, "0.56",
                  "2.2");
BENCHMARK_CAPTURE(evaluateQuery, AbsoluteToTemperature, "R410A", QueryMode::AbsoluteToTemperature,
                  "0.56", "2.2");
BENCHMARK_CAPTURE(evaluateQuery, TemperatureToGauge, "R410A", QueryMode::TemperatureToGauge, "-7.5",
                  "43.5");
BENCHMARK_CAPTURE(evaluateQuery, TemperatureToAbsolute, "R410A", QueryMode::TemperatureToAbsolute,
                  "-7.5", "43.5");
BENCHMARK_CAPTURE(evaluateQuery, SeamBothSides, "R410A", QueryMode::TemperatureToAbsolute, "20.5",
                  "20.25");
BENCHMARK_CAPTURE(evaluateQuery, OutsideTheTable, "R410A", QueryMode::AbsoluteToTemperature, "9",
                  "0.01");
// The refrigerants given by correlations: the formula one way, its
// inversion the other; a blend, which also works out its other curve.
BENCHMARK_CAPTURE(evaluateQuery, CorrelationGaugeToTemperature, "R32",
                  QueryMode::GaugeToTemperature, "0.56", "2.2");
BENCHMARK_CAPTURE(evaluateQuery, CorrelationTemperatureToGauge, "R32",
                  QueryMode::TemperatureToGauge, "-7.5", "43.5");
BENCHMARK_CAPTURE(evaluateQuery, CorrelationBlendGaugeToTemperature, "R404A",
                  QueryMode::GaugeToTemperature, "0.45", "2.2");

} // namespace

BENCHMARK_MAIN();
