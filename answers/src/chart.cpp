#include <ptquery/answers.h>
#include <ptquery/charge.h>

#include <algorithm>
#include <vector>

namespace ptquery::answers {
namespace {

// One curve's two pressures at a row's temperature, as shown (shownResult
// for the row's temperature as written), each in the unit it is written in:
// the gauge pressure as the gauge shows it (on a vacuum scale, a vacuum in
// inHg and the rest in psi), the absolute in unitForKind.
struct Pressures {
    std::optional<ShownResult> gauge;
    std::optional<ShownResult> absolute;
    PressureUnit gaugeUnit = PressureUnit::MPa;
    // On a vacuum scale, the gauge pressure in the gauge's other scale too,
    // for scripts, which take one unit a column.
    std::optional<ShownResult> gaugeOtherScale;
};

// Whether a gauge pressure as shown is a vacuum: any value on a vacuum
// scale, else one shown below 0.
bool gaugeVacuum(const Pressures &p)
{
    return p.gauge &&
           (isVacuumScale(p.gaugeUnit) || shownBelowZero(p.gauge->value, p.gauge->decimals));
}

std::string shownText(const std::optional<ShownResult> &pressure, std::string_view absent)
{
    return pressure ? fixed(pressure->value, pressure->decimals) : std::string(absent);
}

// All that the writers need for one temperature. `curves` has the length and order of
// Chart::curves, and `glide` stays empty for a single curve.
struct Row {
    std::string temperature;       // as written: the row's exact decimal
    std::vector<Pressures> curves; // one, or bubble and dew for a blend
    // For a blend: at the row's bubble pressure, how far the dew point lies
    // above the row's temperature, in the temperature unit's steps.
    std::optional<double> glide;
    bool aboveCriticalPoint = false;
    bool unreliable = false;
    // A gauge pressure of the row shows below 0.
    bool vacuum = false;
};

struct Chart {
    Refrigerant refrigerant;
    std::vector<Curve> curves;
    std::vector<Row> rows;
    // Set by a single missing absolute pressure; it decides both the legend for dashes and the
    // exit status.
    bool anyOutside = false;

    // Decides whether there is a glide column, so headers and rows must both ask it.
    bool blend() const { return curves.size() > 1; }
};

Chart build(const ChartArguments &arguments, const Units &units)
{
    Chart chart{arguments.refrigerant, {}, {}, false};
    // A blend's bubble curve first, then its dew curve, whichever side reads which.
    std::vector<Side> sides{Side::LowSide};
    if (refrigerantEntry(arguments.refrigerant).zeotropic()) {
        const bool lowIsBubble = curveOf(arguments.refrigerant, Side::LowSide) == Curve::Bubble;
        sides = lowIsBubble ? std::vector<Side>{Side::LowSide, Side::HighSide}
                            : std::vector<Side>{Side::HighSide, Side::LowSide};
    }
    for (Side side : sides)
        chart.curves.push_back(curveOf(arguments.refrigerant, side));

    double scale = 1;
    for (std::size_t i = 0; i < arguments.decimals; ++i)
        scale *= 10;
    const RefrigerantEntry &entry = refrigerantEntry(arguments.refrigerant);
    // Counted rather than stepped to the end, so that no sum can overflow.
    const std::int64_t count = (arguments.to - arguments.from) / arguments.step + 1;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t t = arguments.from + i * arguments.step;
        // Both exact, so the quotient is the double nearest the decimal written.
        const double temperature = static_cast<double>(t) / scale;
        const double celsius = toCelsius(temperature, units.temperature);
        Row row{fixed(temperature, arguments.decimals), {}, {}, false, false};
        // The warmest state the row draws on: its own temperature, or the dew
        // point its glide is taken at.
        double warmest = celsius;
        for (Side side : sides) {
            Pressures p;
            // Each shown for the row's temperature as written, in the unit
            // it is written in.
            const auto shown = [&](QueryMode mode, double mPa, PressureUnit unit) {
                Units written = units;
                written.pressure = unit;
                return shownResult(arguments.refrigerant, side, mode, written, temperature,
                                   arguments.decimals, fromMPa(mPa, unit));
            };
            const auto gauge = lookUpSide(arguments.refrigerant, side,
                                          QueryMode::TemperatureToGauge, celsius, units.outside);
            if (gauge) {
                p.gaugeUnit = gaugeReading(*gauge, units.pressure).unit;
                p.gauge = shown(QueryMode::TemperatureToGauge, *gauge, p.gaugeUnit);
                const PressureUnit other = unitForKind(units.pressure, false);
                if (isVacuumScale(units.pressure))
                    p.gaugeOtherScale = p.gaugeUnit == other
                                            ? p.gauge
                                            : shown(QueryMode::TemperatureToGauge, *gauge, other);
            }
            const auto absolute =
                lookUpSide(arguments.refrigerant, side, QueryMode::TemperatureToAbsolute, celsius,
                           units.outside);
            if (absolute)
                p.absolute = shown(QueryMode::TemperatureToAbsolute, *absolute,
                                   unitForKind(units.pressure, false));
            chart.anyOutside = chart.anyOutside || !p.absolute;
            row.curves.push_back(p);
        }
        if (chart.blend()) {
            const auto bubbleMPa = lookUpSide(arguments.refrigerant, sides[0],
                                              QueryMode::TemperatureToAbsolute, celsius);
            const auto dewCelsius = bubbleMPa
                                        ? lookUpSide(arguments.refrigerant, sides[1],
                                                     QueryMode::AbsoluteToTemperature, *bubbleMPa)
                                        : std::nullopt;
            if (dewCelsius) {
                row.glide = fromKelvinDifference(*dewCelsius - celsius, units.temperature);
                warmest = std::max(warmest, *dewCelsius);
            }
        }
        row.aboveCriticalPoint = row.curves.front().absolute && celsius > entry.criticalCelsius;
        row.unreliable = row.curves.front().absolute && warmest > entry.reliableToCelsius;
        row.vacuum = std::any_of(row.curves.begin(), row.curves.end(), gaugeVacuum);
        chart.rows.push_back(std::move(row));
    }
    return chart;
}

std::string curveName(Curve curve)
{
    return curve == Curve::Single ? std::string() : std::string(curveWord(curve));
}

std::string criticalLegend(const Chart &chart, const Units &units,
                           NoteStyle style = NoteStyle::Inline)
{
    return "* " + criticalNote(chart.refrigerant, units, style);
}

std::string title(const Chart &chart)
{
    return std::string(nameOf(chart.refrigerant)) + " 饱和压力-温度对照表";
}

// What the refrigerant is, how dangerous, and where the numbers come from;
// for a blend, which curve to read.
std::string about(const Chart &chart)
{
    const RefrigerantEntry &entry = refrigerantEntry(chart.refrigerant);
    std::string text = std::string(entry.chemicalName) + "，安全分类 " +
                       std::string(entry.safetyClass) + "，" + gwpShort(chart.refrigerant) +
                       "；数据：" + std::string(sourceDescription(chart.refrigerant));
    if (entry.zeotropic())
        text += "；过热度按露点，过冷度按泡点";
    return text;
}

std::string outsideLegend(const Chart &chart, const Units &units,
                          NoteStyle style = NoteStyle::Inline)
{
    return "— 超出" + std::string(rangeName(chart.refrigerant)) + "（" +
           shortest(lowestTemperature(chart.refrigerant, units.temperature)) + " ~ " +
           shortest(highestTemperature(chart.refrigerant, units.temperature)) + " " +
           std::string(temperatureSymbol(units.temperature, style)) + "）";
}

// This and the two scans after it let the text and HTML writers explain a mark only if a row
// carries it.
bool anyAboveCritical(const Chart &chart)
{
    return std::any_of(chart.rows.begin(), chart.rows.end(),
                       [](const Row &row) { return row.aboveCriticalPoint; });
}

bool anyVacuum(const Chart &chart)
{
    return std::any_of(chart.rows.begin(), chart.rows.end(),
                       [](const Row &row) { return row.vacuum; });
}

bool anyUnreliable(const Chart &chart)
{
    return std::any_of(chart.rows.begin(), chart.rows.end(),
                       [](const Row &row) { return row.unreliable; });
}

std::string unreliableLegend(const Chart &chart, const Units &units,
                             NoteStyle style = NoteStyle::Inline)
{
    return "! " + unreliableNote(chart.refrigerant, units, style);
}

// A row's marks: * above the critical temperature, ! where the data are not
// to be trusted (rowMarks), and 真空 where a gauge pressure is below 0.
std::string rowMarks(const Row &row)
{
    return std::string(row.aboveCriticalPoint ? " *" : "") + (row.unreliable ? " !" : "");
}

std::string marks(const Row &row)
{
    return rowMarks(row) + (row.vacuum ? " " + std::string(kVacuumMark) : "");
}

// The units of a chart's gauge and absolute columns: "psi", or for a vacuum
// scale both of its gauge's ("psi；真空 inHg").
std::string gaugeUnitName(const Units &units)
{
    const PressureUnitRow &row = unitRow(units.pressure);
    if (!isVacuumScale(units.pressure))
        return std::string(row.symbol);
    return std::string(unitRow(row.otherwise).symbol) + "；" + std::string(kVacuumMark) + " " +
           std::string(row.symbol);
}

std::string absoluteUnitName(const Units &units)
{
    return std::string(unitRow(unitForKind(units.pressure, false)).symbol);
}

// A gauge cell as printed: a vacuum-scale value with its unit, for the column
// holds two scales.
std::string gaugeCell(const Pressures &pressures, std::string_view absent)
{
    if (!pressures.gauge)
        return std::string(absent);
    const std::string number = shownText(pressures.gauge, absent);
    return isVacuumScale(pressures.gaugeUnit)
               ? number + " " + std::string(unitRow(pressures.gaugeUnit).symbol)
               : number;
}

// The glide's header, in the temperature unit's steps.
std::string glideName(const Units &units, NoteStyle style = NoteStyle::Inline)
{
    return "温度滑移(" + std::string(differenceSymbol(units.temperature, style)) + ")";
}

// Cells of a terminal: two for the East Asian wide and full-width forms
// (Chinese characters, full-width punctuation), one for everything else,
// the ambiguous "—" and "℃" among them, as terminals count them.
std::size_t cellsOf(std::string_view text)
{
    // Counting bytes would misalign the columns: 温度 is six bytes in UTF-8 but fills four cells.
    std::size_t cells = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        const unsigned lead = byte(0);
        // The lead byte gives the length of the sequence. The bytes after it are not validated, so
        // the text must be well-formed UTF-8 for the count to be right.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // A sequence cut short by the end of the text stops the count here, before byte() would
        // read past the end.
        if (i + length > text.size())
            break;
        // The payload bits are joined into a code point. 温 is E6 B8 A9, which gives 0x6E29; that
        // lies between 0x2E80 and 0xA4CF, so it counts as two cells.
        char32_t code = lead;
        if (length == 2)
            code = ((lead & 0x1FU) << 6) | (byte(1) & 0x3FU);
        else if (length == 3)
            code = ((lead & 0x0FU) << 12) | ((byte(1) & 0x3FU) << 6) | (byte(2) & 0x3FU);
        else if (length == 4)
            code = ((lead & 0x07U) << 18) | ((byte(1) & 0x3FU) << 12) | ((byte(2) & 0x3FU) << 6) |
                   (byte(3) & 0x3FU);
        const bool wide =
            (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
            (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
            (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
            (code >= 0xFFE0 && code <= 0xFFE6) || code >= 0x20000;
        cells += wide ? 2 : 1;
        i += length;
    }
    return cells;
}

std::string padded(std::string_view text, std::size_t width)
{
    const std::size_t cells = cellsOf(text);
    // Aligns to the right. Text wider than its column is kept whole, and the comparison also stops
    // the unsigned subtraction from wrapping round to a huge count.
    return std::string(cells < width ? width - cells : 0, ' ') + std::string(text);
}

std::string asText(const Chart &chart, const Units &units)
{
    const std::size_t glideDecimals = decimalsOf(units.temperature);
    std::vector<std::string> header{"温度(" + std::string(unitRow(units.temperature).symbol) + ")"};
    for (Curve curve : chart.curves) {
        header.push_back(curveName(curve) + "表压(" + gaugeUnitName(units) + ")");
        header.push_back(curveName(curve) + "绝对压力(" + absoluteUnitName(units) + ")");
    }
    if (chart.blend())
        header.push_back(glideName(units));
    std::vector<std::size_t> widths;
    for (const std::string &name : header)
        widths.push_back(std::max<std::size_t>(cellsOf(name), 10));

    std::string text = title(chart) + "（外界大气压 " + atmosphereText(units.outside) + " kPa）\n" +
                       about(chart) + "\n";
    for (std::size_t c = 0; c < header.size(); ++c)
        text += (c ? "  " : "") + padded(header[c], widths[c]);
    text += '\n';
    for (const Row &row : chart.rows) {
        std::size_t c = 0;
        text += padded(row.temperature, widths[c++]);
        for (const Pressures &pressures : row.curves) {
            text += "  " + padded(gaugeCell(pressures, "—"), widths[c++]);
            text += "  " + padded(shownText(pressures.absolute, "—"), widths[c++]);
        }
        if (chart.blend())
            text += "  " + padded(fixedOr(row.glide, glideDecimals, "—"), widths[c++]);
        text += marks(row) + "\n";
    }
    if (anyAboveCritical(chart))
        text += criticalLegend(chart, units) + '\n';
    if (anyUnreliable(chart))
        text += unreliableLegend(chart, units) + '\n';
    if (anyVacuum(chart))
        text += vacuumNote(NoteStyle::Inline, units.pressure) + '\n';
    if (chart.anyOutside)
        text += outsideLegend(chart, units) + '\n';
    return text;
}

// For scripts every column is in one unit: on a vacuum scale the gauge
// pressure in the gauge's other scale (negative below the air), and the
// vacuum in its own column, empty above the air.
const std::optional<ShownResult> &scriptGauge(const Pressures &pressures, bool vacuumScale)
{
    return vacuumScale ? pressures.gaugeOtherScale : pressures.gauge;
}

std::optional<ShownResult> scriptVacuum(const Pressures &pressures)
{
    return pressures.gauge && isVacuumScale(pressures.gaugeUnit) ? pressures.gauge : std::nullopt;
}

std::string asCsv(const Chart &chart, const Units &units)
{
    const PressureUnit unit = unitForKind(units.pressure, false);
    const bool vacuumScale = isVacuumScale(units.pressure);
    const std::size_t glideDecimals = decimalsOf(units.temperature);
    const std::string p(unitRow(unit).asciiSymbol);
    const std::string v(unitRow(units.pressure).asciiSymbol);
    std::string text = "temperature_" + std::string(unitRow(units.temperature).asciiSymbol);
    for (Curve curve : chart.curves) {
        const std::string prefix = curve == Curve::Single ? "" : std::string(curveKey(curve)) + "_";
        text += "," + prefix + "gauge_" + p + "," + prefix + "absolute_" + p;
        if (vacuumScale)
            text += "," + prefix + "vacuum_" + v;
    }
    if (chart.blend())
        text += ",glide_" + std::string(unitRow(units.temperature).asciiSymbol);
    text += ",above_critical,unreliable,vacuum\n";
    for (const Row &row : chart.rows) {
        text += row.temperature;
        for (const Pressures &pressures : row.curves) {
            text += ',';
            text += shownText(scriptGauge(pressures, vacuumScale), "");
            text += ',';
            text += shownText(pressures.absolute, "");
            if (vacuumScale) {
                text += ',';
                text += shownText(scriptVacuum(pressures), "");
            }
        }
        if (chart.blend())
            text += "," + fixedOr(row.glide, glideDecimals, "");
        text += row.aboveCriticalPoint ? ",1" : ",0";
        text += row.unreliable ? ",1" : ",0";
        text += row.vacuum ? ",1\n" : ",0\n";
    }
    return text;
}

std::string asJson(const Chart &chart, const Units &units)
{
    const PressureUnit unit = unitForKind(units.pressure, false);
    const bool vacuumScale = isVacuumScale(units.pressure);
    std::string text =
        "{\"refrigerant\":" + jsonString(nameOf(chart.refrigerant)) +
        ",\"temperatureUnit\":" + jsonString(unitRow(units.temperature).symbol) +
        ",\"pressureUnit\":" + jsonString(unitRow(unit).symbol) +
        (vacuumScale ? ",\"vacuumUnit\":" + jsonString(unitRow(units.pressure).symbol) : "") +
        ",\"chemicalName\":" + jsonString(refrigerantEntry(chart.refrigerant).chemicalName) +
        ",\"safetyClass\":" + jsonString(refrigerantEntry(chart.refrigerant).safetyClass) +
        ",\"atmosphereKPa\":" + shortest(units.outside.kPa) + ",\"criticalTemperature\":" +
        fixed(fromCelsius(refrigerantEntry(chart.refrigerant).criticalCelsius, units.temperature),
              1) +
        ",\"rows\":[";
    bool first = true;
    for (const Row &row : chart.rows) {
        text += first ? "{" : ",{";
        first = false;
        text += "\"temperature\":" + row.temperature;
        for (std::size_t c = 0; c < row.curves.size(); ++c) {
            const Curve curve = chart.curves[c];
            const std::string gauge =
                curve == Curve::Single ? "gauge" : std::string(curveKey(curve)) + "Gauge";
            const std::string absolute =
                curve == Curve::Single ? "absolute" : std::string(curveKey(curve)) + "Absolute";
            const Pressures &pressures = row.curves[c];
            text += ",\"" + gauge + "\":" + shownText(scriptGauge(pressures, vacuumScale), "null");
            text += ",\"" + absolute + "\":" + shownText(pressures.absolute, "null");
            if (vacuumScale)
                text += ",\"" +
                        (curve == Curve::Single ? std::string("vacuumReading")
                                                : std::string(curveKey(curve)) + "VacuumReading") +
                        "\":" + shownText(scriptVacuum(pressures), "null");
        }
        if (chart.blend())
            text += ",\"glide\":" + fixedOr(row.glide, decimalsOf(units.temperature), "null");
        text += std::string(",\"aboveCriticalPoint\":") +
                (row.aboveCriticalPoint ? "true" : "false") +
                ",\"unreliable\":" + (row.unreliable ? "true" : "false") +
                ",\"vacuum\":" + (row.vacuum ? "true" : "false") + "}";
    }
    return text + "]}\n";
}

constexpr std::size_t kBlocks = kChartBlocksPerSheet;
constexpr std::size_t kMostRowsPerBlock = kMostChartRowsPerBlock;

// The words of a sheet in its style: the command line's symbols and
// remarks (°C, no full stop), or the page's (℃, a sentence each).
NoteStyle noteStyleOf(SheetStyle style)
{
    return style == SheetStyle::Page ? NoteStyle::Sentence : NoteStyle::Inline;
}

// Printable on A4 and pinned up in a van: one sheet for a refrigerant's
// whole range, more sheets for longer charts, each with the header again.
// Polyglot markup with nothing from elsewhere, so that an XML parser reads
// it as well as a browser does.
ChartSheet asSheet(const Chart &chart, const Units &units, SheetStyle style)
{
    const NoteStyle words = noteStyleOf(style);
    const bool vacuumOnPressure = style == SheetStyle::Page;
    const std::size_t glideDecimals = decimalsOf(units.temperature);
    const std::string gaugeUnit = htmlEscaped(gaugeUnitName(units));
    const std::string absoluteUnit = htmlEscaped(absoluteUnitName(units));
    ChartSheet sheet;
    sheet.title = title(chart);
    sheet.style =
        "@page { size: A4; margin: 10mm; }\n"
        "body { font-family: \"Noto Sans CJK SC\", sans-serif; font-size: 8pt; margin: 0; }\n"
        "h1 { font-size: 12pt; margin: 0 0 1mm; }\n"
        "p { margin: 0 0 1mm; }\n"
        "table { border-collapse: collapse; width: 100%; }\n"
        "thead { display: table-header-group; }\n"
        "th, td { border: 0.3pt solid #666; padding: 0.15mm 0.8mm; text-align: right;"
        " white-space: nowrap; line-height: 1.15; }\n"
        "th { background: #eee; font-weight: normal; white-space: normal; }\n"
        "th.block, td.block { border-left: 1.5pt solid #000; }\n"
        "tr { break-inside: avoid; }\n"
        "tr.sheet-end { break-after: page; }\n"
        "td.supercritical, td.unreliable { color: #a00; }\n";
    std::string &html = sheet.body;
    html = "<h1>" + htmlEscaped(sheet.title) + "</h1>\n<p>" + htmlEscaped(about(chart)) +
           "</p>\n<p>外界大气压 " + htmlEscaped(atmosphereText(units.outside)) +
           " kPa；表压 = 绝对压力 − 外界大气压。</p>\n<table>\n<thead>\n<tr>";
    const std::string temperatureHeader =
        "温度 (" + htmlEscaped(temperatureSymbol(units.temperature, words)) + ")";
    const std::size_t columns = 1 + 2 * chart.curves.size() + (chart.blend() ? 1 : 0);
    for (std::size_t block = 0; block < kBlocks; ++block) {
        html += "<th class=\"block\">" + temperatureHeader + "</th>";
        for (Curve curve : chart.curves) {
            const std::string name = htmlEscaped(curveName(curve));
            html += "<th>" + name + "表压 (" + gaugeUnit + ")</th><th>" + name + "绝对压力 (" +
                    absoluteUnit + ")</th>";
        }
        if (chart.blend())
            html += "<th>" + htmlEscaped(glideName(units, words)) + "</th>";
    }
    html += "</tr>\n</thead>\n<tbody>\n";

    // A gauge pressure, marked where it is a vacuum if the sheet marks it there.
    const auto sheetGaugeCell = [&](const Pressures &pressures) {
        std::string text = gaugeCell(pressures, "—");
        if (vacuumOnPressure && gaugeVacuum(pressures)) {
            text += ' ';
            text += kVacuumMark;
        }
        return text;
    };
    // Sheet by sheet, each block of a sheet a run of consecutive rows.
    const std::size_t total = chart.rows.size();
    const std::size_t perSheet = kBlocks * kMostRowsPerBlock;
    for (std::size_t start = 0; start < total; start += perSheet) {
        const std::size_t onSheet = std::min(perSheet, total - start);
        const std::size_t perBlock = (onSheet + kBlocks - 1) / kBlocks;
        for (std::size_t line = 0; line < perBlock; ++line) {
            const bool sheetEnd = line + 1 == perBlock && start + onSheet < total;
            html += sheetEnd ? "<tr class=\"sheet-end\">" : "<tr>";
            for (std::size_t block = 0; block < kBlocks; ++block) {
                const std::size_t index = start + block * perBlock + line;
                if (index >= start + onSheet) {
                    html += "<td class=\"block\"></td>";
                    for (std::size_t c = 1; c < columns; ++c)
                        html += "<td></td>";
                    continue;
                }
                const Row &row = chart.rows[index];
                const std::string mark = row.aboveCriticalPoint ? " supercritical"
                                         : row.unreliable       ? " unreliable"
                                                                : "";
                const std::string cell =
                    mark.empty() ? "<td>" : "<td class=\"" + mark.substr(1) + "\">";
                html += "<td class=\"block" + mark + "\">" + row.temperature +
                        (vacuumOnPressure ? rowMarks(row) : marks(row)) + "</td>";
                for (const Pressures &pressures : row.curves)
                    html += cell + htmlEscaped(sheetGaugeCell(pressures)) + "</td>" + cell +
                            shownText(pressures.absolute, "—") + "</td>";
                if (chart.blend())
                    html += cell + fixedOr(row.glide, glideDecimals, "—") + "</td>";
            }
            html += "</tr>\n";
        }
    }
    html += "</tbody>\n</table>\n";
    if (anyAboveCritical(chart))
        html += "<p>" + htmlEscaped(criticalLegend(chart, units, words)) + "</p>\n";
    if (anyUnreliable(chart))
        html += "<p>" + htmlEscaped(unreliableLegend(chart, units, words)) + "</p>\n";
    if (anyVacuum(chart))
        html += "<p>" + htmlEscaped(vacuumNote(words, units.pressure)) + "</p>\n";
    if (chart.anyOutside)
        html += "<p>" + htmlEscaped(outsideLegend(chart, units, words)) + "</p>\n";
    return sheet;
}

std::string asHtml(const Chart &chart, const Units &units)
{
    const ChartSheet sheet = asSheet(chart, units, SheetStyle::CommandLine);
    return "<!DOCTYPE html>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"zh-CN\" xml:lang=\"zh-CN\">\n"
           "<head>\n<meta charset=\"utf-8\"/>\n<title>" +
           htmlEscaped(sheet.title) + "</title>\n<style>\n" + sheet.style +
           "</style>\n</head>\n<body>\n" + sheet.body + "</body>\n</html>\n";
}

} // namespace

ChartRows defaultChartRows(Refrigerant refrigerant, ChartFormat format, TemperatureUnit unit)
{
    const double lowest = lowestTemperature(refrigerant, unit);
    const double highest = highestTemperature(refrigerant, unit);
    // The multiples of a step within the range, by whole degrees.
    const auto rowsAt = [&](std::int64_t step) {
        const auto first = static_cast<std::int64_t>(wholeDegree(lowest, true));
        const auto last = static_cast<std::int64_t>(wholeDegree(highest, false));
        const auto floorDiv = [](std::int64_t a, std::int64_t b) {
            return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
        };
        const std::int64_t from = -floorDiv(-first, step) * step;
        const std::int64_t to = floorDiv(last, step) * step;
        return ChartRows{from, to, step};
    };
    if (format != ChartFormat::Html)
        return rowsAt(1);
    for (const std::int64_t step : {1, 2, 5, 10}) {
        const ChartRows rows = rowsAt(step);
        if (static_cast<std::size_t>((rows.to - rows.from) / step + 1) <= kMostChartRowsPerSheet)
            return rows;
    }
    return rowsAt(10);
}

ChartSheet chartSheet(const ChartArguments &arguments, const Units &units, SheetStyle style)
{
    return asSheet(build(arguments, units), units, style);
}

Answer chart(const ChartArguments &arguments, const Units &units)
{
    const Chart table = build(arguments, units);
    Answer answer;
    // Dashes in a chart are reported through the status alone; the format chosen has no effect on
    // it.
    answer.status = table.anyOutside ? 1 : 0;
    switch (arguments.format) {
    case ChartFormat::Text:
        answer.text = asText(table, units);
        break;
    case ChartFormat::Csv:
        answer.text = asCsv(table, units);
        break;
    case ChartFormat::Json:
        answer.text = asJson(table, units);
        break;
    case ChartFormat::Html:
        answer.text = asHtml(table, units);
        break;
    }
    return answer;
}

} // namespace ptquery::answers
