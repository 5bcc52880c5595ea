#include <ptquery/answers.h>

#include <ptquery/text_rules.h>

#include <tuple>
#include <vector>

namespace ptquery::answers {
namespace {

std::string_view pressureKind(bool gauge)
{
    return gauge ? "表压" : "绝对压力";
}

// How far a blend's value may move with its composition within its
// tolerances, in the unit of the value; null where that is not known.
std::string bandJson(Refrigerant refrigerant, Curve curve, QueryMode mode, const Units &units)
{
    const std::optional<BandRange> band = compositionBand(refrigerant, curve, mode, units);
    if (!band)
        return "null";
    return "{\"low\":" + shortest(band->low) + ",\"high\":" + shortest(band->high) +
           ",\"unit\":" + jsonString(band->unit) + "}";
}

std::string jsonOrNull(const std::string &text)
{
    return text.empty() ? "null" : jsonString(text);
}

// The range a side answers as shown, its ends joined by `separator`: a range
// of pressures with its unit (or each end's), a range of temperatures
// without.
std::string rangeText(const StatedRange &stated, QueryMode mode, std::string_view separator)
{
    if (isPressureToTemperature(mode))
        return pressureRangeText(stated, separator);
    return fixed(stated.low, stated.lowDecimals) + std::string(separator) +
           fixed(stated.high, stated.highDecimals);
}

// The same as JSON: the two ends, and for pressures the unit of each.
std::string rangeJson(const StatedRange &stated, QueryMode mode)
{
    std::string ends = "[";
    ends += fixed(stated.low, stated.lowDecimals);
    ends += ',';
    ends += fixed(stated.high, stated.highDecimals);
    ends += ']';
    if (!isPressureToTemperature(mode))
        return ",\"inputRange\":" + ends;
    return ",\"inputRange\":" + ends + ",\"inputRangeUnits\":[" +
           jsonString(unitRow(stated.lowUnit).symbol) + "," +
           jsonString(unitRow(stated.highUnit).symbol) + "]";
}

} // namespace

SideInUnits lookUpInUnits(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                          std::optional<std::size_t> typedDecimals, const Units &units)
{
    const bool toTemperature = isPressureToTemperature(mode);
    const PressureUnit pressureUnit = unitForKind(units.pressure, isGauge(mode));
    const double engineInput =
        toTemperature ? toMPa(input, pressureUnit) : toCelsius(input, units.temperature);
    SideInUnits result{side,
                       input,
                       reportLookUp(refrigerant, side, mode, engineInput, units.outside),
                       {},
                       {},
                       pressureUnit,
                       pressureUnit,
                       pressureUnit};
    const auto out = [&](const std::optional<double> &value,
                         PressureUnit &unit) -> std::optional<double> {
        if (!value)
            return std::nullopt;
        if (toTemperature)
            return fromCelsius(*value, units.temperature);
        const GaugeReading written = writtenPressure(*value, isGauge(mode), units.pressure);
        unit = written.unit;
        return written.value;
    };
    result.value = out(result.report.value, result.valueUnit);
    result.otherValue = out(result.report.otherCurveValue, result.otherUnit);
    result.decimals = toTemperature ? decimalsOf(units.temperature) : decimalsOf(result.valueUnit);
    result.inputDecimals =
        toTemperature ? decimalsOf(result.inputUnit) : decimalsOf(units.temperature);
    if (result.value) {
        // Shown for the input as typed, each number in the unit it is
        // written in.
        Units shownUnits = units;
        shownUnits.pressure = toTemperature ? result.inputUnit : result.valueUnit;
        const ShownResult shown =
            shownResult(refrigerant, side, mode, shownUnits, input,
                        typedDecimals.value_or(result.inputDecimals), *result.value);
        result.shownValue = shown.value;
        result.decimals = shown.decimals;
        // The report's notes write the value in these units.
        result.report.shown = shown;
    }
    // The other curve's value with the decimals of the value, where it is
    // written in the same unit.
    result.otherDecimals = toTemperature || result.otherUnit == result.valueUnit
                               ? result.decimals
                               : decimalsOf(result.otherUnit);
    result.inputVacuum = isGauge(mode) && toTemperature && typedVacuum(input, result.inputUnit);
    result.valueVacuum =
        isGauge(mode) && !toTemperature && result.shownValue &&
        (isVacuumScale(result.valueUnit) || shownBelowZero(*result.shownValue, result.decimals));
    return result;
}

Units unitsOf(const Lookup &lookup, Side side)
{
    Units units = lookup.units;
    if (side == Side::LowSide && lookup.arguments.lowPressureUnit)
        units.pressure = *lookup.arguments.lowPressureUnit;
    return units;
}

Lookup lookUp(const LookupArguments &arguments, const Units &units)
{
    Lookup lookup{arguments, units, {}};
    for (const auto &[side, input, typed] :
         {std::tuple{Side::LowSide, arguments.low, arguments.lowDecimals},
          std::tuple{Side::HighSide, arguments.high, arguments.highDecimals}})
        if (input)
            lookup.sides.push_back(lookUpInUnits(arguments.refrigerant, side, arguments.mode,
                                                 *input, typed, unitsOf(lookup, side)));
    return lookup;
}

StatedRange statedRangeOf(const Lookup &lookup, const SideInUnits &side)
{
    return statedInputRange(lookup.arguments.refrigerant, side.side, lookup.arguments.mode,
                            unitsOf(lookup, side.side), side.inputDecimals);
}

Answer render(const Lookup &lookup, Rendering rendering)
{
    const LookupArguments &arguments = lookup.arguments;
    const Atmosphere outside = lookup.units.outside;
    const QueryMode mode = arguments.mode;
    const bool toTemperature = isPressureToTemperature(mode);
    const std::string temperatureUnit(unitRow(lookup.units.temperature).symbol);
    const auto pressureSymbol = [](PressureUnit unit) { return std::string(unitRow(unit).symbol); };

    Answer answer;
    std::string text;
    std::string jsonSides;
    for (const SideInUnits &side : lookup.sides) {
        const bool low = side.side == Side::LowSide;
        const Units units = unitsOf(lookup, side.side);
        const std::string inputUnit =
            toTemperature ? pressureSymbol(side.inputUnit) : temperatureUnit;
        const std::string outputUnit =
            toTemperature ? temperatureUnit : pressureSymbol(side.valueUnit);
        const std::string otherUnit =
            toTemperature ? temperatureUnit : pressureSymbol(side.otherUnit);
        const std::size_t decimals = side.decimals;
        const std::size_t otherDecimals = side.otherDecimals;
        if (!side.value)
            answer.status = 1;
        if (rendering == Rendering::Json) {
            if (!low && !arguments.low)
                jsonSides += ",\"low\":null";
            jsonSides += ",\"" + std::string(low ? "low" : "high") +
                         "\":{\"input\":" + shortest(side.input) +
                         ",\"inputUnit\":" + jsonString(inputUnit) +
                         ",\"value\":" + fixedOr(side.shownValue, decimals, "null") +
                         ",\"unit\":" + jsonString(outputUnit) + ",\"curve\":\"" +
                         std::string(curveKey(side.report.curve)) + "\"";
            // An out-of-range side answers nothing, on either curve.
            if (side.report.curve != Curve::Single)
                jsonSides +=
                    ",\"otherCurveValue\":" +
                    (side.value ? fixedOr(side.otherValue, otherDecimals, "null") : "null") +
                    ",\"otherCurveUnit\":" + jsonString(otherUnit) +
                    ",\"curvesCross\":" + (side.report.curvesCross ? "true" : "false");
            jsonSides += ",\"compositionBand\":" +
                         bandJson(arguments.refrigerant, side.report.curve, mode, units);
            jsonSides +=
                ",\"aboveCriticalPoint\":" +
                std::string(side.report.aboveCriticalPoint ? "true" : "false") +
                ",\"unreliable\":" + (side.report.unreliable ? "true" : "false") +
                ",\"vacuum\":" + (side.inputVacuum || side.valueVacuum ? "true" : "false") +
                (side.value ? std::string()
                            : ",\"outOfRangeReason\":" +
                                  jsonOrNull(outOfRangeReason(side.report, arguments.refrigerant,
                                                              mode, units, NoteStyle::Inline))) +
                rangeJson(statedRangeOf(lookup, side), mode) + "}";
            continue;
        }
        const std::string vacuum = "（" + std::string(kVacuumMark) + "）";
        text += std::string(low ? "低压侧" : "高压侧") + "：" + shortest(side.input) + " " +
                inputUnit + (side.inputVacuum ? vacuum : "") + " → ";
        if (!side.value) {
            text += "超出" + std::string(rangeName(arguments.refrigerant)) + "（" +
                    rangeText(statedRangeOf(lookup, side), mode, " ~ ") +
                    (toTemperature ? "" : " " + inputUnit) + "）";
            const std::string why = outOfRangeReason(side.report, arguments.refrigerant, mode,
                                                     units, NoteStyle::Inline);
            text += (why.empty() ? "" : "；" + why) + "\n";
            continue;
        }
        text += fixed(*side.shownValue, decimals) + " " + outputUnit;
        if (side.valueVacuum)
            text += vacuum;
        std::vector<std::string> notes;
        if (side.report.curve != Curve::Single) {
            const Curve other = side.report.curve == Curve::Bubble ? Curve::Dew : Curve::Bubble;
            std::string note(curveWord(side.report.curve));
            note += "；" + std::string(curveWord(other)) + " " +
                    fixedOr(side.otherValue, otherDecimals,
                            "超出" + std::string(rangeName(arguments.refrigerant)));
            if (side.otherValue)
                note += " " + otherUnit +
                        (isVacuumScale(side.otherUnit) ? " " + std::string(kVacuumMark) : "");
            if (side.report.unreliable)
                note += "；" + unreliableNote(arguments.refrigerant, units, NoteStyle::Inline);
            else if (side.report.curvesCross)
                note += "，两列在此交叉，数据不可靠";
            notes.push_back(note);
        } else if (side.report.unreliable) {
            notes.push_back(unreliableNote(arguments.refrigerant, units, NoteStyle::Inline));
        }
        if (side.report.aboveCriticalPoint)
            notes.push_back(criticalNote(arguments.refrigerant, units, NoteStyle::Inline));
        for (std::size_t i = 0; i < notes.size(); ++i)
            text += (i == 0 ? "（" : "；") + notes[i] + (i + 1 == notes.size() ? "）" : "");
        text += '\n';
    }

    if (rendering == Rendering::Json) {
        answer.text = "{\"refrigerant\":" + jsonString(nameOf(arguments.refrigerant)) +
                      ",\"mode\":\"" + std::string(modeKey(mode)) + "\"";
        if (isGauge(mode))
            answer.text += ",\"atmosphereKPa\":" + shortest(outside.kPa);
        if (!arguments.low && !arguments.high)
            answer.text += ",\"low\":null";
        answer.text += jsonSides;
        if (!arguments.high)
            answer.text += ",\"high\":null";
        answer.text += "}\n";
        return answer;
    }
    std::string heading = std::string(nameOf(arguments.refrigerant)) + "，";
    if (toTemperature)
        heading += std::string(pressureKind(isGauge(mode))) + "查饱和温度";
    else
        heading += "温度查饱和" + std::string(pressureKind(isGauge(mode)));
    if (isGauge(mode))
        heading += "（外界大气压 " + atmosphereText(outside) + " kPa）";
    answer.text = heading + "\n" + text;
    return answer;
}

LineResult readLine(const LineArguments &arguments, const Units &units)
{
    const bool superheat = arguments.reading == LineReading::Superheat;
    // Superheat is read against the dew point, subcooling against the bubble
    // point: for a blend, the side that reads that curve.
    const Curve wanted = superheat ? Curve::Dew : Curve::Bubble;
    const Side side =
        curveOf(arguments.refrigerant, Side::LowSide) == wanted ? Side::LowSide : Side::HighSide;
    LineResult result{arguments,
                      units,
                      curveOf(arguments.refrigerant, side),
                      lookUpInUnits(arguments.refrigerant, side, QueryMode::GaugeToTemperature,
                                    arguments.gauge, std::nullopt, units),
                      {},
                      {}};
    if (result.saturation.value) {
        result.shownSaturation =
            shownValue(*result.saturation.value, decimalsOf(units.temperature));
        result.difference = superheat ? arguments.lineTemperature - *result.shownSaturation
                                      : *result.shownSaturation - arguments.lineTemperature;
    }
    return result;
}

Answer render(const LineResult &result, Rendering rendering, NoteStyle symbols)
{
    const LineArguments &arguments = result.arguments;
    const Units &units = result.units;
    const bool superheat = arguments.reading == LineReading::Superheat;
    const SideInUnits &saturation = result.saturation;
    const std::size_t decimals = decimalsOf(units.temperature);
    const bool json = rendering == Rendering::Json;
    const std::string temperatureUnit(json ? unitRow(units.temperature).symbol
                                           : temperatureSymbol(units.temperature, symbols));
    const std::string pressureUnit(unitRow(units.pressure).symbol);
    const std::string differenceUnit(json ? unitRow(units.temperature).differenceSymbol
                                          : differenceSymbol(units.temperature, symbols));

    Answer answer;
    answer.status = saturation.value ? 0 : 1;
    if (json) {
        answer.text =
            "{\"refrigerant\":" + jsonString(nameOf(arguments.refrigerant)) +
            ",\"pressure\":" + shortest(arguments.gauge) +
            ",\"pressureUnit\":" + jsonString(pressureUnit) +
            ",\"vacuum\":" + (typedVacuum(arguments.gauge, units.pressure) ? "true" : "false") +
            ",\"atmosphereKPa\":" + shortest(units.outside.kPa) + ",\"curve\":\"" +
            std::string(curveKey(result.curve)) + "\"" +
            ",\"saturation\":" + fixedOr(result.shownSaturation, decimals, "null") +
            ",\"lineTemperature\":" + shortest(arguments.lineTemperature) +
            ",\"temperatureUnit\":" + jsonString(temperatureUnit) + ",\"" +
            (superheat ? "superheat" : "subcooling") +
            "\":" + fixedOr(result.difference, decimals, "null") +
            ",\"differenceUnit\":" + jsonString(differenceUnit) +
            ",\"aboveCriticalPoint\":" + (saturation.report.aboveCriticalPoint ? "true" : "false") +
            ",\"unreliable\":" + (saturation.report.unreliable ? "true" : "false") +
            ",\"compositionBand\":" +
            bandJson(arguments.refrigerant, result.curve, QueryMode::GaugeToTemperature, units) +
            "}\n";
        return answer;
    }

    const std::string what = superheat ? "过热度" : "过冷度";
    std::string text =
        std::string(nameOf(arguments.refrigerant)) + "，表压 " + shortest(arguments.gauge) + " " +
        pressureUnit +
        (typedVacuum(arguments.gauge, units.pressure) ? "（" + std::string(kVacuumMark) + "）"
                                                      : std::string()) +
        "（外界大气压 " + atmosphereText(units.outside) + " kPa）\n";
    if (!saturation.value) {
        text += "压力超出" + std::string(rangeName(arguments.refrigerant)) + "（" +
                rangeText(statedInputRange(arguments.refrigerant, saturation.side,
                                           QueryMode::GaugeToTemperature, units,
                                           saturation.inputDecimals),
                          QueryMode::GaugeToTemperature, " ~ ") +
                " 表压），无法计算" + what + "\n";
        answer.text = text;
        return answer;
    }
    const std::string word =
        result.curve == Curve::Single ? "饱和温度" : std::string(curveWord(result.curve)) + "温度";
    text += word + "：" + fixed(*result.shownSaturation, decimals) + " " + temperatureUnit;
    std::vector<std::string> notes;
    if (saturation.report.aboveCriticalPoint)
        notes.push_back(criticalNote(arguments.refrigerant, units, symbols));
    if (saturation.report.unreliable)
        notes.push_back(unreliableNote(arguments.refrigerant, units, symbols));
    // Sentences end in their own full stop; inline remarks are joined by "；".
    const std::string between = symbols == NoteStyle::Sentence ? "" : "；";
    for (std::size_t i = 0; i < notes.size(); ++i)
        text += (i == 0 ? "（" : between) + notes[i] + (i + 1 == notes.size() ? "）" : "");
    text += "\n管路温度：" + shortest(arguments.lineTemperature) + " " + temperatureUnit + "\n";
    const std::string shownDifference = fixed(*result.difference, decimals);
    text += what + "：" + shownDifference + " " + differenceUnit;
    if (shownDifference.front() == '-')
        text += superheat ? "（为负，无过热：请检查读数）" : "（为负，无过冷：请检查读数）";
    answer.text = text + "\n";
    return answer;
}

} // namespace ptquery::answers
