#pragma once

// What the generator works out for each refrigerant of the list: its curves
// (fitted to its equation of state or its blend's mixture model, or kept as
// published), their ranges, the critical point, the check points and the
// normal boiling point from its equation, and a blend's tolerance band.

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "blend_curves.h"
#include "curve_fit.h"
#include "refrigerant_list.h"

namespace ptquery::curves {

// The goal of every fit, over the whole range offered: the largest
// difference from its equation, in pressure at a temperature and in
// temperature at a pressure.
inline constexpr double kGoalPercent = 0.005;
inline constexpr double kGoalKelvin = 0.005;
// The share of the goal a fit may take at the points it is checked at
// (every 0.25 K): a minimax fit's differences reach their largest at many
// places, and one may lie between two points; 2 % to spare keeps it within
// the goal there.
inline constexpr double kGoalAtCheckedPoints = 0.98;
// The most terms the engine's correlations hold.
inline constexpr std::size_t kMostTerms = 8;

// One curve as the engine takes it, with how it was made.
struct CurveResult {
    bool correlation = false; // false: a column of the built-in table
    bool fitted = false;      // true: fitted here, false: published
    CorrelationCurve curve;
    double lowestCelsius = 0;
    double highestCelsius = 0;
    // A fitted curve's largest differences from its equation, at every
    // point checked.
    FitQuality quality;
    std::size_t pointsFitted = 0;
    std::size_t pointsChecked = 0;
    // Why the range ends where it does: "critical point", or for a
    // published curve that turns just below it, where it still rises.
    std::string top;
};

struct CheckPointResult {
    Curve curve;
    double celsius;
    double kPa; // from the equation (or the published correlation)
};

// How far the curves move with the composition within its tolerances.
struct BandResult {
    enum class Status { NotABlend, Computed, NotFound, Doubtful, Malformed };
    Status status = Status::NotABlend;
    std::string tolerances; // as printed
    std::string source;
    std::string why; // why there is none
    std::vector<std::vector<double>> vertices;
    // Over the range where every vertex's curves reach: the pressure at a
    // temperature (per cent) and the temperature at a pressure (K), least
    // and most, against the nominal composition.
    std::array<double, 2> bubblePercent{};
    std::array<double, 2> dewPercent{};
    std::array<double, 2> bubbleKelvin{};
    std::array<double, 2> dewKelvin{};
    double lowestCelsius = 0;
    double highestCelsius = 0;
};

enum class LowerLimitKind { Offered, TriplePoint, EquationStarts };

// Where a pure fluid's curve ends: at its stated critical point, which is
// the equation's own; at the stated one, which the equation's curve runs
// past; or at the equation's own, short of the stated one.
enum class CriticalEnd { Stated, PastStated, ShortOfStated };

// What the report says of a curve checked against the data files.
struct DataCheck {
    std::string what;
    double largest = 0; // in `unit`
    std::string unit;
    double allowed = 0;
};

struct RefrigerantResult {
    const RefrigerantPlan *plan = nullptr;
    std::string chemicalName;
    bool zeotropic = false; // two curves
    CurveResult bubble;     // a pure fluid's one curve
    CurveResult dew;
    double criticalCelsius = 0;
    double criticalKPa = 0; // 0 for the table's
    // A pure fluid's critical point as its file states it, the equation's
    // own, and which the curve ends at.
    double statedCriticalKelvin = 0;
    double statedCriticalKPa = 0;
    CriticalPoint ownCritical;
    CriticalEnd criticalEnd = CriticalEnd::Stated;
    LowerLimitKind lowerLimit = LowerLimitKind::Offered;
    double lowerLimitCelsius = 0;
    std::vector<CheckPointResult> checkPoints;
    double boilingCelsius = std::numeric_limits<double>::quiet_NaN();
    double dewBoilingCelsius = std::numeric_limits<double>::quiet_NaN();
    // The source sentence's clause on the numbers' agreement, and its
    // parts: a pure fluid's on its critical point where the equation's and
    // the stated differ; a blend's on its published values and on its
    // pairs without parameters.
    std::string deviation;
    std::string criticalClause;
    std::string agreement;
    std::string pairsClause;
    // A fitted refrigerant's largest differences over both curves.
    double fitPercent = 0;
    double fitKelvin = 0;
    std::vector<std::pair<std::string, double>> composition;
    BandResult band;

    // For the report.
    std::vector<DataCheck> dataChecks;
    std::vector<std::string> unsourcedPairs;
    std::vector<PublishedCheck> publishedChecks;
    CriticalPoint derivedCritical;
    bool hasSelfCheck = false;
    SelfCheckResult selfCheck;
};

// Everything the list's entries need, in its order. Throws DataError or
// std::runtime_error where a curve cannot meet its goal or a derived figure
// misses the data's.
std::vector<RefrigerantResult> computeRefrigerants(const RefrigerantList &list,
                                                   const DataSet &data);

// A pure fluid's saturation curve from its equation of state: the points
// (K, kPa) at the temperatures asked for, each started from the ones before.
std::vector<CurvePoint> pureFluidCurve(const Component &fluid, const std::vector<double> &kelvins);

} // namespace ptquery::curves
