/*
 * evaluate() takes a query through the steps the engine has to match: the check for two empty
 * texts, the exact match of the name, then each side on its own. A table refrigerant goes through
 * side(), which returns finished texts; a correlation one goes through correlationSide(), which
 * returns unrounded numbers. Both mend the text, read its leading number and turn a pressure in
 * MPa into absolute kPa before looking anything up. Nothing is kept between calls, and a side
 * outside its range comes back empty while the outcome stays Answered.
 */
#include "reference_engine.h"

#include <ptquery/saturation_curve.h>
#include <ptquery/saturation_table.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace reference {
namespace {

using namespace ptquery;

// Full-width ASCII (U+FF01..U+FF5E), U+3000 and U+3002, decoded one code
// point at a time.
std::string mend(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        // The bound on i + 2 comes first, so a sequence cut off at the end of the text is never
        // read past it.
        if (i + 2 < text.size() && (b(0) & 0xF0) == 0xE0 && (b(1) & 0xC0) == 0x80 &&
            (b(2) & 0xC0) == 0x80) {
            // Four bits of the first byte and six of each of the next two: EF BC 93 gives F000 +
            // F00 + 13 = U+FF13, which the next branch turns into 0x12 + 0x21 = 0x33, the digit 3.
            const unsigned code = ((b(0) & 0x0FU) << 12) | ((b(1) & 0x3FU) << 6) | (b(2) & 0x3FU);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFF01 + 0x21);
                i += 3;
                continue;
            }
            // The minus sign U+2212 is mended here too. The wide blank becomes a plain one, which
            // parseLeadingNumber() then drops.
            if (code == 0x3000 || code == 0x3002 || code == 0x2212) {
                out += code == 0x3000 ? ' ' : code == 0x3002 ? '.' : '-';
                i += 3;
                continue;
            }
        }
        // Whatever is not mended is copied byte by byte. A continuation byte cannot pass the 0xE0
        // test, so copying never starts a false match inside a character.
        out += text[i++];
    }
    return out;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int digitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Larger than either radix, so the test against the radix ends the digits at any other
    // character.
    return 99;
}

// An integer in radix 8 or 16 of any length, rounded by strtod from its
// hexadecimal form.
double radixInteger(const std::string &digits, int radix)
{
    // Every digit becomes three or four bits, highest first, so no precision is lost however long
    // the text is.
    std::string bits;
    for (char c : digits)
        for (int b = (radix == 16 ? 3 : 2); b >= 0; --b)
            bits += ((digitValue(c) >> b) & 1) ? '1' : '0';
    // Zeros in front keep the value: octal 25 is 010101, padded to 00010101, hence 0x015 = 21.
    while (bits.size() % 4 != 0)
        bits.insert(bits.begin(), '0');
    // The extra 0 keeps the text valid when there are no digits at all, as in "&H", which reads as
    // 0.
    std::string hex = "0x0";
    for (std::size_t i = 0; i < bits.size(); i += 4)
        hex += "0123456789abcdef"[std::stoi(bits.substr(i, 4), nullptr, 2)];
    return std::strtod(hex.c_str(), nullptr);
}

// The plain full scan: every interval, three tests each, the last write wins.
void fullScan(std::span<const double> from, std::span<const double> to, std::size_t lastIndex,
              double probe, std::optional<double> &result)
{
    // lastIndex is the index of the last point, so both spans need lastIndex + 1 elements. With no
    // match, result keeps what it held.
    for (std::size_t i = 0; i < lastIndex; ++i) {
        if (from[i] < probe && probe < from[i + 1]) {
            const double dx = probe - from[i];
            const double dy = to[i + 1] - to[i];
            const double span = from[i + 1] - from[i];
            // The product is formed before the division; the other order may differ in the last
            // bit.
            const double product = dx * dy;
            result = product / span + to[i];
        }
        if (probe == from[i])
            result = to[i];
        if (probe == from[i + 1])
            result = to[i + 1];
    }
}

// One table side from typed text to printed text, or nothing when the number lies outside the
// table.
std::optional<std::string> side(Refrigerant refrigerant, Side which, QueryMode mode,
                                const std::string &text)
{
    const SaturationTable &table = SaturationTable::builtIn();
    const PressureColumn &column = table.column(refrigerant, which);
    const auto lowT = table.temperatures(Segment::LowSegment);
    const auto highT = table.temperatures(Segment::HighSegment);
    const auto lowP = column.pressures(Segment::LowSegment);
    const auto highP = column.pressures(Segment::HighSegment);
    // L ends the low segment at 20 °C and H begins the high one at 21 °C. Neither segment holds
    // the step between them, so it is interpolated separately below.
    const double L = lowP[42];
    const double H = highP[0];
    // This is reference's own parseLeadingNumber: the names of ptquery count as global here, and
    // the nearer declaration hides them.
    const double v = parseLeadingNumber(mend(text));
    std::optional<double> found;
    if (mode == QueryMode::GaugeToTemperature || mode == QueryMode::AbsoluteToTemperature) {
        // An overflow to infinity is harmless: it fails every comparison in the scan and leaves
        // found empty.
        double p = v * 1000;
        if (mode == QueryMode::GaugeToTemperature)
            p = p + 101.325;
        if (p <= L) {
            fullScan(lowP, lowT, 42, p, found);
        } else if (p <= H) {
            // For R22, 920 kPa between 909.93 and 935.64 gives 10.07 / 25.71 + 20 = 20.39 °C.
            const double from[] = {L, H};
            const double to[] = {20, 21};
            fullScan(from, to, 1, p, found);
        } else {
            fullScan(highP, highT, 44, p, found);
        }
        if (!found)
            return std::nullopt;
        return formatFixed(*found, 2);
    }
    if (v <= 20) {
        fullScan(lowT, lowP, 42, v, found);
    } else if (v < 21) {
        const double from[] = {20, 21};
        const double to[] = {L, H};
        fullScan(from, to, 1, v, found);
    } else {
        fullScan(highT, highP, 44, v, found);
    }
    if (!found)
        return std::nullopt;
    // The atmosphere comes off in MPa after the division, whereas the way in adds it in kPa;
    // changing the order can change the rounding.
    double m = *found / 1000;
    if (mode == QueryMode::TemperatureToGauge)
        m = m - 0.101325;
    return formatFixed(m, 3);
}

// A correlation as its formula reads, with the C library's pow and exp.
double plainKPa(const CorrelationCoefficients &c, double kelvin)
{
    // Above the reducing temperature the difference would be negative, and pow() of a negative
    // base with a fractional exponent is NaN.
    const double theta = std::max(0.0, 1 - kelvin / c.reducingKelvin);
    double sum = 0;
    for (std::size_t i = 0; i < c.terms(); ++i)
        sum += c.n[i] * std::pow(theta, c.t[i]);
    return c.reducingKPa * std::exp(c.reducingKelvin / kelvin * sum);
}

// A correlation refrigerant's side in the window's units: the formula for a
// temperature, bisection over the whole range for a pressure. The range's
// ends are the engine's, so that both agree on what lies inside.
std::optional<double> correlationSide(Refrigerant refrigerant, Side which, QueryMode mode,
                                      const std::string &text)
{
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, which);
    const CurveData &data = curve.data();
    const CorrelationCoefficients &c = data.correlation;
    const double v = parseLeadingNumber(mend(text));
    if (mode == QueryMode::GaugeToTemperature || mode == QueryMode::AbsoluteToTemperature) {
        double p = v * 1000;
        if (mode == QueryMode::GaugeToTemperature)
            p = p + 101.325;
        // Written as a negated "inside" test, so that a NaN would be refused as well.
        if (!(p >= curve.lowestKPa() && p <= curve.highestKPa()))
            return std::nullopt;
        double low = data.lowestCelsius + 273.15;
        double high = data.highestCelsius + 273.15;
        // Bisection relies on the pressure rising with temperature. 200 halvings are far more than
        // a double can resolve, so the bounds end as close as they can get.
        for (int i = 0; i < 200; ++i) {
            const double middle = (low + high) / 2;
            (plainKPa(c, middle) < p ? low : high) = middle;
        }
        return (low + high) / 2 - 273.15;
    }
    if (!(v >= data.lowestCelsius && v <= data.highestCelsius))
        return std::nullopt;
    double m = plainKPa(c, v + 273.15) / 1000;
    if (mode == QueryMode::TemperatureToGauge)
        m = m - 0.101325;
    return m;
}

} // namespace

double parseLeadingNumber(const std::string &text)
{
    // Blanks go wherever they stand, so "1 0" reads as 10; a carriage return stays and ends the
    // number.
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            clean += c;
    // The prefix must come first: "-&H10" falls through to the decimal rule and, having no digit
    // after its sign, reads as 0.
    if (clean.size() >= 2 && clean[0] == '&') {
        const char kind = clean[1];
        if (kind == 'H' || kind == 'h' || kind == 'O' || kind == 'o') {
            const int radix = kind == 'H' || kind == 'h' ? 16 : 8;
            std::string digits;
            for (std::size_t i = 2; i < clean.size() && digitValue(clean[i]) < radix; ++i)
                digits += clean[i];
            return radixInteger(digits, radix);
        }
    }
    // The longest beginning of the form [sign] digits with at most one full
    // stop [E [sign] digits].
    std::size_t i = 0;
    if (i < clean.size() && (clean[i] == '+' || clean[i] == '-'))
        ++i;
    std::size_t digits = 0;
    bool point = false;
    while (i < clean.size() && (isDigit(clean[i]) || (clean[i] == '.' && !point))) {
        point = point || clean[i] == '.';
        digits += isDigit(clean[i]) ? 1 : 0;
        ++i;
    }
    // A lone sign or full stop gives plain 0, while "-0" goes on to strtod and keeps its sign.
    if (digits == 0)
        return 0;
    std::size_t end = i;
    if (i < clean.size() && (clean[i] == 'E' || clean[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < clean.size() && (clean[j] == '+' || clean[j] == '-'))
            ++j;
        // An exponent counts only with digits of its own: "1e" and "1e+" both read as 1.
        const std::size_t exponentStart = j;
        while (j < clean.size() && isDigit(clean[j]))
            ++j;
        if (j > exponentStart)
            end = j;
    }
    // Only the measured beginning is handed over, since strtod alone would also accept "0x10",
    // "inf" or "nan".
    return std::strtod(clean.substr(0, end).c_str(), nullptr);
}

// The value must be finite, for the fixed positions below assume one digit, a point, 14 digits and
// the exponent.
std::string formatFixed(double value, int decimals)
{
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.14e", value);
    const bool negative = scientific[0] == '-';
    const char *p = scientific + (negative ? 1 : 0);
    std::string digits{p[0]};
    digits.append(p + 2, 14);
    const int exponent = std::atoi(p + 17);
    // digits x 10^(exponent - 14), written out with a fixed point.
    std::string whole = digits;
    int pointAt = static_cast<int>(whole.size()) + exponent - 14;
    if (pointAt <= 0) {
        // For 0.00456 pointAt is -2, so three zeros go in front and the point follows the first.
        whole = std::string(static_cast<std::size_t>(1 - pointAt), '0') + whole;
        pointAt = 1;
    }
    // The digit after the last one kept must exist, since it decides the rounding.
    if (static_cast<int>(whole.size()) < pointAt + decimals + 1)
        whole.append(static_cast<std::size_t>(pointAt + decimals + 1) - whole.size(), '0');
    std::string kept = whole.substr(0, static_cast<std::size_t>(pointAt + decimals));
    // 1.005 is stored slightly low, but its 15 digits read 1.00500000000000, so two decimals give
    // 1.01.
    if (whole[static_cast<std::size_t>(pointAt + decimals)] >= '5') {
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9')
            kept[static_cast<std::size_t>(k--)] = '0';
        // The carry ran through every digit: 9.999 to two decimals turns 999 into 1000, and the
        // point moves to give 10.00.
        if (k < 0) {
            kept = "1" + kept;
            ++pointAt;
        } else {
            ++kept[static_cast<std::size_t>(k)];
        }
    }
    std::string integer = kept.substr(0, static_cast<std::size_t>(pointAt));
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    const std::string fraction = kept.substr(static_cast<std::size_t>(pointAt));
    // A negative value that rounds to zero loses its sign: -0.0001 to three decimals is "0.000".
    const bool zero = (integer + fraction).find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + integer + "." + fraction;
}

Result evaluate(const QueryRequest &request)
{
    // Tested before the name, so two empty texts are MissingInput even with an unknown
    // refrigerant. A single empty side reads as 0.
    if (request.lowText.empty() && request.highText.empty())
        return {QueryOutcome::MissingInput, {}, {}, false, {}, {}};
    for (Refrigerant refrigerant : kAllRefrigerants) {
        if (request.refrigerantText != nameOf(refrigerant))
            continue;
        if (!refrigerantEntry(refrigerant).fromTable()) {
            Result result{QueryOutcome::Answered, {}, {}, true, {}, {}};
            result.lowValue =
                correlationSide(refrigerant, Side::LowSide, request.mode, request.lowText);
            result.highValue =
                correlationSide(refrigerant, Side::HighSide, request.mode, request.highText);
            return result;
        }
        return {QueryOutcome::Answered,
                side(refrigerant, Side::LowSide, request.mode, request.lowText),
                side(refrigerant, Side::HighSide, request.mode, request.highText),
                false,
                {},
                {}};
    }
    return {QueryOutcome::UnknownRefrigerant, {}, {}, false, {}, {}};
}

} // namespace reference
