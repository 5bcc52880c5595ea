#pragma once

// The page's charge check and a charge's CO₂ equivalent, requests of their
// own beside the lookup's (web_answers.h lists them all):
//   charge REFRIGERANT MODE LOW_TEXT HIGH_TEXT PRESSURE_UNIT TEMPERATURE_UNIT AIR LOW_SCALE
//          SUCTION_TEXT LIQUID_TEXT none|fixed-orifice|expansion-valve WB_TEXT DB_TEXT TARGET_TEXT
//   co2    REFRIGERANT KILOGRAMS_TEXT
// The readings are the lookup's boxes, read in its mode; a figure is worked
// out where its reading and its line temperature are both there.

#include <string>
#include <string_view>
#include <vector>

namespace ptquery::web {

std::string chargeAnswer(const std::vector<std::string_view> &fields);
std::string co2Answer(const std::vector<std::string_view> &fields);

} // namespace ptquery::web
