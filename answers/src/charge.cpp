#include <ptquery/charge.h>

#include <ptquery/echo.h>
#include <ptquery/gwp.h>
#include <ptquery/text_rules.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ptquery::answers {
namespace {

double inFahrenheit(double value, TemperatureUnit unit)
{
    return fromCelsius(toCelsius(value, unit), TemperatureUnit::Fahrenheit);
}

// A difference given in °F, in the steps of `unit`.
double fromFahrenheitDifference(double fahrenheit, TemperatureUnit unit)
{
    return fromKelvinDifference(toKelvinDifference(fahrenheit, TemperatureUnit::Fahrenheit), unit);
}

// A temperature or difference as a limit is written: to the unit's
// decimals, without trailing zeros ("24.44", "10", "-459.67").
std::string limit(double value, std::size_t decimals)
{
    return formatFixedTrimmed(value, decimals);
}

// A temperature's symbol and a difference's, in the symbols of a front end.
std::string symbol(TemperatureUnit unit, NoteStyle symbols)
{
    return std::string(temperatureSymbol(unit, symbols));
}

std::string stepSymbol(TemperatureUnit unit, NoteStyle symbols)
{
    return std::string(differenceSymbol(unit, symbols));
}

// A note as a clause of a longer sentence: without its full stop.
std::string clause(std::string note)
{
    constexpr std::string_view kStop = "。";
    if (note.size() >= kStop.size() &&
        note.compare(note.size() - kStop.size(), kStop.size(), kStop) == 0)
        note.erase(note.size() - kStop.size());
    return note;
}

// A °F limit of the method in the unit asked: "50 ~ 76 °F", "10 ~ 24.44 °C".
std::string fahrenheitRange(double low, double high, TemperatureUnit unit, NoteStyle symbols)
{
    const auto inUnit = [unit](double fahrenheit) {
        return unit == TemperatureUnit::Fahrenheit
                   ? fahrenheit
                   : toCelsius(fahrenheit, TemperatureUnit::Fahrenheit);
    };
    const std::size_t decimals = decimalsOf(unit);
    return limit(inUnit(low), decimals) + " ~ " + limit(inUnit(high), decimals) + " " +
           symbol(unit, symbols);
}

double absoluteZero(TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? -459.67 : kAbsoluteZeroCelsius;
}

// Shown values compared as whole numbers of their last digit, so that a
// figure on the band's edge is inside it, as a person reads it.
std::int64_t steps(double shown, std::size_t decimals)
{
    double scale = 1;
    for (std::size_t i = 0; i < decimals; ++i)
        scale *= 10;
    return static_cast<std::int64_t>(std::llround(shown * scale));
}

Side otherSide(Side side)
{
    return side == Side::LowSide ? Side::HighSide : Side::LowSide;
}

std::string_view sideName(Side side)
{
    return side == Side::LowSide ? "低压侧" : "高压侧";
}

std::string_view lineName(LineReading reading)
{
    return reading == LineReading::Superheat ? "吸气管" : "液管";
}

std::string_view figureName(LineReading reading)
{
    return reading == LineReading::Superheat ? "过热度" : "过冷度";
}

std::string saturationName(Curve curve)
{
    return curve == Curve::Single ? "饱和温度" : std::string(curveWord(curve));
}

std::string_view pressureKind(QueryMode mode)
{
    return isGauge(mode) ? "表压" : "绝对压力";
}

LineFigure figureFor(LineReading reading, const ChargeArguments &arguments, const Units &units,
                     const std::optional<SideInUnits> &reading_, const Units &sideUnits,
                     NoteStyle symbols)
{
    const Refrigerant refrigerant = arguments.refrigerant;
    const bool superheat = reading == LineReading::Superheat;
    const Side side = superheat ? Side::LowSide : Side::HighSide;
    // Superheat against the dew point, subcooling against the bubble point:
    // the column that holds the curve, which for the built-in table's blends
    // is the other side's.
    const Curve wanted = superheat ? Curve::Dew : Curve::Bubble;
    const Side column =
        refrigerantEntry(refrigerant).zeotropic() && curveOf(refrigerant, side) != wanted
            ? otherSide(side)
            : side;
    LineFigure figure;
    figure.reading = reading;
    figure.side = side;
    figure.curve = curveOf(refrigerant, column);
    figure.otherColumn = column != side;
    const std::optional<double> line = superheat ? arguments.suctionLine : arguments.liquidLine;
    figure.asked = reading_ && line;
    if (!figure.asked)
        return figure;
    const SideInUnits &lookup = *reading_;
    figure.lineTemperature = *line;
    const double typed = lookup.input;
    const std::size_t decimals = decimalsOf(units.temperature);
    const std::string range(rangeName(refrigerant));
    const QueryMode mode = arguments.mode;

    std::optional<SideReport> report;
    if (isPressureToTemperature(mode)) {
        figure.pressure = typed;
        figure.pressureUnit = lookup.inputUnit;
        const SideInUnits saturation =
            column == side
                ? lookup
                : lookUpInUnits(refrigerant, column, mode, typed, std::nullopt, sideUnits);
        report = saturation.report;
        if (saturation.value) {
            figure.saturation = shownValue(*saturation.value, decimals);
        } else {
            const StatedRange stated =
                statedInputRange(refrigerant, column, mode, sideUnits, decimals);
            figure.outOfRange = std::string(sideName(side)) + "压力超出" + range + "（" +
                                pressureRangeText(stated) + " " + std::string(pressureKind(mode)) +
                                "）";
            const std::string why =
                outOfRangeReason(saturation.report, refrigerant, mode, sideUnits, symbols);
            if (!why.empty())
                figure.outOfRange += "；" + clause(why);
        }
    } else if (!lookup.value) {
        report = lookup.report;
        const StatedRange stated = statedInputRange(refrigerant, side, mode, units, decimals);
        figure.outOfRange = std::string(sideName(side)) + "温度超出" + range + "（" +
                            fixed(stated.low, decimals) + " ~ " + fixed(stated.high, decimals) +
                            " " + symbol(units.temperature, symbols) + "）";
        const std::string why = outOfRangeReason(lookup.report, refrigerant, mode, units, symbols);
        if (!why.empty())
            figure.outOfRange += "；" + clause(why);
    } else {
        // The typed temperature is the side's saturation temperature on its
        // own column; the other column is read at its pressure as shown.
        figure.pressureUnit = lookup.valueUnit;
        figure.pressure = shownValue(*lookup.shownValue, lookup.decimals);
        figure.pressureDecimals = lookup.decimals;
        if (column == side) {
            report = lookup.report;
            figure.saturation = shownValue(typed, decimals);
        } else {
            const QueryMode pressureMode =
                isGauge(mode) ? QueryMode::GaugeToTemperature : QueryMode::AbsoluteToTemperature;
            const SideReport other =
                reportLookUp(refrigerant, column, pressureMode,
                             toMPa(*figure.pressure, figure.pressureUnit), units.outside);
            report = other;
            if (other.value)
                figure.saturation =
                    shownValue(fromCelsius(*other.value, units.temperature), decimals);
            else
                figure.outOfRange =
                    "同一压力下的" + std::string(curveWord(figure.curve)) + "超出" + range;
        }
    }
    if (report) {
        figure.aboveCriticalPoint = report->aboveCriticalPoint && figure.saturation;
        figure.unreliable = report->unreliable && figure.saturation;
    }
    if (figure.saturation) {
        figure.value = shownValue(superheat ? figure.lineTemperature - *figure.saturation
                                            : *figure.saturation - figure.lineTemperature,
                                  decimals);
        if (superheat && steps(*figure.value, decimals) <= 0)
            figure.finding = "过热度为零或为负：吸气中可能带液，液态制冷剂可能进入压缩机"
                             "（请同时核对压力与管温读数）";
        if (!superheat && steps(*figure.value, decimals) < 0)
            figure.finding = "过冷度为负：液管中已有闪发气体，制冷剂在到达膨胀阀之前已部分汽化"
                             "（请同时核对压力与管温读数）";
    }
    return figure;
}

ChargeTarget targetFor(const ChargeArguments &arguments, const Units &units,
                       const LineFigure &superheat, const LineFigure &subcooling, NoteStyle symbols)
{
    ChargeTarget target;
    target.metering = *arguments.metering;
    const TemperatureUnit unit = units.temperature;
    const std::size_t decimals = decimalsOf(unit);
    const bool orifice = target.metering == Metering::FixedOrifice;
    if (orifice) {
        target.tolerance = superheatTolerance(unit);
        if (!offersFixedOrifice(arguments.refrigerant)) {
            std::string names;
            for (std::string_view name : kFixedOrificeRefrigerants)
                names += (names.empty() ? "" : "、") + std::string(name);
            target.whyNot = "此法只用于舒适性空调与热泵的制冷剂（" + names + "），" +
                            std::string(nameOf(arguments.refrigerant)) + " 不在其中";
            return target;
        }
        const FixedOrificeTarget computed =
            fixedOrificeTarget(arguments.indoorWetBulb, arguments.outdoorDryBulb, unit, symbols);
        if (!computed.superheat) {
            target.whyNot = computed.whyNot;
            return target;
        }
        target.value = shownValue(*computed.superheat, decimals);
    } else {
        target.tolerance = subcoolingTolerance(unit);
        target.defaultValue = !arguments.targetSubcooling;
        target.value = shownValue(
            arguments.targetSubcooling.value_or(defaultTargetSubcooling(unit)), decimals);
    }
    const LineFigure &figure = orifice ? superheat : subcooling;
    if (!figure.value)
        return target;
    const std::int64_t value = steps(*figure.value, decimals);
    const std::int64_t low = steps(*target.value - target.tolerance, decimals);
    const std::int64_t high = steps(*target.value + target.tolerance, decimals);
    // Too much superheat on a fixed orifice, or too little subcooling before
    // a valve, points to too little charge; the other way to too much.
    if (value > high)
        target.verdict = orifice ? Verdict::TooLittle : Verdict::TooMuch;
    else if (value < low)
        target.verdict = orifice ? Verdict::TooMuch : Verdict::TooLittle;
    else
        target.verdict = Verdict::Within;
    return target;
}

// Each verdict as scripts read it and as people do, in the order of the enum.
struct VerdictNames {
    Verdict verdict;
    std::string_view key;
    std::string_view words;
};
constexpr VerdictNames kVerdicts[] = {
    {Verdict::TooLittle, "under", "充注量可能偏少"},
    {Verdict::TooMuch, "over", "充注量可能偏多"},
    {Verdict::Within, "within", "在范围内"},
};
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kVerdicts); ++i)
            if (static_cast<std::size_t>(kVerdicts[i].verdict) != i)
                return false;
        return true;
    }(),
    "the verdicts' names are in the order of the enum");

std::string_view verdictKey(Verdict verdict)
{
    return kVerdicts[static_cast<std::size_t>(verdict)].key;
}

std::string jsonBool(bool value)
{
    return value ? "true" : "false";
}

std::string jsonTextOrNull(const std::string &text)
{
    return text.empty() ? "null" : jsonString(text);
}

} // namespace

TemperatureLimits lineTemperatureLimits(Refrigerant refrigerant, TemperatureUnit unit)
{
    const TemperatureRange range = temperatureRange(refrigerant);
    const double low = range.lowest - kLineMarginKelvin;
    const double high = range.highest + kLineMarginKelvin;
    return {low <= kAbsoluteZeroCelsius ? absoluteZero(unit)
                                        : wholeDegree(fromCelsius(low, unit), false),
            wholeDegree(fromCelsius(high, unit), true)};
}

std::string lineTemperatureMistake(Refrigerant refrigerant, double value, TemperatureUnit unit,
                                   std::string_view what, std::string_view typed, NoteStyle symbols)
{
    const TemperatureLimits limits = lineTemperatureLimits(refrigerant, unit);
    if (value >= limits.low && value <= limits.high)
        return {};
    const std::string degrees = symbol(unit, symbols);
    const std::string quoted = std::string(what) + "“" + echoed(typed) + "”";
    const std::string taken = std::string(nameOf(refrigerant)) + " 的管路温度应在 " +
                              shortest(limits.low) + " ~ " + shortest(limits.high) + " " + degrees +
                              " 之间";
    if (value < absoluteZero(unit))
        return quoted + "低于绝对零度（" + shortest(absoluteZero(unit)) + " " + degrees + "）；" +
               taken;
    const std::size_t decimals = decimalsOf(unit);
    return quoted + "超出可取的范围：" + taken + "（" + std::string(rangeName(refrigerant)) + " " +
           limit(lowestTemperature(refrigerant, unit), decimals) + " ~ " +
           limit(highestTemperature(refrigerant, unit), decimals) + " " + degrees + " 两端各外延 " +
           limit(fromKelvinDifference(kLineMarginKelvin, unit), decimals) + " " +
           stepSymbol(unit, symbols) + "）";
}

bool offersFixedOrifice(Refrigerant refrigerant)
{
    return std::find(std::begin(kFixedOrificeRefrigerants), std::end(kFixedOrificeRefrigerants),
                     nameOf(refrigerant)) != std::end(kFixedOrificeRefrigerants);
}

static_assert(
    [] {
        for (std::string_view name : kFixedOrificeRefrigerants)
            if (!refrigerantFromText(name))
                return false;
        return true;
    }(),
    "the fixed-orifice method is offered for listed refrigerants only");

FixedOrificeTarget fixedOrificeTarget(double indoorWetBulb, double outdoorDryBulb,
                                      TemperatureUnit unit, NoteStyle symbols)
{
    // The conversion from °C leaves less than this of a degree.
    constexpr double kSlack = 1e-9;
    const double wetBulb = inFahrenheit(indoorWetBulb, unit);
    const double dryBulb = inFahrenheit(outdoorDryBulb, unit);
    const std::size_t decimals = decimalsOf(unit);
    const std::string degrees = symbol(unit, symbols);
    if (wetBulb < kLowestWetBulbF - kSlack || wetBulb > kHighestWetBulbF + kSlack)
        return {std::nullopt,
                "室内湿球温度 " + shortest(indoorWetBulb) + " " + degrees + " 不在此法适用的 " +
                    fahrenheitRange(kLowestWetBulbF, kHighestWetBulbF, unit, symbols) + " 之内"};
    if (dryBulb < kLowestDryBulbF - kSlack || dryBulb > kHighestDryBulbF + kSlack)
        return {std::nullopt,
                "室外干球温度 " + shortest(outdoorDryBulb) + " " + degrees + " 不在此法适用的 " +
                    fahrenheitRange(kLowestDryBulbF, kHighestDryBulbF, unit, symbols) + " 之内"};
    const double target = (3 * wetBulb - 80 - dryBulb) / 2;
    if (target < kLeastTargetSuperheatF - kSlack)
        return {std::nullopt,
                "按此工况算得的目标过热度 " +
                    fixed(fromFahrenheitDifference(target, unit), decimals) + " " +
                    stepSymbol(unit, symbols) + " 小于 " +
                    limit(fromFahrenheitDifference(kLeastTargetSuperheatF, unit), decimals) + " " +
                    stepSymbol(unit, symbols)};
    return {fromFahrenheitDifference(target, unit), {}};
}

double defaultTargetSubcooling(TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? 10 : 5.5;
}

double superheatTolerance(TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? 5 : 3;
}

double subcoolingTolerance(TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? 3 : 2;
}

double mostTargetSubcooling(TemperatureUnit unit)
{
    return fromKelvinDifference(30, unit);
}

std::string chargeMistake(const ChargeArguments &arguments, const Units &units,
                          const ChargeArgumentNames &names, NoteStyle symbols)
{
    const TemperatureUnit unit = units.temperature;
    for (const auto &[value, what] : {std::pair{arguments.suctionLine, names.suctionLine},
                                      std::pair{arguments.liquidLine, names.liquidLine}})
        if (value)
            if (std::string mistake = lineTemperatureMistake(arguments.refrigerant, *value, unit,
                                                             what, shortest(*value), symbols);
                !mistake.empty())
                return mistake;
    if (arguments.metering == Metering::FixedOrifice)
        for (const auto &[value, what] :
             {std::pair{arguments.indoorWetBulb, names.indoorWetBulb},
              std::pair{arguments.outdoorDryBulb, names.outdoorDryBulb}})
            if (value < absoluteZero(unit))
                return std::string(what) + "“" + shortest(value) + "”低于绝对零度（" +
                       shortest(absoluteZero(unit)) + " " + symbol(unit, symbols) + "）";
    if (arguments.metering == Metering::ExpansionValve && arguments.targetSubcooling &&
        !(*arguments.targetSubcooling > 0 &&
          *arguments.targetSubcooling <= mostTargetSubcooling(unit)))
        return std::string(names.targetSubcooling) + "“" + shortest(*arguments.targetSubcooling) +
               "”应大于 0 且不大于 " + shortest(mostTargetSubcooling(unit)) + " " +
               stepSymbol(unit, symbols);
    return {};
}

ChargeCheck checkCharge(const ChargeArguments &arguments, const Units &units, NoteStyle symbols)
{
    Units lowUnits = units;
    lowUnits.pressure = arguments.lowPressureUnit.value_or(units.pressure);
    ChargeCheck check{arguments, units, symbols, std::nullopt, std::nullopt, {}, {}, std::nullopt};
    if (arguments.low)
        check.low = lookUpInUnits(arguments.refrigerant, Side::LowSide, arguments.mode,
                                  *arguments.low, std::nullopt, lowUnits);
    if (arguments.high)
        check.high = lookUpInUnits(arguments.refrigerant, Side::HighSide, arguments.mode,
                                   *arguments.high, std::nullopt, units);
    check.superheat =
        figureFor(LineReading::Superheat, arguments, units, check.low, lowUnits, symbols);
    check.subcooling =
        figureFor(LineReading::Subcooling, arguments, units, check.high, units, symbols);
    if (arguments.metering)
        check.target = targetFor(arguments, units, check.superheat, check.subcooling, symbols);
    return check;
}

std::string_view verdictWords(Verdict verdict)
{
    return kVerdicts[static_cast<std::size_t>(verdict)].words;
}

std::string figureSentence(const LineFigure &figure, const ChargeCheck &check)
{
    if (!figure.asked)
        return {};
    const Units &units = check.units;
    const NoteStyle symbols = check.symbols;
    const std::size_t decimals = decimalsOf(units.temperature);
    const std::string degrees = " " + symbol(units.temperature, symbols);
    std::string text = std::string(figureName(figure.reading)) + "：";
    if (!figure.value)
        return text + "无法计算（" + figure.outOfRange + "）";
    const std::string line =
        std::string(lineName(figure.reading)) + " " + shortest(figure.lineTemperature) + degrees;
    const std::string saturation =
        saturationName(figure.curve) + " " + fixed(*figure.saturation, decimals) + degrees;
    text += fixed(*figure.value, decimals) + " " + stepSymbol(units.temperature, symbols) + "（" +
            (figure.reading == LineReading::Superheat ? line + " − " + saturation
                                                      : saturation + " − " + line);
    // The pressure it was read at: as typed, or as the lookup shows it.
    const QueryMode mode = check.arguments.mode;
    const std::string pressure = isPressureToTemperature(mode)
                                     ? shortest(*figure.pressure)
                                     : fixed(*figure.pressure, figure.pressureDecimals);
    text += "；" + std::string(sideName(figure.side)) + std::string(pressureKind(mode)) + " " +
            pressure + " " + std::string(unitRow(figure.pressureUnit).symbol);
    if (isGauge(mode) && typedVacuum(*figure.pressure, figure.pressureUnit))
        text += "（" + std::string(kVacuumMark) + "）";
    std::vector<std::string> notes;
    if (figure.aboveCriticalPoint)
        notes.push_back(criticalNote(check.arguments.refrigerant, units, symbols));
    if (figure.unreliable)
        notes.push_back(unreliableNote(check.arguments.refrigerant, units, symbols));
    for (const std::string &note : notes)
        text += "；" + clause(note);
    return text + "）";
}

std::string targetSentence(const ChargeCheck &check)
{
    if (!check.target)
        return {};
    const ChargeTarget &target = *check.target;
    const TemperatureUnit unit = check.units.temperature;
    const NoteStyle symbols = check.symbols;
    const std::size_t decimals = decimalsOf(unit);
    const std::string difference = " " + stepSymbol(unit, symbols);
    const std::string fahrenheit = symbol(TemperatureUnit::Fahrenheit, symbols);
    const bool orifice = target.metering == Metering::FixedOrifice;
    std::string text = orifice ? "固定节流（毛细管、节流孔）：" : "膨胀阀（热力或电子）：";
    if (!target.value)
        return text + "该方法不适用：" + target.whyNot;
    text += std::string(orifice ? "目标过热度 " : "目标过冷度 ") + fixed(*target.value, decimals) +
            difference + " ± " + shortest(target.tolerance) + difference;
    if (orifice)
        text += "（室内湿球 " + shortest(check.arguments.indoorWetBulb) + " " +
                symbol(unit, symbols) + "、室外干球 " + shortest(check.arguments.outdoorDryBulb) +
                " " + symbol(unit, symbols) + "，按 (3 × 湿球 − 80 − 干球) / 2 " + fahrenheit +
                " 计）";
    else if (!target.defaultValue)
        text += "（按铭牌值）";
    else if (unit == TemperatureUnit::Fahrenheit)
        text += "（未给出铭牌值，取常用值 10 " + fahrenheit + "）";
    else
        text += "（未给出铭牌值，取常用值 10 " + fahrenheit + " 的近似值）";
    return text;
}

std::string verdictSentence(const ChargeCheck &check)
{
    if (!check.target || !check.target->value)
        return {};
    const ChargeTarget &target = *check.target;
    const bool orifice = target.metering == Metering::FixedOrifice;
    const LineFigure &figure = orifice ? check.superheat : check.subcooling;
    if (!target.verdict)
        return "无法判断：" + std::string(figureName(figure.reading)) +
               (figure.asked ? "无法计算" : "未计算");
    const TemperatureUnit unit = check.units.temperature;
    const std::size_t decimals = decimalsOf(unit);
    const std::string difference = " " + stepSymbol(unit, check.symbols);
    const std::string band = fixed(*target.value - target.tolerance, decimals) + " ~ " +
                             fixed(*target.value + target.tolerance, decimals) + difference;
    const std::string shown =
        std::string(figureName(figure.reading)) + " " + fixed(*figure.value, decimals) + difference;
    std::string where;
    switch (*target.verdict) {
    case Verdict::Within:
        where = "在 " + band + " 之内";
        break;
    case Verdict::TooLittle:
        where = (orifice ? "高于 " : "低于 ") + band;
        break;
    case Verdict::TooMuch:
        where = (orifice ? "低于 " : "高于 ") + band;
        break;
    }
    return std::string(verdictWords(*target.verdict)) + "（" + shown + " " + where + "）";
}

std::string columnNote(const ChargeCheck &check)
{
    std::vector<std::string> parts;
    for (const LineFigure *figure : {&check.superheat, &check.subcooling})
        if (figure->otherColumn)
            parts.push_back(
                std::string(sideName(figure->side)) + "的查询读" +
                std::string(curveWord(curveOf(check.arguments.refrigerant, figure->side))) +
                "列，" + std::string(figureName(figure->reading)) + "按同一压力下的" +
                std::string(curveWord(figure->curve)) + "（" +
                std::string(curveWord(figure->curve)) + "列）");
    if (parts.empty())
        return {};
    std::string text = std::string(nameOf(check.arguments.refrigerant)) + " 按内置表：";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? "；" : "") + parts[i];
    return text;
}

Answer render(const ChargeCheck &check, Rendering rendering)
{
    const ChargeArguments &arguments = check.arguments;
    const Units &units = check.units;
    const TemperatureUnit unit = units.temperature;
    const std::size_t decimals = decimalsOf(unit);
    Answer answer;
    const bool judged = !check.target || !check.target->value || check.target->verdict;
    const auto figured = [](const LineFigure &figure) { return !figure.asked || figure.value; };
    answer.status = figured(check.superheat) && figured(check.subcooling) && judged ? 0 : 1;
    if (rendering == Rendering::Json) {
        const auto figure = [&](const LineFigure &f) {
            const bool pressureShown = f.pressure.has_value();
            return std::string("{\"value\":") + fixedOr(f.value, decimals, "null") +
                   ",\"unit\":" + jsonString(stepSymbol(unit, NoteStyle::Inline)) +
                   ",\"curve\":\"" + std::string(curveKey(f.curve)) +
                   "\",\"saturation\":" + fixedOr(f.saturation, decimals, "null") +
                   ",\"lineTemperature\":" + shortest(f.lineTemperature) +
                   ",\"temperatureUnit\":" + jsonString(symbol(unit, NoteStyle::Inline)) +
                   ",\"pressure\":" +
                   (!pressureShown ? "null"
                    : isPressureToTemperature(arguments.mode)
                        ? shortest(*f.pressure)
                        : fixed(*f.pressure, f.pressureDecimals)) +
                   ",\"pressureUnit\":" +
                   (pressureShown ? jsonString(unitRow(f.pressureUnit).symbol) : "null") +
                   ",\"otherColumn\":" + jsonBool(f.otherColumn) +
                   ",\"aboveCriticalPoint\":" + jsonBool(f.aboveCriticalPoint) +
                   ",\"unreliable\":" + jsonBool(f.unreliable) +
                   ",\"text\":" + jsonString(figureSentence(f, check)) +
                   ",\"finding\":" + jsonTextOrNull(f.finding) +
                   ",\"outOfRange\":" + jsonTextOrNull(f.outOfRange) + "}";
        };
        std::string text = "{\"refrigerant\":" + jsonString(nameOf(arguments.refrigerant)) +
                           ",\"mode\":\"" + std::string(modeKey(arguments.mode)) + "\"";
        if (isGauge(arguments.mode))
            text += ",\"atmosphereKPa\":" + shortest(units.outside.kPa);
        text += ",\"superheat\":" + figure(check.superheat) +
                ",\"subcooling\":" + figure(check.subcooling) + ",\"target\":";
        if (!check.target) {
            text += "null";
        } else {
            const ChargeTarget &target = *check.target;
            const bool has = target.value.has_value();
            text +=
                std::string("{\"method\":\"") +
                (target.metering == Metering::FixedOrifice ? "fixed-orifice" : "expansion-valve") +
                "\",\"figure\":\"" +
                (target.metering == Metering::FixedOrifice ? "superheat" : "subcooling") +
                "\",\"value\":" + fixedOr(target.value, decimals, "null") +
                ",\"tolerance\":" + shortest(target.tolerance) + ",\"band\":" +
                (has ? "[" + fixed(*target.value - target.tolerance, decimals) + "," +
                           fixed(*target.value + target.tolerance, decimals) + "]"
                     : "null") +
                ",\"default\":" + jsonBool(target.defaultValue) + ",\"applies\":" + jsonBool(has) +
                ",\"whyNot\":" + jsonTextOrNull(target.whyNot) + ",\"verdict\":" +
                (target.verdict ? "\"" + std::string(verdictKey(*target.verdict)) + "\"" : "null") +
                ",\"verdictText\":" +
                (target.verdict ? jsonString(verdictWords(*target.verdict)) : "null") +
                ",\"text\":" + jsonString(targetSentence(check)) +
                ",\"verdictSentence\":" + jsonTextOrNull(verdictSentence(check)) + "}";
        }
        text += ",\"columnNote\":" + jsonTextOrNull(columnNote(check)) + ",\"co2\":";
        const std::optional<double> gwp = refrigerantGwp(arguments.refrigerant);
        if (!arguments.kilograms)
            text += "null";
        else
            text += "{\"kilograms\":" + shortest(*arguments.kilograms) +
                    ",\"gwp\":" + (gwp ? shortest(*gwp) : "null") + ",\"tonnes\":" +
                    (gwp ? shortest(*co2Equivalent(arguments.refrigerant, *arguments.kilograms))
                         : std::string("null")) +
                    ",\"text\":" +
                    jsonString(co2EquivalentText(arguments.refrigerant, *arguments.kilograms)) +
                    ",\"gwpNote\":" + jsonString(gwpNote(arguments.refrigerant)) + "}";
        answer.text = text + "}\n";
        return answer;
    }

    std::string text = std::string(nameOf(arguments.refrigerant)) + " 充注检查（";
    text += isPressureToTemperature(arguments.mode) ? std::string(pressureKind(arguments.mode))
                                                    : "饱和温度";
    if (isGauge(arguments.mode))
        text += "，外界大气压 " + atmosphereText(units.outside) + " kPa";
    text += "）\n";
    for (const LineFigure *figure : {&check.superheat, &check.subcooling}) {
        if (!figure->asked)
            continue;
        text += figureSentence(*figure, check) + "\n";
        if (!figure->finding.empty())
            text += "  " + figure->finding + "\n";
    }
    if (const std::string note = columnNote(check); !note.empty())
        text += note + "\n";
    if (check.target) {
        text += targetSentence(check) + "\n";
        if (const std::string verdict = verdictSentence(check); !verdict.empty())
            text += "判断：" + verdict + "\n";
    }
    if (arguments.kilograms)
        text += "充注量：" + co2EquivalentText(arguments.refrigerant, *arguments.kilograms) + "\n" +
                gwpNote(arguments.refrigerant) + "\n";
    answer.text = text;
    return answer;
}

namespace {

std::string gwpText(double gwp)
{
    return shortest(gwp);
}

// A mass fraction as a percentage: 0.689 as "68.9".
std::string percent(double fraction)
{
    return formatFixedTrimmed(fraction * 100, 3);
}

// To three significant digits, and no exponent: "3.13", "31.3", "0.000450".
std::string threeDigits(double value)
{
    std::size_t decimals = 2;
    for (double magnitude = std::fabs(value); magnitude >= 10 && decimals > 0; magnitude /= 10)
        --decimals;
    for (double bound = 1; value != 0 && std::fabs(value) < bound && decimals < 12; bound /= 10)
        ++decimals;
    return fixed(value, decimals);
}

} // namespace

std::string gwpShort(Refrigerant refrigerant)
{
    const std::optional<double> gwp = refrigerantGwp(refrigerant);
    return "GWP " + (gwp ? gwpText(*gwp) : std::string("未查到"));
}

std::string gwpNote(Refrigerant refrigerant)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    const std::optional<double> gwp = refrigerantGwp(refrigerant);
    std::string text = "GWP（100 年）";
    if (entry.composition.empty()) {
        const SubstanceGwp *substance = substanceGwp(entry.name);
        if (!gwp)
            return text + "未查到：" + std::string(entry.name) + " 的值" +
                   (substance ? std::string(substance->source) : std::string("不在本程序的数据中"));
        return text + gwpText(*gwp) + "，出自 " + std::string(substance->source);
    }
    // The components and, by source, where their values are from.
    std::string terms;
    std::vector<std::pair<std::string_view, std::string>> sources;
    std::string missing;
    for (std::size_t i = 0; i < entry.composition.size(); ++i) {
        const BlendComponent &component = entry.composition.components[i];
        const SubstanceGwp *substance = substanceGwp(component.name);
        if (substance == nullptr || !substance->gwp100) {
            missing += (missing.empty() ? "" : "、") + std::string(component.name);
            continue;
        }
        terms += (terms.empty() ? "" : " + ") + std::string(component.name) + " " +
                 gwpText(*substance->gwp100) + " × " + percent(component.massFraction) + " %";
        const auto found = std::find_if(sources.begin(), sources.end(), [&](const auto &source) {
            return source.first == substance->source;
        });
        if (found == sources.end())
            sources.emplace_back(substance->source, std::string(component.name));
        else
            found->second += "、" + std::string(component.name);
    }
    if (!gwp)
        return text + "未查到：组分 " + missing + " 的值未查到";
    text += gwpText(*gwp) + "：按质量分数加权，" + terms + "；";
    for (std::size_t i = 0; i < sources.size(); ++i)
        text += (i ? "；" : "") + sources[i].second + " 出自 " + std::string(sources[i].first);
    return text;
}

std::string chargeMassMistake(double kilograms, std::string_view what, std::string_view typed)
{
    if (kilograms > 0 && kilograms <= kMostChargeKilograms)
        return {};
    return std::string(what) + "“" + echoed(typed) + "”应大于 0 且不大于 " +
           formatFixedTrimmed(kMostChargeKilograms, 0) + " kg";
}

std::optional<double> co2Equivalent(Refrigerant refrigerant, double kilograms)
{
    const std::optional<double> gwp = refrigerantGwp(refrigerant);
    return gwp ? std::optional(co2EquivalentTonnes(kilograms, *gwp)) : std::nullopt;
}

std::string co2EquivalentText(Refrigerant refrigerant, double kilograms)
{
    const std::optional<double> gwp = refrigerantGwp(refrigerant);
    if (!gwp)
        return "CO₂ 当量未知（GWP 未查到）";
    return shortest(kilograms) + " kg × " + gwpText(*gwp) + " = " +
           threeDigits(co2EquivalentTonnes(kilograms, *gwp)) + " t CO₂ 当量";
}

} // namespace ptquery::answers
