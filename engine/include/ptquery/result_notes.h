#pragma once

// What a result says of its value beyond the number, in Chinese: the words
// under a result box, the same in the window and on the web page.

#include "ptquery/query_evaluator.h"
#include "ptquery/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace ptquery {

// The remarks on one side's result, one a line, after the refrigerant's
// name ("R407C：…"); empty when the number means just what it seems to:
// - the side's text was empty, held no number, or was read only in part
//   ("0,3" reads 0);
// - the value lies outside the data, and the data's range for the input;
// - for a zeotropic blend, which curve the value is on, the other curve's
//   value and the glide between them, or that the data are not to be
//   trusted there;
// - the state lies above the refrigerant's critical temperature.
// Each remark is one or more whole sentences. The report's numbers are the
// engine's (MPa, ℃); they are written in `units` (the window's: MPa, ℃).
std::string resultNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                       const Units &units = {});

// Why a result is empty after a query for a refrigerant that is none of the
// listed ones, with the names to pick from; the typed name is repeated as
// echoed() writes it.
std::string unknownRefrigerantNote(std::string_view typed);

// How a remark is written: as a sentence of a note (the window's tooltips,
// the web page's notes: ℃, and a full stop), or inline, within a line of
// the command line's output or a chart's legend (°C, no full stop).
enum class NoteStyle { Sentence, Inline };

// A pressure in MPa, gauge or absolute, as a note writes it in `unit`: the
// number to its unit's decimals and the unit's symbol, a gauge pressure as
// the gauge shows it (gaugeReading), an absolute one in unitForKind.
std::string pressureText(double mPa, bool gauge, PressureUnit unit);

// A stated range of pressures as a person reads it: "0.122 ~ 5.610 MPa",
// and where its ends are in two units, each with its own: "14.8 inHg ~
// 132.7 psi".
std::string pressureRangeText(const StatedRange &range, std::string_view separator = " ~ ");

// How far a blend's bubble pressure lies above its dew pressure at one
// temperature, from the two as shown in `unit` (the unit they are written
// in where that is one unit, with at least `decimals` decimals, else the
// gauge's other scale), and the decimals it is shown with.
struct PressureDifference {
    double value;
    PressureUnit unit;
    std::size_t decimals;
};
PressureDifference differenceBetweenCurves(Curve here, double hereMPa, double otherMPa, bool gauge,
                                           PressureUnit unit, std::size_t decimals = 0);

// The temperature unit's symbol in a style.
std::string_view temperatureSymbol(TemperatureUnit unit, NoteStyle style);
// What a difference of temperatures is counted in, in a style: K, or the
// unit's own degree written as its temperatures are (°F inline, ℉ in a
// sentence), so that one unit has one symbol in a text.
std::string_view differenceSymbol(TemperatureUnit unit, NoteStyle style);

// Where the refrigerant's data stop being trustworthy: "表格在 56 ℃ 以上不可靠".
std::string unreliableNote(Refrigerant refrigerant, const Units &units, NoteStyle style);

// That a state lies above the refrigerant's critical temperature:
// "高于临界温度 96.1 ℃：为表中数值，并非饱和状态".
std::string criticalNote(Refrigerant refrigerant, const Units &units, NoteStyle style);

// Why a side's input lies outside the data, where there is more to say
// than the range: above the critical point there is no saturation state;
// below a triple point no liquid; an equation of state that starts there.
// Empty where the range says it all (the side has a value, or lies outside
// where the program just offers no more).
std::string outOfRangeReason(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                             const Units &units, NoteStyle style);

// How far a blend's value on a curve may move when its composition lies
// anywhere within its tolerances, in the unit of a mode's results: a
// temperature's in `units`' temperature difference (K, or °F), a pressure's
// in per cent of the absolute pressure. Empty where there is no band: a
// pure fluid, or a blend whose tolerances are not sourced. A blend read on
// one column (R410A) takes the wider of its two curves'.
struct BandRange {
    double low;
    double high;
    std::string_view unit;
};
std::optional<BandRange> compositionBand(Refrigerant refrigerant, Curve curve, QueryMode mode,
                                         const Units &units);

// The band as a sentence of a result's note: "组成在公差 (±2/±2/±2) 以内时，
// 同一压力下的此温度可相差 -0.96 ~ +0.99 K。" Empty where there is none.
std::string compositionBandNote(Refrigerant refrigerant, Curve curve, QueryMode mode,
                                const Units &units);

// That a gauge reading below 0 is a vacuum: "真空" as a mark, and what it
// means as a legend.
inline constexpr std::string_view kVacuumMark = "真空";

// Marks a front end may put beside a value itself, where its note says more:
// the state lies above the critical temperature (the table's value, not a
// saturation state), or where the data are not to be trusted.
inline constexpr std::string_view kAboveCriticalMark = "高于临界温度";
inline constexpr std::string_view kUnreliableMark = "数据不可靠";
std::string vacuumNote(NoteStyle style);
// The same for values in `unit`: on a vacuum scale, how far below the air.
std::string vacuumNote(NoteStyle style, PressureUnit unit);

} // namespace ptquery
