#pragma once

// The sub-commands of ptquery-cli, each from arguments already read to the
// text it prints and its exit status: 0 when every value asked for was
// answered, 1 when one lies outside the table (the text says which).

#include <ptquery/answer_output.h>

#include <ptquery/query_evaluator.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ptquery::answers {

struct Answer {
    std::string text;
    int status = 0;
};

// How an answer is written: for people, or as JSON for scripts.
enum class Rendering { Text, Json };

// One side of a lookup in the units asked for: the engine's report, with its
// input and values converted at the edges, and how each front end shows
// them. Plain data, so that a front end reads it as it likes: as text, as
// JSON, or field by field.
struct SideInUnits {
    Side side;
    double input; // as given, in the input unit
    SideReport report;
    std::optional<double> value;      // in the output unit
    std::optional<double> otherValue; // the other curve's, likewise
    // The units of a pressure read or written: the input's, and each
    // value's as the gauge shows it (a vacuum scale's values above the air
    // are in its other scale).
    PressureUnit inputUnit = PressureUnit::MPa;
    PressureUnit valueUnit = PressureUnit::MPa;
    PressureUnit otherUnit = PressureUnit::MPa;
    // The value as it is shown (shownResult, for the input as typed: the
    // nearest number of its decimals, or at an end of the range the next
    // inside), and the decimals it, the other curve's and the input are
    // shown with.
    std::optional<double> shownValue = std::nullopt;
    std::size_t decimals = 0;
    std::size_t otherDecimals = 0;
    std::size_t inputDecimals = 0;
    // A gauge reading below the air, typed (inputVacuum) or answered as
    // shown (valueVacuum), is a vacuum.
    bool inputVacuum = false;
    bool valueVacuum = false;
};

// One side's lookup with a number: `input` in the units asked for (a
// pressure in unitForKind of the mode), typed with `typedDecimals` decimals
// (the input unit's when not given), the report in the engine's.
SideInUnits lookUpInUnits(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                          std::optional<std::size_t> typedDecimals, const Units &units);

// Whether a gauge reading typed in `unit` lies below the air: below 0, or
// above 0 on a vacuum scale.
constexpr bool typedVacuum(double input, PressureUnit unit)
{
    return isVacuumScale(unit) ? input > 0 : input < 0;
}

// lookup REFRIGERANT MODE LOW [HIGH]: the window's query, in any unit. The
// command line always asks the low side; the page asks each side whose box
// holds a number. The decimals each value was typed with (typedDecimals),
// which its result is shown for; the input unit's when not given.
struct LookupArguments {
    Refrigerant refrigerant;
    QueryMode mode;
    std::optional<double> low;
    std::optional<double> high;
    std::optional<std::size_t> lowDecimals = std::nullopt;
    std::optional<std::size_t> highDecimals = std::nullopt;
    // The unit of the low side's pressures where it is not the pressure
    // unit: the vacuum scale of a compound gauge beside a high-side gauge in
    // psi.
    std::optional<PressureUnit> lowPressureUnit = std::nullopt;
};
struct Lookup {
    LookupArguments arguments;
    Units units;
    std::vector<SideInUnits> sides; // each side asked, the low one first
};
Lookup lookUp(const LookupArguments &arguments, const Units &units);
// The units a side of a lookup is read and written in.
Units unitsOf(const Lookup &lookup, Side side);
Answer render(const Lookup &lookup, Rendering rendering);

// The inputs a side answers as a person is told them: each end of the
// side's range rounded inward, to the input's decimals, until, typed back,
// it is answered.
StatedRange statedRangeOf(const Lookup &lookup, const SideInUnits &side);

// superheat / subcool REFRIGERANT PRESSURE LINE_TEMP: the saturation
// temperature at a gauge reading (the dew curve for superheat, the bubble
// curve for subcooling) and how far the line's temperature lies from it.
enum class LineReading { Superheat, Subcooling };
struct LineArguments {
    LineReading reading;
    Refrigerant refrigerant;
    double gauge;
    double lineTemperature;
};
struct LineResult {
    LineArguments arguments;
    Units units;
    Curve curve;
    SideInUnits saturation;
    // From the saturation temperature as shown, so that the numbers agree.
    std::optional<double> shownSaturation;
    std::optional<double> difference;
};
LineResult readLine(const LineArguments &arguments, const Units &units);
// As text, temperatures are written with the symbols of `symbols`: the
// command line's °C and °F (NoteStyle::Inline), or ℃ and ℉ as the page
// writes them.
Answer render(const LineResult &result, Rendering rendering, NoteStyle symbols = NoteStyle::Inline);

// table REFRIGERANT: a P-T chart, one row a temperature. The temperatures are
// from + i x step, held as whole numbers of 10^-decimals degrees so that
// each row's temperature is exactly the decimal written in it.
enum class ChartFormat { Text, Csv, Json, Html };
struct ChartArguments {
    Refrigerant refrigerant;
    std::int64_t from, to, step; // in units of 10^-decimals degrees
    std::size_t decimals;
    ChartFormat format;
};
Answer chart(const ChartArguments &arguments, const Units &units);

// A chart as a printable A4 sheet (ChartFormat::Html is its document):
// its title, its style sheet and its body, for a page that prints it as
// part of itself. The command line's sheet writes °C and °F and marks a
// row at its temperature; the page's writes ℃ and ℉ as the page does and
// marks a vacuum on the gauge pressure that is one.
enum class SheetStyle { CommandLine, Page };
struct ChartSheet {
    std::string title;
    std::string style;
    std::string body;
};
ChartSheet chartSheet(const ChartArguments &arguments, const Units &units, SheetStyle style);

// A printed chart's sheet of A4: three blocks of rows side by side, each of
// at most 56 rows (at 8 pt, below the title, the notes and the header).
inline constexpr std::size_t kChartBlocksPerSheet = 3;
inline constexpr std::size_t kMostChartRowsPerBlock = 56;
inline constexpr std::size_t kMostChartRowsPerSheet = kChartBlocksPerSheet * kMostChartRowsPerBlock;

// A chart's rows by default, in whole degrees of `unit`: every step from
// the first to the last multiple of the step within the refrigerant's range.
// The step is one degree, and for print (html) the least of 1, 2, 5 and 10
// degrees that puts the whole range on one A4 sheet.
struct ChartRows {
    std::int64_t from;
    std::int64_t to;
    std::int64_t step;
};
ChartRows defaultChartRows(Refrigerant refrigerant, ChartFormat format, TemperatureUnit unit);

// Keeps a chart to a size a person or a script can use.
inline constexpr std::int64_t kMostChartRows = 100000;

} // namespace ptquery::answers
