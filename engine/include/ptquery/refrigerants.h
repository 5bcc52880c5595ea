#pragma once

#include "ptquery/curve_data.h"

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace ptquery {

// LowSide is the evaporating side (first input and result box), HighSide the
// condensing side (second boxes).
enum class Side { LowSide, HighSide };

// A published saturation state on one of a refrigerant's curves.
struct CheckPoint {
    Curve curve;
    double celsius;
    double kPa;
};

// Why a refrigerant's data start where they do, where it is more than the
// range the program offers: below its triple point there is no liquid, or
// its equation of state starts there.
struct LowerLimit {
    enum class Kind { Offered, TriplePoint, EquationStarts };
    Kind kind = Kind::Offered;
    double celsius = 0;
    double kPa = 0; // absolute; the triple point's
};

// One component of a blend and its share of the blend's mass.
struct BlendComponent {
    std::string_view name; // as ASHRAE 34 numbers it: "R32", "R1234ze(E)", "R744"
    double massFraction = 0;
};

// The most components a blend has.
inline constexpr std::size_t kMostBlendComponents = 5;

// A blend's nominal composition (ASHRAE 34), its components in the order of
// its designation ("R32/R125/R134a"); the unused places have no name. Empty
// for a pure fluid.
struct Composition {
    std::array<BlendComponent, kMostBlendComponents> components{};

    constexpr std::size_t size() const
    {
        std::size_t count = 0;
        while (count < components.size() && !components[count].name.empty())
            ++count;
        return count;
    }
    constexpr bool empty() const { return size() == 0; }
};

// One refrigerant: everything the program knows of it, its data included.
struct RefrigerantEntry {
    std::string_view name; // exact, as the user types or picks it
    std::string_view chemicalName;
    // ASHRAE 34: A or B for lower or higher toxicity; 1, 2L, 2 or 3 for
    // rising flammability.
    std::string_view safetyClass;
    // The curve the low side reads: Single for a pure fluid; for a blend,
    // Bubble or Dew, and the high side reads the other.
    Curve lowSideCurve;
    // A pure fluid's one curve, or a blend's bubble curve.
    CurveData bubble;
    // A blend's dew curve; a pure fluid's is its one curve again.
    CurveData dew;
    // Above this temperature a state on the curves is no saturation state.
    double criticalCelsius;
    // Above this temperature the data are not to be trusted.
    double reliableToCelsius;
    // Where the numbers come from, for people who want to check them: the
    // work the correlations are from (empty for the built-in table), and how
    // far they deviate from the reference, as a clause of a Chinese sentence.
    std::string_view reference;
    std::string_view deviation;
    // Published values to check the curves against, for the tests: points
    // on a curve (kPa to 0.0001, computed from the correlation on its own;
    // unused ones have no pressure), and the normal boiling point, the
    // temperature at 101.325 kPa (the bubble point for a blend; NaN where
    // 101.325 kPa lies below the triple point).
    std::array<CheckPoint, 8> checkPoints{};
    double normalBoilingCelsius = std::numeric_limits<double>::quiet_NaN();
    LowerLimit lowerLimit{};
    // The curves are the project's own, computed by tools/curves from the
    // published mixture model; their checks are that tool's.
    bool computed = false;
    // A blend's components by mass; empty for a pure fluid.
    Composition composition{};

    constexpr bool zeotropic() const { return lowSideCurve != Curve::Single; }
    constexpr bool fromTable() const { return bubble.form == CurveData::Form::TableColumn; }
    constexpr Curve curve(Side side) const
    {
        if (!zeotropic())
            return Curve::Single;
        const bool low = side == Side::LowSide;
        return (lowSideCurve == Curve::Bubble) == low ? Curve::Bubble : Curve::Dew;
    }
    constexpr const CurveData &data(Curve which) const
    {
        return which == Curve::Dew ? dew : bubble;
    }
    constexpr const CurveData &data(Side side) const { return data(curve(side)); }
};

namespace detail {

inline constexpr double kZeroCelsiusKelvin = 273.15;
inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();
inline constexpr double kNoBoilingPoint = std::numeric_limits<double>::quiet_NaN();
using CheckPoints = std::array<CheckPoint, 8>;
inline constexpr Curve kSingle = Curve::Single;
inline constexpr Curve kBubble = Curve::Bubble;
inline constexpr Curve kDew = Curve::Dew;
constexpr LowerLimit triplePoint(double celsius, double kPa)
{
    return {LowerLimit::Kind::TriplePoint, celsius, kPa};
}
constexpr LowerLimit equationStarts(double celsius)
{
    return {LowerLimit::Kind::EquationStarts, celsius, 0};
}

// A temperature in kelvin as published (to 0.1 mK at most) in °C, to the
// same places: 351.255 K is 78.105 °C, not the 78.10500000000002 that the
// subtraction leaves.
constexpr double celsiusOf(double kelvin)
{
    const double tenThousandths = (kelvin - kZeroCelsiusKelvin) * 1e4;
    const auto whole = static_cast<long long>(tenThousandths + (tenThousandths < 0 ? -0.5 : 0.5));
    return static_cast<double>(whole) / 1e4;
}

// Not constexpr, and never defined: a call at compile time does not compile.
void noTableColumnForThisRefrigerant();

consteval CurveData tableColumn(std::string_view name, Curve curve)
{
    for (std::size_t i = 0; i < kTableColumnCount; ++i)
        if (kTableColumns[i].refrigerant == name && kTableColumns[i].curve == curve)
            return {CurveData::Form::TableColumn, i};
    noTableColumnForThisRefrigerant();
    return {CurveData::Form::TableColumn, 0};
}

// The built-in table's refrigerants read its columns by their own name. Its
// blends read the bubble curve on the low side and the dew curve on the
// high side.
consteval RefrigerantEntry fromTable(std::string_view name, std::string_view chemicalName,
                                     std::string_view safetyClass, bool blend,
                                     double criticalCelsius, std::string_view deviation,
                                     double reliableToCelsius = kNoLimit,
                                     const Composition &composition = {})
{
    const CurveData bubble = tableColumn(name, blend ? Curve::Bubble : Curve::Single);
    const CurveData dew = blend ? tableColumn(name, Curve::Dew) : bubble;
    RefrigerantEntry entry{
        name,   chemicalName, safetyClass,     blend ? Curve::Bubble : Curve::Single,
        bubble, dew,          criticalCelsius, reliableToCelsius,
        {},     deviation};
    entry.composition = composition;
    return entry;
}

// How high a correlation is offered: to its fluid's critical point, or
// below it where the reference says so.
inline constexpr double kToCriticalPoint = kNoLimit;

constexpr CurveData correlation(const CorrelationCoefficients &coefficients, double lowestCelsius,
                                double highestCelsius)
{
    const double critical = celsiusOf(coefficients.reducingKelvin);
    return {CurveData::Form::Correlation, 0, coefficients, lowestCelsius,
            highestCelsius < critical ? highestCelsius : critical};
}

// A pure fluid from the correlation of its reference equation of state,
// whose reducing temperature is its critical temperature.
constexpr RefrigerantEntry
pureFluid(std::string_view name, std::string_view chemicalName, std::string_view safetyClass,
          const CorrelationCoefficients &coefficients, double lowestCelsius, double highestCelsius,
          std::string_view reference, std::string_view deviation, const CheckPoints &checkPoints,
          double normalBoilingCelsius, LowerLimit lowerLimit = {})
{
    const CurveData curve = correlation(coefficients, lowestCelsius, highestCelsius);
    return {name,
            chemicalName,
            safetyClass,
            Curve::Single,
            curve,
            curve,
            celsiusOf(coefficients.reducingKelvin),
            kNoLimit,
            reference,
            deviation,
            checkPoints,
            normalBoilingCelsius,
            lowerLimit};
}

// A blend from its bubble and dew correlations over one range, whose
// reducing temperature is the blend's critical temperature. It reads the
// dew curve on the low side and the bubble curve on the high side, as
// service practice does: superheat against the dew point at the evaporator,
// subcooling against the bubble point at the condenser.
constexpr RefrigerantEntry blend(std::string_view name, std::string_view chemicalName,
                                 std::string_view safetyClass,
                                 const CorrelationCoefficients &bubble,
                                 const CorrelationCoefficients &dew, double lowestCelsius,
                                 double highestCelsius, std::string_view reference,
                                 std::string_view deviation, const CheckPoints &checkPoints,
                                 double normalBoilingCelsius, const Composition &composition)
{
    RefrigerantEntry entry{name,
                           chemicalName,
                           safetyClass,
                           Curve::Dew,
                           correlation(bubble, lowestCelsius, highestCelsius),
                           correlation(dew, lowestCelsius, highestCelsius),
                           celsiusOf(bubble.reducingKelvin),
                           kNoLimit,
                           reference,
                           deviation,
                           checkPoints,
                           normalBoilingCelsius};
    entry.composition = composition;
    return entry;
}

// A blend's bubble and dew correlations as tools/curves fits them to its
// mixture model, by the blend's name.
struct ComputedBlendCurves {
    std::string_view name;
    CorrelationCoefficients bubble;
    CorrelationCoefficients dew;
    double lowestCelsius;
    double highestCelsius;
};
inline constexpr ComputedBlendCurves kComputedBlendCurves[] = {
#include "ptquery/blend_curves.inc"
};

// Not constexpr, and never defined: a call at compile time does not compile.
void noComputedCurvesForThisBlend();

// A blend whose curves the project computes from the published mixture
// model at the blend's nominal composition, up to 0.5 K or more below the
// model's critical point. Its reducing temperature is that critical point.
consteval RefrigerantEntry computedBlend(std::string_view name, std::string_view chemicalName,
                                         std::string_view safetyClass,
                                         const Composition &composition, std::string_view deviation)
{
    for (const ComputedBlendCurves &curves : kComputedBlendCurves)
        if (curves.name == name) {
            RefrigerantEntry entry =
                blend(name, chemicalName, safetyClass, curves.bubble, curves.dew,
                      curves.lowestCelsius, curves.highestCelsius,
                      "本程序以多流体亥姆霍兹混合模型按名义组成计算（各组分的参考状态方程与公开的"
                      "二元混合参数，参数集 pre-2026，tools/curves），再拟合为饱和压力关联式",
                      deviation, {}, kNoBoilingPoint, composition);
            entry.computed = true;
            return entry;
        }
    noComputedCurvesForThisBlend();
    return {};
}

// clang-format off
inline constexpr RefrigerantEntry kRows[] = {
    // The built-in table, from -40 °C to 95 °C.
    fromTable("R22", "二氟一氯甲烷", "A1", false, 96.1,
              "与参考状态方程相差 0.3 % 以内"),
    fromTable("R134a", "1,1,1,2-四氟乙烷", "A1", false, 101.1,
              "与参考状态方程相差 0.1 % 以内（−40 ℃ 与 −35 ℃ 两格已改为 51.2 与 66.1 kPa）"),
    fromTable("R407C", "混合工质 R32/R125/R134a（23/25/52）", "A1", true, 86.0,
              "与参考状态方程相差 0.8 % 以内", kNoLimit,
              {{{{"R32", 0.23}, {"R125", 0.25}, {"R134a", 0.52}}}}),
    fromTable("R410A", "混合工质 R32/R125（50/50）", "A1", false, 71.3,
              "60 ℃ 以下与参考状态方程相差 0.5 % 以内", kNoLimit,
              {{{{"R32", 0.5}, {"R125", 0.5}}}}),
    // The table's R417A bubble column falls out of step from 58 °C, crosses
    // the dew column at 62-64 °C and stays below it to 95 °C.
    fromTable("R417A", "混合工质 R125/R134a/R600（46.6/50/3.4）", "A1", true, 85.0,
              "与参考值相比，−40 ℃ 时偏高 15 %，80 ℃ 时偏低 15 %；56 ℃ 以上不可靠", 56.0,
              {{{{"R125", 0.466}, {"R134a", 0.5}, {"R600", 0.034}}}}),

    // The published saturation-pressure correlations of the fluids' reference
    // equations of state (coefficients as collected in CoolProp's fluid
    // files), each offered from -60 °C, or 0.5 K above the lowest temperature
    // of the equation where that is higher, to the critical temperature, or
    // 100 °C where that is lower. The deviation is the correlation's largest
    // from its equation of state over the range, as published. The check
    // points of the tests were computed from these coefficients on their own.
    // The low stage of cascade freezers, evaporating near -80 °C: offered from
    // -100 °C.
    pureFluid("R23", "三氟甲烷", "A1",
              {299.293, 4832.0, {-9.122332373664854, 3.016924110443656, -0.5967906858271617, 9.579184584147457, -12.877039154975156, 0.4375260704699433}, {1.014, 1.178, 2.077, 3.82, 3.866, 12.722}},
              -100.0, kToCriticalPoint,
              "S. G. Penoncello, Z. Shan, R. T. Jacobsen, E. W. Lemmon, J. Phys. Chem. Ref. Data 32 (2003) 1473",
              "与状态方程相差不超过 0.0101 %",
              {{{kSingle, -80.0, 113.7102}, {kSingle, -40.0, 706.491}, {kSingle, 0.0, 2494.8602}, {kSingle, 25.0, 4698.2895}}},
              -82.019),
    pureFluid("R32", "二氟甲烷", "A2L",
              {351.255, 5782.0, {0.019194334673139708, -6.794802163795212, 9.276391392786632, -12.327153852761946, 28.46579606476374, -28.570870718190093}, {0.531, 0.979, 2.203, 2.382, 3.421, 3.558}},
              -60.0, kToCriticalPoint,
              "R. Tillner-Roth, A. Yokozeki, J. Phys. Chem. Ref. Data 26 (1997) 1273",
              "与状态方程相差不超过 0.0013 %",
              {{{kSingle, -40.0, 177.4114}, {kSingle, 0.0, 813.097}, {kSingle, 25.0, 1689.6285}, {kSingle, 40.0, 2478.3319}}},
              -51.651),
    pureFluid("R290", "丙烷", "A3",
              {369.89, 4251.2, {-23.998635747391152, 18.313017605233238, -0.42240851966839504, -2.7378298813798962, 0.257888414168987, -1.3113462226130785}, {1.05, 1.084, 2.259, 4.287, 7.66, 18.584}},
              -60.0, kToCriticalPoint,
              "E. W. Lemmon, M. O. McLinden, W. Wagner, J. Chem. Eng. Data 54 (2009) 3141",
              "与状态方程相差不超过 0.0162 %",
              {{{kSingle, -40.0, 111.1347}, {kSingle, 0.0, 474.4331}, {kSingle, 25.0, 951.9769}, {kSingle, 40.0, 1369.3798}}},
              -42.116),
    // E. W. Lemmon 2003: the blend as a pseudo-pure fluid, with its own bubble
    // and dew equations.
    blend("R404A", "混合工质 R125/R143a/R134a（44/52/4）", "A1",
          {345.27, 3734.8, {0.061067, -6.5646, -3.6162, -3.9771}, {0.54, 0.965, 3.7, 9.0}},
          {345.27, 3734.8, {-0.00026863, -6.5757, -4.1802, -7.9102}, {0.1, 0.972, 3.8, 9.0}},
          -60.0, kToCriticalPoint,
          "E. W. Lemmon, Int. J. Thermophys. 24 (2003) 991",
          "泡点与露点方程为原文所给，未经核对",
          {{{kBubble, -40.0, 135.2891}, {kDew, -40.0, 130.9804}, {kBubble, 0.0, 610.1808}, {kDew, 0.0, 600.273}, {kBubble, 25.0, 1254.5802}, {kDew, 25.0, 1241.2348}, {kBubble, 40.0, 1829.5428}, {kDew, 40.0, 1814.949}}},
          -46.222,
          {{{{"R125", 0.44}, {"R143a", 0.52}, {"R134a", 0.04}}}}),
    computedBlend("R448A", "混合工质 R32/R125/R1234yf/R134a/R1234ze(E)（26/26/20/21/7）", "A1",
                  {{{{"R32", 0.26}, {"R125", 0.26}, {"R1234yf", 0.2}, {"R134a", 0.21}, {"R1234ze(E)", 0.07}}}},
                  "与第三方资料的标准沸点、露点相差约 1.2 %（0.24 K），与另一第三方表相差 1.7 % 以内；其中三对组分（R125、R1234yf、R134a 各与 R1234ze(E)）无公开参数，按简单组合规则计算；组成公差本身可使压力变化约 0.3–1.4 %，较新的参数集使曲线变化可达约 0.7 %"),
    computedBlend("R449A", "混合工质 R32/R125/R1234yf/R134a（24.3/24.7/25.3/25.7）", "A1",
                  {{{{"R32", 0.243}, {"R125", 0.247}, {"R1234yf", 0.253}, {"R134a", 0.257}}}},
                  "无公开值可核对；组成公差本身可使压力变化约 0.3–1.4 %，较新的参数集使曲线变化可达约 0.7 %"),
    computedBlend("R452B", "混合工质 R32/R125/R1234yf（67/7/26）", "A2L",
                  {{{{"R32", 0.67}, {"R125", 0.07}, {"R1234yf", 0.26}}}},
                  "无公开值可核对；组成公差本身可使压力变化约 0.3–1.4 %，较新的参数集使曲线变化可达约 1.2 %"),
    computedBlend("R454B", "混合工质 R32/R1234yf（68.9/31.1）", "A2L",
                  {{{{"R32", 0.689}, {"R1234yf", 0.311}}}},
                  "与厂商来源的泡点压力表相比，0–120 °F 相差 0.08 % 以内，至 150 °F 相差 0.53 % 以内；组成公差本身可使压力变化约 0.3–1.4 %，较新的参数集使曲线变化可达约 1.2 %"),
    computedBlend("R454C", "混合工质 R32/R1234yf（21.5/78.5）", "A2L",
                  {{{{"R32", 0.215}, {"R1234yf", 0.785}}}},
                  "无公开值可核对；组成公差本身可使压力变化约 0.3–1.4 %，较新的参数集使曲线变化可达约 3 %"),
    computedBlend("R455A", "混合工质 R744/R32/R1234yf（3/21.5/75.5）", "A2L",
                  {{{{"R744", 0.03}, {"R32", 0.215}, {"R1234yf", 0.755}}}},
                  "无公开值可核对；组成公差（其中 CO₂ 为 3 %）本身可使压力变化达 6 %，较新的参数集使曲线变化可达约 3 %"),
    blend("R507A", "混合工质 R125/R143a（50/50）", "A1",
          {343.765, 3704.9, {-7.4853, 2.0115, -2.0141, -3.7763}, {1.0, 1.5, 2.2, 4.6}},
          {343.765, 3704.9, {-7.5459, 2.338, -2.237, -4.1535}, {1.0, 1.5, 2.1, 4.7}},
          -60.0, kToCriticalPoint,
          "E. W. Lemmon, Int. J. Thermophys. 24 (2003) 991",
          "泡点与露点方程为原文所给，未经核对",
          {{{kBubble, -40.0, 138.6754}, {kDew, -40.0, 138.6553}, {kBubble, 0.0, 624.3933}, {kDew, 0.0, 623.9691}, {kBubble, 25.0, 1282.5558}, {kDew, 25.0, 1281.4759}, {kBubble, 40.0, 1869.5034}, {kDew, 40.0, 1867.8737}}},
          -46.742,
          {{{{"R125", 0.5}, {"R143a", 0.5}}}}),
    computedBlend("R513A", "混合工质 R1234yf/R134a（56/44）", "A1",
                  {{{{"R1234yf", 0.56}, {"R134a", 0.44}}}},
                  "无公开值可核对；组成公差本身可使压力变化约 0.3–1.4 %，较新的参数集使曲线变化可达约 0.7 %"),
    pureFluid("R600", "正丁烷", "A3",
              {425.125, 3796.0, {0.06986482880463143, -6.689091326409199, 4.774874567188075, -5.7054710938841655, 1.8437119133933968, -3.735372218319482}, {0.743, 0.984, 1.886, 2.16, 3.286, 4.231}},
              -60.0, 100.0,
              "D. Bücker, W. Wagner, J. Phys. Chem. Ref. Data 35 (2006) 929",
              "与状态方程相差不超过 0.0189 %",
              {{{kSingle, -40.0, 16.7885}, {kSingle, 0.0, 103.2346}, {kSingle, 25.0, 243.3224}, {kSingle, 40.0, 378.511}, {kSingle, 80.0, 1011.4918}}},
              -0.492),
    pureFluid("R600a", "异丁烷", "A3",
              {407.817, 3629.0, {-48.02915589537987, 43.34653680580028, -1.4421317283854331, -3.1322275225078413, 5.203481182010376, -6.173022897817098}, {1.082, 1.108, 1.463, 4.045, 13.157, 14.042}},
              -60.0, 100.0,
              "D. Bücker, W. Wagner, J. Phys. Chem. Ref. Data 35 (2006) 929",
              "与状态方程相差不超过 0.0265 %",
              {{{kSingle, -40.0, 28.6968}, {kSingle, 0.0, 156.9455}, {kSingle, 25.0, 350.614}, {kSingle, 40.0, 531.102}}},
              -11.747),
    pureFluid("R717", "氨", "B2L",
              {405.56, 11365.0, {-7.2257, 1.4263, -0.59642, -2.798, -3.7869}, {1.0, 1.5, 2.0, 3.6, 15.5}},
              -60.0, 100.0,
              "K. Gao, J. Wu, I. H. Bell, E. W. Lemmon, J. Phys. Chem. Ref. Data (2020)",
              "与状态方程相差不超过 0.047 %",
              {{{kSingle, -40.0, 71.6212}, {kSingle, 0.0, 429.4166}, {kSingle, 25.0, 1003.1183}, {kSingle, 40.0, 1554.8945}}},
              -33.314),
    // From 0.5 K above the triple point, -56.558 °C.
    pureFluid("R744", "二氧化碳", "A1",
              {304.1282, 7377.3, {-5.867399337600407, -7.10969550015274, 11.022781986239263, 4.8260764050219995, -6.240803382557819, -6.7009642572439}, {0.983, 1.322, 1.488, 2.807, 3.571, 1.941}},
              -56.058, 30.978,
              "R. Span, W. Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509",
              "与状态方程相差不超过 0.001 %",
              {{{kSingle, -40.0, 1004.4968}, {kSingle, 0.0, 3485.1495}, {kSingle, 25.0, 6434.2562}}},
              kNoBoilingPoint,
              triplePoint(-56.558, 517.97)),
    pureFluid("R1233zd(E)", "反式-1-氯-3,3,3-三氟丙烯", "A1",
              {438.86, 3582.8, {-7.4798, 1.5791, -1.7959, -3.6716}, {1.0, 1.5, 2.39, 4.53}},
              -60.0, 100.0,
              "R. Akasaka, E. W. Lemmon, J. Phys. Chem. Ref. Data 51 (2022) 023101",
              "与状态方程相差不超过 0.0083 %；此方程（2022）的标准沸点为 18.13 ℃、临界温度为 165.71 ℃，厂商资料（出自较早的方程）约为 18.3 ℃ 与 166.5 ℃",
              {{{kSingle, -40.0, 5.8259}, {kSingle, 0.0, 48.5165}, {kSingle, 25.0, 130.3473}, {kSingle, 40.0, 216.1181}, {kSingle, 80.0, 658.5858}}},
              18.128),
    // Its equation starts at 220 K, so the range at 220.5 K, -52.65 °C.
    pureFluid("R1234yf", "2,3,3,3-四氟丙烯", "A2L",
              {367.85, 3382.2, {0.21867168915151047, -6.7020534970313275, -3.9344883544124443, 39309.745547798695, 18.183182049398066, -3883.103380695622}, {0.728, 0.961, 3.78, 17.277, 7.967, 14.02}},
              -52.65, kToCriticalPoint,
              "M. Richter, M. O. McLinden, E. W. Lemmon, J. Chem. Eng. Data 56 (2011) 3254",
              "与状态方程相差不超过 0.0069 %",
              {{{kSingle, -40.0, 62.3672}, {kSingle, 0.0, 315.8234}, {kSingle, 25.0, 682.5812}, {kSingle, 40.0, 1018.3847}}},
              -29.485,
              equationStarts(-53.15)),
    // The E isomer.
    pureFluid("R1234ze", "反式-1,3,3,3-四氟丙烯", "A2L",
              {382.52, 3636.25, {-0.0007362365256237661, -7.554649594027046, 1.7584756226770677, -2.0617331468344315, -0.9980943477495106, -3.038350758700181}, {0.052000000000000005, 1.0, 1.5, 2.3333333333333335, 4.333333333333333, 4.833333333333333}},
              -60.0, 100.0,
              "M. Thol, E. W. Lemmon, Int. J. Thermophys. 37 (2016)",
              "与状态方程相差不超过 0.0233 %",
              {{{kSingle, -40.0, 36.7383}, {kSingle, 0.0, 216.5159}, {kSingle, 25.0, 498.4649}, {kSingle, 40.0, 766.3557}}},
              -18.968),
    // Its equation of state holds from 273 K: offered from 0 °C.
    pureFluid("R1234ze(Z)", "顺式-1,3,3,3-四氟丙烯", "A2L",
              {423.27, 3533.0, {-8.177106613433029, 1.5142657359326417, -2.790441012266599, 0.00919594460120844, -8.214525035988535, -5309.748045808004}, {0.993, 1.127, 3.259, 4.649, 8.29, 18.573}},
              0.0, 100.0,
              "R. Akasaka, E. W. Lemmon, J. Chem. Eng. Data 64 (2019) 4679",
              "与状态方程相差不超过 0.0692 %",
              {{{kSingle, 0.0, 68.2335}, {kSingle, 25.0, 177.368}, {kSingle, 40.0, 289.7372}, {kSingle, 80.0, 858.7464}}},
              9.745,
              equationStarts(-0.15)),
    pureFluid("R1270", "丙烯", "A3",
              {364.211, 4555.0, {-6.15754746767542, 0.8043847738472081, -2.629218877933464, -20.055797246021456, 23.93889034404838, -5.927221357425409}, {0.985, 1.914, 3.354, 8.871, 9.472, 12.201}},
              -60.0, kToCriticalPoint,
              "E. W. Lemmon, M. O. McLinden, U. Overhoff, W. Wagner, propylene reference equation of state (2013)",
              "与状态方程相差不超过 0.0236 %",
              {{{kSingle, -40.0, 141.4883}, {kSingle, 0.0, 584.0694}, {kSingle, 25.0, 1154.2775}, {kSingle, 40.0, 1648.2925}, {kSingle, 80.0, 3721.0213}}},
              -47.621),
    pureFluid("R1336mzz(Z)", "顺式-1,1,1,4,4,4-六氟-2-丁烯", "A1",
              {444.5, 2903.0, {-7.958, 1.9584, -2.5856, -4.0215}, {1.0, 1.5, 2.37, 4.43}},
              -60.0, 100.0,
              "M. O. McLinden, R. Akasaka, J. Chem. Eng. Data 65 (2020) 4201",
              "与状态方程相差不超过 0.0184 %",
              {{{kSingle, -40.0, 2.3458}, {kSingle, 0.0, 24.749}, {kSingle, 25.0, 73.5602}, {kSingle, 40.0, 128.0189}, {kSingle, 80.0, 429.8885}}},
              33.454),
};
// clang-format on

} // namespace detail

// Every refrigerant, in the order the user is offered them: the only list
// of them in the program. The built-in table's five first, as the program
// has always offered them, then the others by their ASHRAE number.
inline constexpr auto &kRefrigerants = detail::kRows;

inline constexpr std::size_t kRefrigerantCount = std::size(kRefrigerants);

// A refrigerant is its place in kRefrigerants.
enum class Refrigerant : std::size_t {};

constexpr std::size_t indexOf(Refrigerant refrigerant)
{
    return static_cast<std::size_t>(refrigerant);
}

constexpr const RefrigerantEntry &refrigerantEntry(Refrigerant refrigerant)
{
    return kRefrigerants[indexOf(refrigerant)];
}

constexpr std::string_view nameOf(Refrigerant refrigerant)
{
    return refrigerantEntry(refrigerant).name;
}

constexpr Curve curveOf(Refrigerant refrigerant, Side side)
{
    return refrigerantEntry(refrigerant).curve(side);
}

// Every refrigerant, in the order of kRefrigerants.
inline constexpr auto kAllRefrigerants = [] {
    std::array<Refrigerant, kRefrigerantCount> all{};
    for (std::size_t i = 0; i < kRefrigerantCount; ++i)
        all[i] = static_cast<Refrigerant>(i);
    return all;
}();

// What the range of a refrigerant's data is called: the built-in table's,
// or the range in which its correlations hold.
constexpr std::string_view rangeName(Refrigerant refrigerant)
{
    return refrigerantEntry(refrigerant).fromTable() ? "表格范围" : "适用范围";
}

// Case-sensitive, untrimmed match of a whole text against the names.
constexpr std::optional<Refrigerant> refrigerantFromText(std::string_view text)
{
    for (std::size_t i = 0; i < kRefrigerantCount; ++i)
        if (text == kRefrigerants[i].name)
            return static_cast<Refrigerant>(i);
    return std::nullopt;
}

// Not constexpr, and never defined: a call at compile time does not compile.
void noRefrigerantOfThatName();

// A refrigerant known by name when the program is built; an unknown name
// does not compile (also where exceptions are off, as in WebAssembly).
consteval Refrigerant refrigerantNamed(std::string_view name)
{
    const std::optional<Refrigerant> found = refrigerantFromText(name);
    if (!found)
        noRefrigerantOfThatName();
    return *found;
}

namespace detail {

// "R1234yf" after "R600a" after "R507A": by the number, then by what follows.
constexpr bool ashraeOrder(std::string_view a, std::string_view b)
{
    const auto number = [](std::string_view name) {
        std::size_t value = 0;
        for (std::size_t i = 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
            value = value * 10 + static_cast<std::size_t>(name[i] - '0');
        return value;
    };
    return number(a) != number(b) ? number(a) < number(b) : a < b;
}

constexpr bool wellFormed()
{
    for (std::size_t i = 0; i < kRefrigerantCount; ++i) {
        const RefrigerantEntry &entry = kRefrigerants[i];
        if (entry.bubble.form != entry.dew.form)
            return false;
        if (!entry.zeotropic() && entry.bubble.column != entry.dew.column)
            return false;
        // The table's five first, then the rest by number; no name twice.
        if (i > 0 && entry.fromTable() && !kRefrigerants[i - 1].fromTable())
            return false;
        if (i > 0 && !entry.fromTable() && !kRefrigerants[i - 1].fromTable() &&
            !ashraeOrder(kRefrigerants[i - 1].name, entry.name))
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kRefrigerants[j].name == entry.name)
                return false;
        // A zeotropic blend says what it is made of, each share of its mass
        // above 0 and all of them adding up to the whole.
        if (entry.zeotropic() && entry.composition.empty())
            return false;
        double sum = 0;
        for (std::size_t k = 0; k < entry.composition.size(); ++k) {
            const double share = entry.composition.components[k].massFraction;
            if (!(share > 0 && share <= 1))
                return false;
            sum += share;
        }
        if (!entry.composition.empty() && !(sum > 1 - 1e-9 && sum < 1 + 1e-9))
            return false;
    }
    // Every column of the table belongs to its refrigerant's entry.
    for (std::size_t c = 0; c < kTableColumnCount; ++c) {
        bool read = false;
        for (const RefrigerantEntry &entry : kRefrigerants)
            read = read ||
                   (entry.fromTable() && entry.name == kTableColumns[c].refrigerant &&
                    entry.data(kTableColumns[c].curve == Curve::Dew ? Curve::Dew : Curve::Bubble)
                            .column == c);
        if (!read)
            return false;
    }
    return true;
}

} // namespace detail

static_assert(detail::wellFormed(),
              "a pure fluid reads one curve, a blend its two from one kind of source; the table's "
              "columns are its refrigerants'; the list is in its order and names each once; a "
              "zeotropic blend's composition adds up to 1");

} // namespace ptquery
