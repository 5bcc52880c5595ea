// The least module a page can answer with: the engine's table lookup for one
// refrigerant (R22, the page's first) and its fixed-point writer, nothing of
// the answers layer, the notes or the other refrigerants. page_bench.mjs
// serves it in a page of one line, as the floor under the page's first answer.

#include <ptquery/number_writing.h>
#include <ptquery/saturation_lookup.h>
#include <ptquery/saturation_table.h>

#include <cstddef>
#include <optional>

namespace {

char text[64];

std::size_t written(const std::optional<double> &celsius, char *out)
{
    if (!celsius)
        return 0;
    return ptquery::writeFixed(*celsius, 2, out);
}

} // namespace

extern "C" {

// The saturation temperatures at two gauge pressures in MPa, against the
// standard air, written into the text one after the other with a blank
// between; their length.
[[clang::export_name("floor_answer")]] std::size_t floorAnswer(double lowMPa, double highMPa)
{
    const ptquery::PressureColumn &column =
        ptquery::SaturationTable::builtIn().column(ptquery::refrigerantNamed("R22"), ptquery::Side::LowSide);
    std::size_t length = written(ptquery::saturationTemperature(column, lowMPa * 1000 + 101.325), text);
    text[length++] = ' ';
    return length + written(ptquery::saturationTemperature(column, highMPa * 1000 + 101.325), text + length);
}

[[clang::export_name("floor_text")]] const char *floorText()
{
    return text;
}
}
