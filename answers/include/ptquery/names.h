#pragma once

// The names a person types for a refrigerant, a lookup direction or a unit,
// read the same way wherever they are typed: on the command line and in a
// link to the web page.

#include <ptquery/query_evaluator.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ptquery::answers {

// A name as the program compares it: full-width letters and digits as their
// ASCII forms, ℃ and ℉ as °C and °F (which they are), and without case.
std::string foldedName(std::string_view name);

// What a name stands for, compared as folded; nothing for an empty name or
// one that is none of them. A unit goes by the symbol the output prints
// (MPa, kgf/cm², °C) or its ASCII form (kgf/cm2, C); a direction by the
// command line's word (gauge-to-temp, …).
std::optional<Refrigerant> refrigerantNamed(std::string_view name);
std::optional<QueryMode> modeNamed(std::string_view name);
std::optional<PressureUnit> pressureUnitNamed(std::string_view name);
std::optional<TemperatureUnit> temperatureUnitNamed(std::string_view name);

// The refrigerants whose names hold `part`, compared as folded, in the
// list's order: all of them for an empty part.
std::vector<Refrigerant> refrigerantsHolding(std::string_view part);

} // namespace ptquery::answers
