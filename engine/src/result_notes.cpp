/*
 * Turns a finished query report into the Chinese text shown with it: how the typed text was read,
 * which range applies, how the value compares with the other curve, and what warnings the data
 * need. resultNote is the entry that ties this together: it picks the lines that fit one side's
 * report, orders them and puts the refrigerant's name in front. Values arrive in °C and MPa and
 * are converted only as they are written, so comparisons with limits happen in the data's own
 * units. A pressure may come out in a different unit from the one asked for, so code here takes
 * symbol and decimals from the converted reading. The functions keep no state between calls and
 * depend only on their arguments and the constant tables.
 */
#include "ptquery/result_notes.h"

#include "ptquery/echo.h"
#include "ptquery/saturation_curve.h"
#include "ptquery/text_rules.h"

#include <cmath>
#include <vector>

namespace ptquery {
namespace {

// Six significant digits at most, with no trailing zeros ("-40", "95",
// "-103.3", "172.589"), as limits have always been written.
std::string general(double value)
{
    // Each digit before the point uses up one decimal: 172.589 passes the loop three times and
    // keeps three decimals, -40 passes twice and keeps four, which trimming then removes. Values
    // below 1 in size keep all six. The test on decimals stops the unsigned count from wrapping
    // once a value reaches a million.
    std::size_t decimals = 6;
    for (double magnitude = std::fabs(value); magnitude >= 1 && decimals > 0; magnitude /= 10)
        --decimals;
    return formatFixedTrimmed(value, decimals);
}

std::string temperatureText(double celsius, const Units &units)
{
    return general(fromCelsius(celsius, units.temperature));
}

// Blanks at either end, as people see them: ASCII white space, the
// no-break space and the ideographic space.
std::string_view trimmed(std::string_view text)
{
    // The last two entries are longer than one byte, so each blank is compared and removed as a
    // whole sequence; cutting byte by byte would split a character.
    constexpr std::string_view kLeading[] = {" ", "\t", "\n", "\r", "\v", "\f", "\u00a0", "\u3000"};
    // Passes repeat until one removes nothing, since cutting one kind of blank can expose another
    // kind listed earlier, as with an ideographic space followed by a tab. Text made only of
    // blanks ends as an empty view. The result points into the caller's text and must not outlive
    // it.
    for (bool cut = true; cut;) {
        cut = false;
        for (std::string_view blank : kLeading) {
            if (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                cut = true;
            }
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                cut = true;
            }
        }
    }
    return text;
}

// What the side's text gave, where it was not simply a number.
std::string readingNote(const SideReport &side)
{
    // The order matters: empty text and text without a number are settled first, so the code below
    // can assume that only a part was left unread.
    if (side.emptyText)
        return "未输入，按 0 计算。";
    if (side.noNumber)
        return "“" + side.unreadText + "”不是数字，按 0 计算。";
    // An empty readText is written as 0 so that the sentence still names a number.
    const std::string read = side.readText.empty() ? "0" : side.readText;
    const std::string_view unread = trimmed(side.unreadText);
    std::string note = "按 " + read + " 计算，“" + std::string(unread) + "” 未读取";
    // A comma right after the number read suggests a decimal comma. With "12" read and ",5"
    // unread, the note says that 12 was used, quotes ",5" and adds the hint to type a point.
    // Trimming comes first so that a blank before the comma does not hide it.
    if (unread.starts_with(",") || unread.starts_with("，"))
        note += "；小数点请用“.”";
    return note + "。";
}

// The range's ends as a person can type them back: temperatures to 0.001,
// without trailing zeros ("-40 ~ 95", "-60 ~ 78.105"), pressures with their
// unit's decimals.
std::string rangeNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                      const Units &units)
{
    const std::string range(rangeName(refrigerant));
    if (!isPressureToTemperature(mode)) {
        constexpr std::size_t kTemperatureDecimals = 3;
        // The same number of decimals goes to statedInputRange and to the formatting below, so the
        // text does not round the stated ends a second time to something coarser.
        const StatedRange stated =
            statedInputRange(refrigerant, side.side, mode, units, kTemperatureDecimals);
        return range + "：" + formatFixedTrimmed(stated.low, kTemperatureDecimals) + " ~ " +
               formatFixedTrimmed(stated.high, kTemperatureDecimals) + " " +
               std::string(temperatureSymbol(units.temperature, NoteStyle::Sentence)) + "。";
    }
    const bool gauge = mode == QueryMode::GaugeToTemperature;
    // The decimals come from the unit that applies to this kind of pressure, which need not be
    // units.pressure itself. pressureRangeText then formats each end with the decimals and unit
    // recorded in the range.
    const StatedRange stated = statedInputRange(refrigerant, side.side, mode, units,
                                                decimalsOf(unitForKind(units.pressure, gauge)));
    return range + "：" + pressureRangeText(stated) + "（" + (gauge ? "表压" : "绝对压力") + "）。";
}

// Needs side.value to be set, because the gap at the end reads it without a test, and a curve
// other than Single, because anything but Bubble is worded as dew. resultNote checks both before
// calling.
std::string curveNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                      const Units &units)
{
    const bool bubble = side.curve == Curve::Bubble;
    const std::string here = bubble ? "泡点" : "露点";
    const std::string other = bubble ? "露点" : "泡点";
    const bool toTemperature = isPressureToTemperature(mode);
    const std::string quantity = toTemperature ? "温度" : "压力";
    const std::string given = toTemperature ? "同一压力下" : "同一温度下";
    const bool gauge = isGauge(mode);
    // The other curve's value with the decimals of the value shown, where
    // the two are written in one unit.
    const std::size_t decimals =
        toTemperature && side.shown ? side.shown->decimals : decimalsOf(units.temperature);
    const auto converted = [&](double value) { return fromCelsius(value, units.temperature); };
    std::string otherValue;
    if (side.otherCurveValue && side.value) {
        if (toTemperature) {
            otherValue = formatFixed(converted(*side.otherCurveValue), decimals) + " " +
                         std::string(temperatureSymbol(units.temperature, NoteStyle::Sentence));
        } else {
            // Inside this block the name here means the reading, not the curve's name declared
            // above.
            const GaugeReading here = writtenPressure(*side.value, gauge, units.pressure);
            const GaugeReading there =
                writtenPressure(*side.otherCurveValue, gauge, units.pressure);
            // The two pressures can land in different units, for instance when one lies below
            // atmospheric pressure and the other above it. The decimals of the shown value fit
            // only its own unit, so otherwise the other unit's usual decimals apply.
            const std::size_t places = side.shown && there.unit == here.unit
                                           ? side.shown->decimals
                                           : decimalsOf(there.unit);
            otherValue =
                formatFixed(there.value, places) + " " + std::string(unitRow(there.unit).symbol);
        }
    }

    std::string note = "此值为" + here + quantity + "；";
    // Without a value on the other curve there is nothing to subtract, so the note ends here,
    // still carrying the reliability warning where it applies.
    if (!side.otherCurveValue)
        return note + given + "的" + other + quantity + "超出" +
               std::string(rangeName(refrigerant)) + "。" +
               (side.unreliable ? unreliableNote(refrigerant, units, NoteStyle::Sentence) : "");
    note += given + other + quantity + "为 " + otherValue;
    // Where the data are not to be trusted, no glide is worth giving.
    if (side.unreliable)
        return note + "。" + unreliableNote(refrigerant, units, NoteStyle::Sentence);
    if (side.curvesCross)
        return note + "。此处表中泡点与露点两列交叉，数据不可靠。";
    // In the units shown; the report's own is in MPa and °C.
    if (toTemperature) {
        // The gap is taken from the values at their displayed precision, so a reader who subtracts
        // the two numbers on screen gets the same result.
        const double shown =
            side.shown ? side.shown->value : shownValue(converted(*side.value), decimals);
        const double gap = gapBetweenCurves(
            side.curve, shown, shownValue(converted(*side.otherCurveValue), decimals), mode);
        return note + "，温度滑移 " + formatFixed(gap, decimals) + " " +
               std::string(differenceSymbol(units.temperature, NoteStyle::Sentence)) + "。";
    }
    // Passing 0 when nothing is shown is harmless, because differenceBetweenCurves raises the
    // count to at least the unit's own decimals.
    const PressureDifference gap =
        differenceBetweenCurves(side.curve, *side.value, *side.otherCurveValue, gauge,
                                units.pressure, side.shown ? side.shown->decimals : 0);
    return note + "，两者相差 " + formatFixed(gap.value, gap.decimals) + " " +
           std::string(unitRow(gap.unit).symbol) + "。";
}

} // namespace

std::string pressureText(double mPa, bool gauge, PressureUnit unit)
{
    // Symbol and decimals follow shown.unit rather than the unit passed in, since writtenPressure
    // may choose another one for this value.
    const GaugeReading shown = writtenPressure(mPa, gauge, unit);
    return formatFixed(shown.value, decimalsOf(shown.unit)) + " " +
           std::string(unitRow(shown.unit).symbol);
}

std::string pressureRangeText(const StatedRange &range, std::string_view separator)
{
    const std::string low = formatFixed(range.low, range.lowDecimals);
    const std::string high = formatFixed(range.high, range.highDecimals) + " " +
                             std::string(unitRow(range.highUnit).symbol);
    // A unit common to both ends is written once, after the high end. When they differ, each end
    // carries its own symbol, or the low number would be read in the high end's unit.
    if (range.lowUnit == range.highUnit)
        return low + std::string(separator) + high;
    return low + " " + std::string(unitRow(range.lowUnit).symbol) + std::string(separator) + high;
}

// The result is bubble minus dew whichever curve here names, so swapping the curve together with
// its two values leaves the sign unchanged.
PressureDifference differenceBetweenCurves(Curve here, double hereMPa, double otherMPa, bool gauge,
                                           PressureUnit unit, std::size_t decimals)
{
    const bool bubbleHere = here == Curve::Bubble;
    const double bubbleMPa = bubbleHere ? hereMPa : otherMPa;
    const double dewMPa = bubbleHere ? otherMPa : hereMPa;
    const GaugeReading bubble = writtenPressure(bubbleMPa, gauge, unit);
    const GaugeReading dew = writtenPressure(dewMPa, gauge, unit);
    // From the two values as shown, so that it agrees with them, where both
    // are in one unit; a vacuum scale counts the other way.
    if (bubble.unit == dew.unit) {
        // Rounding comes before subtracting: at two places 1.004 and 0.996 both show as 1.00, so
        // the difference is 0.00, where the raw values would have given 0.01.
        const std::size_t places = std::max(decimals, decimalsOf(bubble.unit));
        const double difference = shownValue(bubble.value, places) - shownValue(dew.value, places);
        // On a vacuum scale a larger reading means a lower pressure. Bubble at 5 and dew at 8 give
        // -3, which is negated to 3 because the bubble pressure is the higher one.
        return {isVacuumScale(bubble.unit) ? -difference : difference, bubble.unit, places};
    }
    // Readings in two units cannot be subtracted directly. Each is rounded at its own unit's
    // decimals, taken to MPa and subtracted, and the result is given in the unit's otherwise
    // partner; the decimals argument plays no part here. Since fromMPa is applied to a difference,
    // that partner has to be a plain scale with no offset.
    const PressureUnit other = unitRow(unit).otherwise;
    const auto inMPa = [](const GaugeReading &reading) {
        return toMPa(shownValue(reading.value, decimalsOf(reading.unit)), reading.unit);
    };
    return {fromMPa(inMPa(bubble) - inMPa(dew), other), other, decimalsOf(other)};
}

std::string_view temperatureSymbol(TemperatureUnit unit, NoteStyle style)
{
    return style == NoteStyle::Sentence ? unitRow(unit).letterlikeSymbol : unitRow(unit).symbol;
}

std::string_view differenceSymbol(TemperatureUnit unit, NoteStyle style)
{
    const TemperatureUnitRow &row = unitRow(unit);
    // Style matters only when a difference is written with the same symbol as a temperature. A
    // unit with a separate difference symbol returns it unchanged in both styles.
    return row.differenceSymbol == row.symbol ? temperatureSymbol(unit, style)
                                              : row.differenceSymbol;
}

std::string unreliableNote(Refrigerant refrigerant, const Units &units, NoteStyle style)
{
    // The limit is stored in °C and written in the reader's unit, so a limit of 60 °C would read
    // 140 in Fahrenheit.
    return "表格在 " + temperatureText(refrigerantEntry(refrigerant).reliableToCelsius, units) +
           " " + std::string(temperatureSymbol(units.temperature, style)) + " 以上不可靠" +
           (style == NoteStyle::Sentence ? "。" : "");
}

std::string criticalNote(Refrigerant refrigerant, const Units &units, NoteStyle style)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    // One decimal, as in outOfRangeReason, so both messages quote the same critical temperature.
    return "高于临界温度 " + formatFixed(fromCelsius(entry.criticalCelsius, units.temperature), 1) +
           " " + std::string(temperatureSymbol(units.temperature, style)) +
           "：为表中数值，并非饱和状态" + (style == NoteStyle::Sentence ? "。" : "");
}

// Explains why an input has no value, or returns empty text when being outside the range is all
// that can be said. The input is in °C, or in MPa that count as gauge pressure in gauge mode.
std::string outOfRangeReason(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                             const Units &units, NoteStyle style)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    const std::string end = style == NoteStyle::Sentence ? "。" : "";
    const std::string degrees(temperatureSymbol(units.temperature, style));
    const bool toTemperature = isPressureToTemperature(mode);
    const bool gauge = mode == QueryMode::GaugeToTemperature;
    // Being above the range is not enough to be called supercritical: an input between the range's
    // end and the critical point gets the empty result below.
    if (side.input > side.inputHigh) {
        if (!toTemperature && side.input > entry.criticalCelsius)
            return "超临界：高于临界温度 " +
                   formatFixed(fromCelsius(entry.criticalCelsius, units.temperature), 1) + " " +
                   degrees + "，没有饱和状态" + end;
        // A correlation's reducing pressure is the critical pressure.
        if (toTemperature && !entry.fromTable()) {
            const double critical = entry.data(side.curve).correlation.reducingKPa;
            // The correlation works in absolute kPa, so a gauge input first has the outside
            // pressure taken into account, while an absolute one is only scaled: 5 MPa becomes
            // 5000 kPa.
            const double absolute = gauge ? absoluteKPaFromGaugeMPa(side.input, units.outside)
                                          : side.input * kKPaPerMPa;
            if (absolute > critical) {
                // The critical pressure is turned back into the kind of pressure the user typed,
                // so that the two can be compared directly.
                const double shown = gauge ? gaugeMPaFromAbsoluteKPa(critical, units.outside)
                                           : critical / kKPaPerMPa;
                return "超临界：高于临界压力 " + pressureText(shown, gauge, units.pressure) + "（" +
                       (gauge ? "表压" : "绝对压力") + "），没有饱和状态" + end;
            }
        }
        return {};
    }
    // Written as a negated less-than so that an input that is not a number also leaves here
    // without a reason. From this point on the correlation is read with no fromTable test, so an
    // entry whose limit is not of kind Offered must have one.
    if (!(side.input < side.inputLow) || entry.lowerLimit.kind == LowerLimit::Kind::Offered)
        return {};
    // Said only below the limit itself: a range may start a little above it.
    const double limitKPa =
        correlationKPa(entry.data(side.curve).correlation, entry.lowerLimit.celsius);
    // With a limit of -50 °C and a range starting at -49.9, an input of -49.95 is out of range but
    // not below the limit, so it gets no reason. For pressures the same test is made in absolute
    // kPa against the limit's pressure on this side's curve.
    const bool below = toTemperature ? (gauge ? absoluteKPaFromGaugeMPa(side.input, units.outside)
                                              : side.input * kKPaPerMPa) < limitKPa
                                     : side.input < entry.lowerLimit.celsius;
    if (!below)
        return {};
    const std::string limit =
        formatFixedTrimmed(fromCelsius(entry.lowerLimit.celsius, units.temperature), 3) + " " +
        degrees;
    // The triple point's pressure is given as absolute even in gauge mode, and the text says so.
    if (entry.lowerLimit.kind == LowerLimit::Kind::TriplePoint)
        return "低于三相点（绝对压力 " +
               pressureText(limitKPa / kKPaPerMPa, false, units.pressure) + "，" + limit +
               "）：其下不存在液相" + end;
    return "其状态方程自 " + limit + " 起适用" + end;
}

std::optional<BandRange> compositionBand(Refrigerant refrigerant, Curve curve, QueryMode mode,
                                         const Units &units)
{
    const CompositionBand &band = refrigerantEntry(refrigerant).band;
    if (!band.computed())
        return std::nullopt;
    // Element 0 is the low end and element 1 the high end. For Single the result covers both
    // curves: bubble {-1.0, 1.5} and dew {-1.2, 1.3} give {-1.2, 1.5}.
    const auto widest = [&](const std::array<double, 2> &bubble, const std::array<double, 2> &dew) {
        if (curve != Curve::Single)
            return curve == Curve::Dew ? dew : bubble;
        return std::array<double, 2>{bubble[0] < dew[0] ? bubble[0] : dew[0],
                                     bubble[1] > dew[1] ? bubble[1] : dew[1]};
    };
    if (!isPressureToTemperature(mode)) {
        // Pressure bands are relative, so they need no unit conversion.
        const std::array<double, 2> percent = widest(band.bubblePercent, band.dewPercent);
        return BandRange{percent[0], percent[1], "%"};
    }
    const std::array<double, 2> kelvin = widest(band.bubbleKelvin, band.dewKelvin);
    // A difference of temperatures: kelvin, or degrees Fahrenheit.
    const double scale = fromCelsius(1, units.temperature) - fromCelsius(0, units.temperature);
    return BandRange{kelvin[0] * scale, kelvin[1] * scale,
                     unitRow(units.temperature).differenceSymbol};
}

std::string compositionBandNote(Refrigerant refrigerant, Curve curve, QueryMode mode,
                                const Units &units)
{
    const std::optional<BandRange> band = compositionBand(refrigerant, curve, mode, units);
    if (!band)
        return {};
    // Only positive values need a sign added, as formatting already writes the minus.
    const auto signedText = [](double value) {
        const std::string text = formatFixed(value, 2);
        return value > 0 ? "+" + text : text;
    };
    const std::string what =
        isPressureToTemperature(mode) ? "同一压力下的此温度" : "同一温度下的此压力（按绝对压力）";
    // In a sentence a difference of degrees Fahrenheit is written ℉.
    const std::string_view unit = isPressureToTemperature(mode)
                                      ? differenceSymbol(units.temperature, NoteStyle::Sentence)
                                      : band->unit;
    return "组成在公差 " + std::string(refrigerantEntry(refrigerant).band.tolerances) +
           " 以内时，" + what + "可相差 " + signedText(band->low) + " ~ " + signedText(band->high) +
           " " + std::string(unit) + "。";
}

std::string vacuumNote(NoteStyle style)
{
    return std::string(kVacuumMark) + "：表压为负，低于外界大气压" +
           (style == NoteStyle::Sentence ? "。" : "");
}

std::string vacuumNote(NoteStyle style, PressureUnit unit)
{
    // Units that are not a vacuum scale show a negative gauge pressure, which the shorter note
    // explains. A vacuum scale needs both units named, because readings change unit at atmospheric
    // pressure.
    if (!isVacuumScale(unit))
        return vacuumNote(style);
    return std::string(kVacuumMark) + "：低于外界大气压，以低于大气压的英寸汞柱数（" +
           std::string(unitRow(unit).symbol) + "，0 ℃）计；高于大气压以 " +
           std::string(unitRow(unitRow(unit).otherwise).symbol) + " 计" +
           (style == NoteStyle::Sentence ? "。" : "");
}

std::string resultNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                       const Units &units)
{
    std::vector<std::string> lines;
    // Unread text without a digit, such as letters after the number, is passed over in silence; a
    // leftover digit could have changed the value. This line comes first, even when the value is
    // out of range.
    if (side.emptyText || side.noNumber || side.unreadHasDigit)
        lines.push_back(readingNote(side));
    if (!side.value) {
        lines.push_back(rangeNote(side, refrigerant, mode, units));
        const std::string why =
            outOfRangeReason(side, refrigerant, mode, units, NoteStyle::Sentence);
        if (!why.empty())
            lines.push_back(why);
    } else {
        // curveNote adds the reliability warning itself, so the separate line is for a single
        // curve only; otherwise the warning would appear twice.
        if (side.curve != Curve::Single)
            lines.push_back(curveNote(side, refrigerant, mode, units));
        else if (side.unreliable)
            lines.push_back(unreliableNote(refrigerant, units, NoteStyle::Sentence));
        if (side.aboveCriticalPoint)
            lines.push_back(criticalNote(refrigerant, units, NoteStyle::Sentence));
        // Where the value is the data's own and to be trusted, how far a
        // blend within its tolerances may stand from it.
        const std::string band = side.unreliable || side.aboveCriticalPoint
                                     ? std::string()
                                     : compositionBandNote(refrigerant, side.curve, mode, units);
        if (!band.empty())
            lines.push_back(band);
    }
    // This test has to come before the name is added, so that a result with nothing to explain
    // yields empty text instead of a bare name and colon.
    if (lines.empty())
        return {};
    // The refrigerant first: a screen reader reaches the result boxes before
    // the refrigerant box.
    std::string note = std::string(refrigerantEntry(refrigerant).name) + "：";
    // The first line runs on after the name and colon, and each later one starts with a line
    // break, which leaves none at the end.
    for (std::size_t i = 0; i < lines.size(); ++i)
        note += (i == 0 ? "" : "\n") + lines[i];
    return note;
}

std::string unknownRefrigerantNote(std::string_view typed)
{
    // The choices are gathered from kRefrigerants in table order, so an entry added there appears
    // in this message without a change here.
    std::string names;
    for (const RefrigerantEntry &entry : kRefrigerants)
        names += (names.empty() ? "" : "、") + std::string(entry.name);
    return "未知的制冷剂“" + echoed(typed) + "”；请从列表中选择：" + names + "。";
}

} // namespace ptquery
