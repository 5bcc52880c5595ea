#include "ptquery/result_notes.h"

#include "ptquery/echo.h"
#include "ptquery/saturation_curve.h"
#include "ptquery/text_rules.h"

#include <cmath>
#include <vector>

namespace ptquery {
namespace {

std::string withoutTrailingZeros(std::string text)
{
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// Six significant digits at most, with no trailing zeros ("-40", "95",
// "-103.3", "172.589"), as limits have always been written.
std::string general(double value)
{
    std::size_t decimals = 6;
    for (double magnitude = std::fabs(value); magnitude >= 1 && decimals > 0; magnitude /= 10)
        --decimals;
    return withoutTrailingZeros(formatFixed(value, decimals));
}

std::string temperatureText(double celsius, const Units &units)
{
    return general(fromCelsius(celsius, units.temperature));
}

// Blanks at either end, as people see them: ASCII white space, the
// no-break space and the ideographic space.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kLeading[] = {" ", "\t", "\n", "\r", "\v", "\f", "\u00a0", "\u3000"};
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
    if (side.emptyText)
        return "未输入，按 0 计算。";
    if (side.noNumber)
        return "“" + side.unreadText + "”不是数字，按 0 计算。";
    const std::string read = side.readText.empty() ? "0" : side.readText;
    const std::string_view unread = trimmed(side.unreadText);
    std::string note = "按 " + read + " 计算，“" + std::string(unread) + "” 未读取";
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
        const StatedRange stated =
            statedInputRange(refrigerant, side.side, mode, units, kTemperatureDecimals);
        return range + "：" + withoutTrailingZeros(formatFixed(stated.low, kTemperatureDecimals)) +
               " ~ " + withoutTrailingZeros(formatFixed(stated.high, kTemperatureDecimals)) + " " +
               std::string(temperatureSymbol(units.temperature, NoteStyle::Sentence)) + "。";
    }
    const std::string kind = mode == QueryMode::GaugeToTemperature ? "表压" : "绝对压力";
    const StatedRange stated =
        statedInputRange(refrigerant, side.side, mode, units, decimalsOf(units.pressure));
    return range + "：" + formatFixed(stated.low, stated.lowDecimals) + " ~ " +
           formatFixed(stated.high, stated.highDecimals) + " " +
           std::string(unitRow(units.pressure).symbol) + "（" + kind + "）。";
}

std::string curveNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                      const Units &units)
{
    const bool bubble = side.curve == Curve::Bubble;
    const std::string here = bubble ? "泡点" : "露点";
    const std::string other = bubble ? "露点" : "泡点";
    const bool toTemperature = isPressureToTemperature(mode);
    const std::string quantity = toTemperature ? "温度" : "压力";
    const std::string given = toTemperature ? "同一压力下" : "同一温度下";
    // The other curve's value with the decimals of the value shown.
    const std::size_t decimals =
        side.shown ? side.shown->decimals
                   : (toTemperature ? decimalsOf(units.temperature) : decimalsOf(units.pressure));
    const auto converted = [&](double value) {
        return toTemperature ? fromCelsius(value, units.temperature)
                             : fromMPa(value, units.pressure);
    };
    const std::string unit(toTemperature ? temperatureSymbol(units.temperature, NoteStyle::Sentence)
                                         : unitRow(units.pressure).symbol);

    std::string note = "此值为" + here + quantity + "；";
    if (!side.otherCurveValue)
        return note + given + "的" + other + quantity + "超出" +
               std::string(rangeName(refrigerant)) + "。" +
               (side.unreliable ? unreliableNote(refrigerant, units, NoteStyle::Sentence) : "");
    note += given + other + quantity + "为 " +
            formatFixed(converted(*side.otherCurveValue), decimals) + " " + unit;
    // Where the data are not to be trusted, no glide is worth giving.
    if (side.unreliable)
        return note + "。" + unreliableNote(refrigerant, units, NoteStyle::Sentence);
    if (side.curvesCross)
        return note + "。此处表中泡点与露点两列交叉，数据不可靠。";
    // In the units shown; the report's own is in MPa and °C.
    const double shown =
        side.shown ? side.shown->value : shownValue(converted(*side.value), decimals);
    const double gap = gapBetweenCurves(
        side.curve, shown, shownValue(converted(*side.otherCurveValue), decimals), mode);
    if (toTemperature)
        return note + "，温度滑移 " + formatFixed(gap, decimals) + " " +
               std::string(differenceSymbol(units.temperature, NoteStyle::Sentence)) + "。";
    return note + "，两者相差 " + formatFixed(gap, decimals) + " " + unit + "。";
}

} // namespace

std::string_view temperatureSymbol(TemperatureUnit unit, NoteStyle style)
{
    return style == NoteStyle::Sentence ? unitRow(unit).letterlikeSymbol : unitRow(unit).symbol;
}

std::string_view differenceSymbol(TemperatureUnit unit, NoteStyle style)
{
    const TemperatureUnitRow &row = unitRow(unit);
    return row.differenceSymbol == row.symbol ? temperatureSymbol(unit, style)
                                              : row.differenceSymbol;
}

std::string unreliableNote(Refrigerant refrigerant, const Units &units, NoteStyle style)
{
    return "表格在 " + temperatureText(refrigerantEntry(refrigerant).reliableToCelsius, units) +
           " " + std::string(temperatureSymbol(units.temperature, style)) + " 以上不可靠" +
           (style == NoteStyle::Sentence ? "。" : "");
}

std::string criticalNote(Refrigerant refrigerant, const Units &units, NoteStyle style)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    return "高于临界温度 " + formatFixed(fromCelsius(entry.criticalCelsius, units.temperature), 1) +
           " " + std::string(temperatureSymbol(units.temperature, style)) +
           "：为表中数值，并非饱和状态" + (style == NoteStyle::Sentence ? "。" : "");
}

std::string outOfRangeReason(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                             const Units &units, NoteStyle style)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    const std::string end = style == NoteStyle::Sentence ? "。" : "";
    const std::string degrees(temperatureSymbol(units.temperature, style));
    const std::string pressureUnit(unitRow(units.pressure).symbol);
    const std::size_t pressureDecimals = decimalsOf(units.pressure);
    const bool toTemperature = isPressureToTemperature(mode);
    const bool gauge = mode == QueryMode::GaugeToTemperature;
    if (side.input > side.inputHigh) {
        if (!toTemperature && side.input > entry.criticalCelsius)
            return "超临界：高于临界温度 " +
                   formatFixed(fromCelsius(entry.criticalCelsius, units.temperature), 1) + " " +
                   degrees + "，没有饱和状态" + end;
        // A correlation's reducing pressure is the critical pressure.
        if (toTemperature && !entry.fromTable()) {
            const double critical = entry.data(side.curve).correlation.reducingKPa;
            const double absolute = gauge ? absoluteKPaFromGaugeMPa(side.input, units.outside)
                                          : side.input * kKPaPerMPa;
            if (absolute > critical) {
                const double shown = gauge ? gaugeMPaFromAbsoluteKPa(critical, units.outside)
                                           : critical / kKPaPerMPa;
                return "超临界：高于临界压力 " +
                       formatFixed(fromMPa(shown, units.pressure), pressureDecimals) + " " +
                       pressureUnit + "（" + (gauge ? "表压" : "绝对压力") + "），没有饱和状态" +
                       end;
            }
        }
        return {};
    }
    if (!(side.input < side.inputLow) || entry.lowerLimit.kind == LowerLimit::Kind::Offered)
        return {};
    // Said only below the limit itself: a range may start a little above it.
    const double limitKPa =
        correlationKPa(entry.data(side.curve).correlation, entry.lowerLimit.celsius);
    const bool below = toTemperature ? (gauge ? absoluteKPaFromGaugeMPa(side.input, units.outside)
                                              : side.input * kKPaPerMPa) < limitKPa
                                     : side.input < entry.lowerLimit.celsius;
    if (!below)
        return {};
    const std::string limit = withoutTrailingZeros(formatFixed(
                                  fromCelsius(entry.lowerLimit.celsius, units.temperature), 3)) +
                              " " + degrees;
    if (entry.lowerLimit.kind == LowerLimit::Kind::TriplePoint)
        return "低于三相点（绝对压力 " +
               formatFixed(fromMPa(limitKPa / kKPaPerMPa, units.pressure), pressureDecimals) + " " +
               pressureUnit + "，" + limit + "）：其下不存在液相" + end;
    return "其状态方程自 " + limit + " 起适用" + end;
}

std::optional<BandRange> compositionBand(Refrigerant refrigerant, Curve curve, QueryMode mode,
                                         const Units &units)
{
    const CompositionBand &band = refrigerantEntry(refrigerant).band;
    if (!band.computed())
        return std::nullopt;
    const auto widest = [&](const std::array<double, 2> &bubble, const std::array<double, 2> &dew) {
        if (curve != Curve::Single)
            return curve == Curve::Dew ? dew : bubble;
        return std::array<double, 2>{bubble[0] < dew[0] ? bubble[0] : dew[0],
                                     bubble[1] > dew[1] ? bubble[1] : dew[1]};
    };
    if (!isPressureToTemperature(mode)) {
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

std::string resultNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                       const Units &units)
{
    std::vector<std::string> lines;
    if (side.emptyText || side.noNumber || side.unreadHasDigit)
        lines.push_back(readingNote(side));
    if (!side.value) {
        lines.push_back(rangeNote(side, refrigerant, mode, units));
        const std::string why =
            outOfRangeReason(side, refrigerant, mode, units, NoteStyle::Sentence);
        if (!why.empty())
            lines.push_back(why);
    } else {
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
    if (lines.empty())
        return {};
    // The refrigerant first: a screen reader reaches the result boxes before
    // the refrigerant box.
    std::string note = std::string(refrigerantEntry(refrigerant).name) + "：";
    for (std::size_t i = 0; i < lines.size(); ++i)
        note += (i == 0 ? "" : "\n") + lines[i];
    return note;
}

std::string unknownRefrigerantNote(std::string_view typed)
{
    std::string names;
    for (const RefrigerantEntry &entry : kRefrigerants)
        names += (names.empty() ? "" : "、") + std::string(entry.name);
    return "未知的制冷剂“" + echoed(typed) + "”；请从列表中选择：" + names + "。";
}

} // namespace ptquery
