// Writes the refrigerants' table as JSON, one object a refrigerant in the
// order offered, for the tests that are not in C++: they go over every
// refrigerant as the program has it, not over a list of their own.
// Usage: refrigerant_table FILE

#include <ptquery/query_evaluator.h>
#include <ptquery/refrigerants.h>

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
        char numbers[120];
        std::snprintf(numbers, sizeof numbers, ",\"lowestCelsius\":%.17g,\"highestCelsius\":%.17g",
                      range.lowest, range.highest);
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
