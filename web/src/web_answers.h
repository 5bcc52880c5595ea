#pragma once

// What the web page asks of the engine, and what it is told: one request, a
// few lines of text, in; one JSON object, every number in it already written
// as it is shown, out. The page itself formats no number it shows, so that
// its answers are the engine's to the last digit wherever it runs.
//
// A request is its fields, one a line; the first names it:
//   info
//   lookup   REFRIGERANT MODE LOW_TEXT HIGH_TEXT PRESSURE_UNIT TEMPERATURE_UNIT AIR
//   line     superheat|subcool REFRIGERANT GAUGE_TEXT LINE_TEXT PRESSURE_UNIT TEMPERATURE_UNIT AIR
//   chart    REFRIGERANT PRESSURE_UNIT TEMPERATURE_UNIT AIR
// MODE is the command line's (gauge-to-temp, …), units are written as on the
// command line (MPa, kPa, bar, psi, kgf/cm2; C, F), and AIR is kpa:VALUE or
// altitude:METRES. Texts are read the window's way (lookup) or must be
// numbers (line, AIR).

#include <string>
#include <string_view>

namespace ptquery::web {

std::string answer(std::string_view request);

} // namespace ptquery::web
