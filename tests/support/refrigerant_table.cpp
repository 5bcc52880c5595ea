// Writes the refrigerants' table as JSON, one object a refrigerant in the
// order offered, for the tests that are not in C++: they go over every
// refrigerant as the program has it, not over a list of their own:
// its name, whether the built-in table holds it, its range, and whether
// each side's curve still rises at its top (low side, high side).
// Usage: refrigerant_table FILE

#include <ptquery/query_evaluator.h>
#include <ptquery/refrigerants.h>

#include "rising_top.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    using namespace ptquery;
    if (argc != 2) {
        std::fprintf(stderr, "usage: refrigerant_table FILE\n");
        return 2;
    }
    std::string json = "[\n";
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        const TemperatureRange range = temperatureRange(refrigerant);
        char numbers[160];
        std::snprintf(numbers, sizeof numbers,
                      ",\"lowestCelsius\":%.17g,\"highestCelsius\":%.17g,\"risesAtTop\":[%s,%s]",
                      range.lowest, range.highest,
                      testing::risesAtTop(refrigerant, Side::LowSide) ? "true" : "false",
                      testing::risesAtTop(refrigerant, Side::HighSide) ? "true" : "false");
        json += std::string(json.size() > 2 ? ",\n" : "") + "{\"name\":\"" +
                std::string(entry.name) +
                "\",\"fromTable\":" + (entry.fromTable() ? "true" : "false") + numbers + "}";
    }
    json += "\n]\n";
    std::FILE *file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
