// The same requests to the page's answers on two builds of the engine, for
// the differential test: one answer a line, each after its request, so that
// the first line two builds differ on shows the request too.
//
// Standard input is the fuzzer's inputs, each as its length in decimal, a
// line break and its bytes: each is asked as the window's lookup in every
// unit and air pressure below. Then come `count` requests of every kind made
// from a seeded generator (integer arithmetic only, the same on every
// platform), and as many number texts of any length and magnitude, read
// and written back.
//
// Usage: web_differential COUNT < inputs
//        web_differential info      (the info answer alone, for the site)

#include "web_answers.h"

#include <ptquery/refrigerants.h>
#include <ptquery/text_rules.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kModes[] = {"gauge-to-temp", "abs-to-temp", "temp-to-gauge",
                                       "temp-to-abs"};
constexpr std::string_view kPressureUnits[] = {"MPa", "kPa", "bar", "psi", "kgf/cm2"};
constexpr std::string_view kTemperatureUnits[] = {"C", "F"};
// A low side's scale: the pressure unit's, or a compound gauge's vacuum
// scale (taken beside psi, refused beside any other).
constexpr std::string_view kLowScales[] = {"", "", "inHg"};
constexpr std::string_view kMethods[] = {"none", "fixed-orifice", "expansion-valve"};
constexpr std::string_view kAirs[] = {"kpa:101.325", "kpa:79.5", "altitude:2000", "altitude:-400",
                                      "kpa:119.99"};

// SplitMix64: a fixed sequence from a seed.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    template <typename T, std::size_t N> T pick(const T (&items)[N]) { return items[below(N)]; }

private:
    std::uint64_t state_;
};

// A value as a technician might type it: mostly a plain decimal in a range
// that reaches past the data's ends, now and then with something odd.
std::string typedValue(Generator &random)
{
    // With bytes that are no text: a lone surrogate, CSI, a right-to-left
    // override, an overlong slash, 0xFF.
    constexpr std::string_view kOdd[] = {"",
                                         " ",
                                         "abc",
                                         "0,3",
                                         "１２．５",
                                         "-0",
                                         "1e2",
                                         "+.5",
                                         "12abc",
                                         "5。6",
                                         "-",
                                         "1e400",
                                         "7 .5",
                                         "&H10",
                                         "\xed\xa0\x80",
                                         "\xc2\x9b"
                                         "2J",
                                         "\xe2\x80\xae"
                                         "1",
                                         "\xc0\xaf",
                                         "\xff"
                                         "1",
                                         "−0.05"};
    if (random.below(10) == 0)
        return std::string(random.pick(kOdd));
    const long long whole = static_cast<long long>(random.below(2600)) - 1200; // -120.0 .. 139.9
    const int tenths = static_cast<int>(random.below(1000));
    std::string text = whole < 0 && whole / 10 == 0 ? "-" : "";
    text += std::to_string(whole / 10);
    text += '.';
    text += std::to_string((whole < 0 ? -whole : whole) % 10);
    text += std::to_string(tenths);
    // Pressures in MPa are mostly below 8: scale some down.
    if (random.below(2) == 0) {
        text = "0.";
        text += std::to_string(random.below(100000));
    }
    return text;
}

// A number text of any length and magnitude: the engine's slow paths read
// and write these with the C library where the standard library falls short.
std::string anyNumber(Generator &random)
{
    std::string text = random.below(2) == 0 ? "-" : "";
    const std::size_t digits = 1 + random.below(40);
    for (std::size_t i = 0; i < digits; ++i) {
        text += static_cast<char>('0' + random.below(10));
        if (i == 0 && random.below(2) == 0)
            text += '.';
    }
    return text + "e" + std::to_string(static_cast<long>(random.below(700)) - 350);
}

// How the engine reads a text and writes what it read back, in full.
void read(std::string_view text)
{
    const double value = ptquery::parseLeadingNumber(text);
    std::cout << "# " << ptquery::formatShortest(value) << ' ' << ptquery::formatFixed(value, 2)
              << ' ' << ptquery::formatFixed(value, 3) << '\n';
}

void ask(const std::string &request)
{
    std::string shown = request;
    for (char &c : shown)
        if (c == '\n')
            c = '|';
    std::cout << "? " << shown << '\n' << ptquery::web::answer(request) << '\n';
}

std::string joined(const std::vector<std::string_view> &fields)
{
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += fields[i];
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    using ptquery::kRefrigerants;
    if (argc > 1 && std::string_view(argv[1]) == "info") {
        // What the site's build writes into the page, so that the page
        // starts without asking.
        std::cout << ptquery::web::answer("info");
        return 0;
    }
    const long count = argc > 1 ? std::stol(argv[1]) : 3000;

    ask("info");
    // The fuzzer's inputs: byte 0 the mode, byte 1 the refrigerant, then the
    // low and the high text split at a NUL (the fuzzer's own layout, with a
    // refrigerant past the list's end written as text).
    std::string length;
    while (std::getline(std::cin, length) && !length.empty()) {
        std::string input(std::stoul(length), '\0');
        std::cin.read(input.data(), static_cast<std::streamsize>(input.size()));
        read(input);
        if (input.size() < 2)
            continue;
        const std::string_view mode = kModes[static_cast<unsigned char>(input[0]) % 4];
        std::string_view rest = std::string_view(input).substr(2);
        std::string refrigerant;
        if (static_cast<unsigned char>(input[1]) < std::size(kRefrigerants)) {
            refrigerant = kRefrigerants[static_cast<unsigned char>(input[1])].name;
        } else {
            const std::size_t end = rest.find('\0');
            refrigerant = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        const std::size_t split = rest.find('\0');
        const std::string_view low = rest.substr(0, split);
        const std::string_view high =
            split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
        for (std::string_view pressure : kPressureUnits)
            for (std::string_view temperature : kTemperatureUnits)
                for (std::string_view air : kAirs)
                    ask(joined({"lookup", refrigerant, mode, low, high, pressure, temperature, air,
                                pressure == "psi" ? "inHg" : ""}));
    }

    Generator random(20261222);
    for (const auto &entry : kRefrigerants)
        for (std::string_view pressure : kPressureUnits)
            for (std::string_view temperature : kTemperatureUnits)
                ask(joined({"chart", entry.name, pressure, temperature, random.pick(kAirs)}));
    for (long i = 0; i < count; ++i)
        read(anyNumber(random));
    for (long i = 0; i < count; ++i) {
        const std::string_view refrigerant =
            kRefrigerants[random.below(std::size(kRefrigerants))].name;
        const std::string_view pressure = random.pick(kPressureUnits);
        const std::string_view temperature = random.pick(kTemperatureUnits);
        // Now and then an altitude of any height the standard atmosphere
        // covers, whose air pressure comes from the C library's pow.
        const std::string air =
            random.below(3) == 0
                ? "altitude:" + std::to_string(static_cast<long>(random.below(115000)) - 5000) +
                      "e-1"
                : std::string(random.pick(kAirs));
        const std::string low = typedValue(random);
        const std::string high = typedValue(random);
        const std::string_view lowScale = random.pick(kLowScales);
        const std::size_t kind = random.below(9);
        if (kind < 2) {
            const std::string suction = typedValue(random);
            const std::string liquid = typedValue(random);
            const std::string wetBulb = typedValue(random);
            const std::string dryBulb = typedValue(random);
            const std::string target = typedValue(random);
            ask(joined({"charge", refrigerant, random.pick(kModes), low, high, pressure,
                        temperature, air, lowScale, suction, liquid, random.pick(kMethods), wetBulb,
                        dryBulb, target}));
        } else if (kind == 2) {
            ask(joined(
                {"link", refrigerant, random.pick(kModes), pressure, temperature, air, lowScale}));
        } else if (kind == 3) {
            ask(joined({"convert", random.below(2) == 0 ? "pressure" : "temperature",
                        random.below(2) == 0 ? pressure : temperature,
                        random.below(4) == 0 ? "inHg" : random.pick(kPressureUnits), low}));
        } else if (kind == 4) {
            ask(joined({"co2", refrigerant, low}));
            ask(joined({"find", random.below(2) == 0 ? low : refrigerant.substr(1, 2)}));
        } else {
            ask(joined({"lookup", refrigerant, random.pick(kModes), low, high, pressure,
                        temperature, air, lowScale}));
        }
    }
    std::cout.flush();
    return std::cout ? 0 : 3;
}
