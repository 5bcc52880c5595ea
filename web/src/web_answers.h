#pragma once

// What the web page asks of the engine, and what it is told: one request, a
// few lines of text, in; one JSON object, every number in it already written
// as it is shown, out. The page itself formats no number it shows, so that
// its answers are the engine's to the last digit wherever it runs. Each
// answer is read from the answers layer's model of it (answers.h), as the
// command line's text and JSON are.
//
// A request is its fields, one a line; the first names it:
//   info
//   lookup   REFRIGERANT MODE LOW_TEXT HIGH_TEXT PRESSURE_UNIT TEMPERATURE_UNIT AIR LOW_SCALE
//   chart    REFRIGERANT PRESSURE_UNIT TEMPERATURE_UNIT AIR
//   link     REFRIGERANT MODE PRESSURE_UNIT TEMPERATURE_UNIT AIR LOW_SCALE
//   convert  pressure|temperature|difference FROM_UNIT TO_UNIT TEXT
//   find     PART_OF_A_NAME
//   number   TEXT
// and the charge check's (web_charge.h): charge, co2.
// Names are read as the command line reads them (any case, full width):
// MODE is the command line's (gauge-to-temp, …), units are written as on
// the command line (MPa, kPa, bar, psi, kgf/cm2; C, F) or as shown (kgf/cm²,
// °C, ℃), and AIR is kpa:VALUE or altitude:METRES. LOW_SCALE is empty, or
// the vacuum scale of a compound gauge the low side is read on, beside its
// other scale as PRESSURE_UNIT (inHg beside psi). Every text is read as the
// command line reads a number (the whole text one number, full-width forms
// and the minus sign mended), blanks at either end left out; a lookup's
// side whose box holds no number is answered by why. A link's fields may be
// empty (not in the link); `link` says what each stands for and why one
// cannot be taken. `convert` writes a box's value in another unit; `find`
// gives the refrigerants whose names hold a part of one.

#include <string>
#include <string_view>

namespace ptquery::web {

std::string answer(std::string_view request);

} // namespace ptquery::web
