#pragma once

// Checking a charge from one set of readings: the two gauge readings (or
// the saturation temperatures, in the temperature directions), the
// suction-line and liquid-line temperatures, and the target the system's
// metering device is charged to. Superheat is read against the low side's
// dew point, subcooling against the high side's bubble point, each beside
// the saturation temperature it was taken from.

#include <ptquery/answers.h>

#include <optional>
#include <string>
#include <string_view>

namespace ptquery::answers {

// How far beyond a refrigerant's range a line temperature is still taken:
// a suction line runs warmer than any saturation state the data hold (the
// superheat of a cascade's low stage), a liquid line colder; further out it
// is a mistyped number. Never below absolute zero.
inline constexpr double kLineMarginKelvin = 100;
inline constexpr double kAbsoluteZeroCelsius = -273.15;

// The line temperatures taken for a refrigerant, in `unit`: its range
// widened by kLineMarginKelvin each way and rounded out to whole degrees,
// or absolute zero where that is higher.
struct TemperatureLimits {
    double low;
    double high;
};
TemperatureLimits lineTemperatureLimits(Refrigerant refrigerant, TemperatureUnit unit);

// Why a line temperature is refused, naming it as `what` with the text as
// `typed` and the limits in `unit`, its symbols those of `symbols` (the
// command line's °C and °F, or the page's ℃ and ℉); empty where it is taken.
std::string lineTemperatureMistake(Refrigerant refrigerant, double value, TemperatureUnit unit,
                                   std::string_view what, std::string_view typed,
                                   NoteStyle symbols = NoteStyle::Inline);

// How the evaporator is fed, and so which figure the charge is judged by.
enum class Metering {
    FixedOrifice,  // a piston or capillary: superheat against a target from the air
    ExpansionValve // a TXV or EEV: subcooling against the nameplate's target
};

// The refrigerants the fixed-orifice method is offered for: those of the
// split and packaged air conditioners and heat pumps it was drawn up for,
// R22's drop-in retrofits among them (a retrofitted unit keeps its piston).
// Refrigeration, chiller, automotive and cascade fluids are not among them.
inline constexpr std::string_view kFixedOrificeRefrigerants[] = {
    "R22",   "R407C", "R410A", "R417A", "R32",   "R290",
    "R421A", "R422B", "R422D", "R427A", "R434A", "R452B", "R454B",
};
bool offersFixedOrifice(Refrigerant refrigerant);

// The fixed-orifice target superheat from the indoor wet-bulb and outdoor
// dry-bulb temperatures, by the trade's method: (3 x WB - 80 - DB) / 2 in
// °F, a temperature difference. It holds for WB 50-76 °F and DB 55-115 °F
// and a target of at least 5 °F; elsewhere it does not apply, and `whyNot`
// says which condition fails. `superheat` is in the steps of `unit` (°F or
// K), unrounded.
inline constexpr double kLowestWetBulbF = 50;
inline constexpr double kHighestWetBulbF = 76;
inline constexpr double kLowestDryBulbF = 55;
inline constexpr double kHighestDryBulbF = 115;
inline constexpr double kLeastTargetSuperheatF = 5;
struct FixedOrificeTarget {
    std::optional<double> superheat;
    std::string whyNot;
};
FixedOrificeTarget fixedOrificeTarget(double indoorWetBulb, double outdoorDryBulb,
                                      TemperatureUnit unit, NoteStyle symbols = NoteStyle::Inline);

// The fixed figures, in the steps of `unit`: the target subcooling where the
// nameplate's is not given (10 °F, the nearest half kelvin 5.5 K), and how
// far a reading may lie from its target: superheat 5 °F (3 K), subcooling
// 3 °F (2 K).
double defaultTargetSubcooling(TemperatureUnit unit);
double superheatTolerance(TemperatureUnit unit);
double subcoolingTolerance(TemperatureUnit unit);
// The target subcooling a nameplate may give: above 0, at most 30 K (54 °F).
double mostTargetSubcooling(TemperatureUnit unit);

struct ChargeArguments {
    Refrigerant refrigerant{};
    // How `low` and `high` were read: gauge or absolute pressures in the
    // pressure unit, or saturation temperatures.
    QueryMode mode = QueryMode::GaugeToTemperature;
    // The suction side's reading and the liquid side's. A figure is worked
    // out where its reading and its line temperature are both given: a page
    // may check a fixed orifice's superheat alone, a valve's subcooling
    // alone.
    std::optional<double> low;
    std::optional<double> high;
    // The unit of `low` where it is not the pressure unit: the vacuum scale
    // of a compound gauge beside a high-side gauge in psi.
    std::optional<PressureUnit> lowPressureUnit;
    std::optional<double> suctionLine; // at the evaporator outlet, in the temperature unit
    std::optional<double> liquidLine;  // at the condenser outlet, likewise
    // The target: none (the figures without a verdict), or a method.
    std::optional<Metering> metering;
    double indoorWetBulb = 0;               // FixedOrifice: the air entering the evaporator
    double outdoorDryBulb = 0;              // FixedOrifice: the air entering the condenser
    std::optional<double> targetSubcooling; // ExpansionValve: the default when empty
    // The system's charge, for its CO₂ equivalent; none where not given.
    std::optional<double> kilograms;
};

// The refused arguments' mistakes, first found first; empty when all are
// taken: a line temperature beyond its limits, an air temperature below
// absolute zero, a target subcooling outside (0, mostTargetSubcooling].
// Each names the argument as `names` says (the command line's options, the
// page's boxes).
struct ChargeArgumentNames {
    std::string_view suctionLine, liquidLine, indoorWetBulb, outdoorDryBulb, targetSubcooling;
};
std::string chargeMistake(const ChargeArguments &arguments, const Units &units,
                          const ChargeArgumentNames &names, NoteStyle symbols = NoteStyle::Inline);

// Superheat or subcooling, and what it was taken from.
struct LineFigure {
    LineReading reading = LineReading::Superheat;
    // Whether its reading and line temperature were given; a figure not
    // asked has nothing else.
    bool asked = false;
    // The reading it is taken from (the low side for superheat) and the
    // curve of its saturation temperature: the dew point, the bubble point,
    // or a pure fluid's one curve.
    Side side = Side::LowSide;
    Curve curve = Curve::Single;
    // The built-in table's blends read a side's lookup on its own column;
    // the figure then reads the other column at the same pressure.
    bool otherColumn = false;
    // The pressure it is read at, as shown: the typed reading, or in the
    // temperature directions the lookup's; gauge or absolute as the mode is.
    std::optional<double> pressure;
    PressureUnit pressureUnit = PressureUnit::MPa;
    std::size_t pressureDecimals = 0; // of a pressure the lookup shows
    // The saturation temperature as shown, and the figure from it.
    std::optional<double> saturation;
    double lineTemperature = 0;
    std::optional<double> value;
    bool aboveCriticalPoint = false;
    bool unreliable = false;
    // Why there is no figure: the reading lies outside the data.
    std::string outOfRange;
    // Zero or negative superheat, negative subcooling: what it means.
    std::string finding;
};

enum class Verdict { TooLittle, TooMuch, Within };

struct ChargeTarget {
    Metering metering = Metering::ExpansionValve;
    // The target as shown and the band about it, in the temperature unit's
    // steps; none where the method is not offered or does not apply, and
    // `whyNot` says why.
    std::optional<double> value;
    double tolerance = 0;
    bool defaultValue = false; // the expansion valve's target was not given
    std::string whyNot;
    // None where the target or its figure is missing.
    std::optional<Verdict> verdict;
};

struct ChargeCheck {
    ChargeArguments arguments;
    Units units;
    // The symbols its sentences write temperatures with.
    NoteStyle symbols = NoteStyle::Inline;
    // The readings given, as the lookup answers them.
    std::optional<SideInUnits> low, high;
    LineFigure superheat, subcooling;
    std::optional<ChargeTarget> target;
};

ChargeCheck checkCharge(const ChargeArguments &arguments, const Units &units,
                        NoteStyle symbols = NoteStyle::Inline);

// The words, once for every front end: 充注量可能偏少, 充注量可能偏多, 在范围内.
std::string_view verdictWords(Verdict verdict);
// The verdict with what it rests on: "充注量可能偏少（过热度 12.00 K 高于 3.56 ~ 9.56 K）".
std::string verdictSentence(const ChargeCheck &check);
// A figure as a technician checks it by hand: "过热度：8.95 K（吸气管
// 10 °C − 露点 1.05 °C；低压侧表压 0.7 MPa）", or why there is none; empty
// for a figure not asked.
std::string figureSentence(const LineFigure &figure, const ChargeCheck &check);
// The method and its target: "固定节流（毛细管、节流孔）：目标过热度 6.56 K ± 3 K".
std::string targetSentence(const ChargeCheck &check);
// Which columns the built-in table's blend reads, where a figure reads the
// other; empty otherwise.
std::string columnNote(const ChargeCheck &check);

// The whole check as text or JSON, with the charge's CO₂ equivalent where
// its mass is given; status 1 where a figure is missing.
Answer render(const ChargeCheck &check, Rendering rendering);

// A refrigerant's GWP beside its safety class: "GWP 2088", "GWP 未查到".
std::string gwpShort(Refrigerant refrigerant);
// What the figure is and where it is from: "GWP（100 年）2088：按质量分数加权，
// R32 675 × 50 % + R125 3500 × 50 %；R32、R125 出自 IPCC AR4 …".
std::string gwpNote(Refrigerant refrigerant);
// The charges taken for a CO₂ equivalent: above 0, at most a large
// plant's.
inline constexpr double kMostChargeKilograms = 100000;
// Why a charge is refused, naming it as `what` with the text as `typed`;
// empty where it is taken.
std::string chargeMassMistake(double kilograms, std::string_view what, std::string_view typed);
// The CO₂ equivalent of a charge of `kilograms`, in tonnes, from the GWP as
// shown; empty where the GWP is not known.
std::optional<double> co2Equivalent(Refrigerant refrigerant, double kilograms);
// The same as a person checks it: "1.5 kg × 2088 = 3.13 t CO₂ 当量", to
// three significant digits; "CO₂ 当量未知（GWP 未查到）".
std::string co2EquivalentText(Refrigerant refrigerant, double kilograms);

} // namespace ptquery::answers
