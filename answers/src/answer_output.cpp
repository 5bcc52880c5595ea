#include <ptquery/answer_output.h>

#include <ptquery/text_rules.h>

#include <cmath>
#include <cstdint>

namespace ptquery::answers {

double lowestTemperature(Refrigerant refrigerant, TemperatureUnit unit)
{
    return fromCelsius(temperatureRange(refrigerant).lowest, unit);
}

double highestTemperature(Refrigerant refrigerant, TemperatureUnit unit)
{
    return fromCelsius(temperatureRange(refrigerant).highest, unit);
}

double wholeDegree(double value, bool up)
{
    const double nearest = std::round(value);
    if (std::fabs(value - nearest) < 1e-9)
        return nearest;
    return up ? std::ceil(value) : std::floor(value);
}

AltitudeLimits altitudeLimits()
{
    // The standard atmosphere inverted, p = p0 (1 - k h)^n, gives each end to
    // within a metre; the whole metre is then found by the atmosphere itself.
    const auto nearAltitude = [](double kPa) {
        return std::floor((1 - std::pow(kPa / 101.325, 1 / 5.25588)) / 2.25577e-5);
    };
    double lowest = nearAltitude(kHighestAtmosphereKPa);
    while (standardAtmosphereKPa(lowest) > kHighestAtmosphereKPa)
        ++lowest;
    while (standardAtmosphereKPa(lowest - 1) <= kHighestAtmosphereKPa)
        --lowest;
    double highest = nearAltitude(kLowestAtmosphereKPa);
    while (standardAtmosphereKPa(highest) < kLowestAtmosphereKPa)
        --highest;
    while (standardAtmosphereKPa(highest + 1) >= kLowestAtmosphereKPa)
        ++highest;
    return {lowest, highest};
}

std::string fixed(double value, std::size_t decimals)
{
    return formatFixed(value, decimals);
}

std::string fixedOr(const std::optional<double> &value, std::size_t decimals,
                    std::string_view absent)
{
    return value ? fixed(*value, decimals) : std::string(absent);
}

std::string atmosphereText(const Atmosphere &outside)
{
    constexpr std::size_t kMostGivenDecimals = 3;
    constexpr std::size_t kComputedDecimals = 2;
    if (shownValue(outside.kPa, kMostGivenDecimals) == outside.kPa)
        return shortest(outside.kPa);
    return fixed(outside.kPa, kComputedDecimals);
}

bool shownBelowZero(double value, std::size_t decimals)
{
    return fixed(value, decimals).front() == '-';
}

std::string shortest(double value)
{
    if (value == 0)
        value = 0; // no "-0"
    return formatShortest(value);
}

namespace {

// `text` quoted as a JSON string at the end of `out`: printable ASCII as it
// is, a run of it at a time; with `utf8`, every well-formed character from
// U+00A0 on too (but the line and paragraph separators, which some readers
// of JSON take for line ends); the rest as \u escapes, what is not UTF-8 as
// U+FFFD.
void appendJsonString(std::string &out, std::string_view text, bool utf8)
{
    constexpr char kHex[] = "0123456789abcdef";
    const auto escape = [&](std::uint32_t unit) {
        const char digits[] = {'\\', 'u', kHex[unit >> 12 & 0xF], kHex[unit >> 8 & 0xF],
                               kHex[unit >> 4 & 0xF], kHex[unit & 0xF]};
        out.append(digits, sizeof digits);
    };
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        std::size_t plain = i;
        while (plain < text.size()) {
            const auto byte = static_cast<unsigned char>(text[plain]);
            if (byte < 0x20 || byte >= 0x7F || byte == '"' || byte == '\\')
                break;
            ++plain;
        }
        out.append(text.data() + i, plain - i);
        i = plain;
        if (i == text.size())
            break;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            const char escaped[] = {'\\', static_cast<char>(byte)};
            out.append(escaped, sizeof escaped);
            ++i;
            continue;
        }
        std::uint32_t code = 0xFFFD;
        std::size_t length = 1;
        const std::size_t expected = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        if (byte < 0x80) {
            code = byte;
        } else if (byte >= 0xC2 && byte <= 0xF4 && i + expected <= text.size()) {
            std::uint32_t value = byte & (0x7Fu >> expected);
            bool wellFormed = true;
            for (std::size_t k = 1; k < expected; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                wellFormed = wellFormed && (next & 0xC0) == 0x80;
                value = value << 6 | (next & 0x3Fu);
            }
            const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (wellFormed && value >= least[expected] && value <= 0x10FFFF &&
                (value < 0xD800 || value > 0xDFFF)) {
                code = value;
                length = expected;
            }
        }
        if (utf8 && code >= 0xA0 && code != 0x2028 && code != 0x2029 &&
            (code != 0xFFFD || length == 3)) {
            out.append(text.data() + i, length);
        } else if (code > 0xFFFF) {
            escape(0xD800 + ((code - 0x10000) >> 10));
            escape(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            escape(code);
        }
        i += length;
    }
    out += '"';
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    appendJsonString(quoted, text, false);
    return quoted;
}

std::string jsonStringInUtf8(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    appendJsonString(quoted, text, true);
    return quoted;
}

void appendJsonStringInUtf8(std::string &out, std::string_view text)
{
    appendJsonString(out, text, true);
}

std::string htmlEscaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

namespace {

struct ModeKey {
    QueryMode mode;
    std::string_view key;
};

constexpr ModeKey kModeKeys[] = {
    {QueryMode::GaugeToTemperature, "gauge-to-temp"},
    {QueryMode::AbsoluteToTemperature, "abs-to-temp"},
    {QueryMode::TemperatureToGauge, "temp-to-gauge"},
    {QueryMode::TemperatureToAbsolute, "temp-to-abs"},
};

} // namespace

std::string_view modeKey(QueryMode mode)
{
    for (const ModeKey &entry : kModeKeys)
        if (entry.mode == mode)
            return entry.key;
    return {};
}

std::optional<QueryMode> modeFromKey(std::string_view key)
{
    for (const ModeKey &entry : kModeKeys)
        if (entry.key == key)
            return entry.mode;
    return std::nullopt;
}

std::string_view curveKey(Curve curve)
{
    switch (curve) {
    case Curve::Bubble:
        return "bubble";
    case Curve::Dew:
        return "dew";
    case Curve::Single:
        break;
    }
    return "single";
}

std::string_view curveWord(Curve curve)
{
    switch (curve) {
    case Curve::Bubble:
        return "泡点";
    case Curve::Dew:
        return "露点";
    case Curve::Single:
        break;
    }
    return "";
}

} // namespace ptquery::answers
