#pragma once

// How the page's requests read their fields, for every request alike: a
// box's text as the command line reads a number, the units and the air, the
// refrigerant; and how a refusal is written.

#include <ptquery/number_argument.h>
#include <ptquery/query_evaluator.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ptquery::web {

// A request's fields, one a line.
std::vector<std::string_view> fieldsOf(std::string_view request);

std::string refused(std::string_view message);
std::string_view yes(bool value);

// A value typed into a box: its text without the blanks a keyboard or a
// paste leaves at either end, and what the command line's reading makes of
// it.
struct Typed {
    std::string_view text;
    answers::NumberArgument kind = answers::NumberArgument::NotANumber;
    std::optional<double> value;

    bool empty() const { return text.empty(); }
};
Typed typed(std::string_view text);

// Why a typed text gives no number, as a sentence about `what` ("" for a
// box, which is named where the sentence stands).
std::string unreadSentence(const Typed &value, std::string_view what);

// The units and the air of a request, or why they cannot be used.
struct UnitsOrMessage {
    Units units;
    std::string message;
};
// The air a gauge reading is taken against, AIR as a request gives it
// (kpa:VALUE or altitude:METRES), or why it cannot be.
UnitsOrMessage airOf(std::string_view air, Units units);
UnitsOrMessage unitsOf(std::string_view pressure, std::string_view temperature,
                       std::string_view air);

// The unit of a low side's gauge readings as a request names it: empty for
// the pressure unit, or the vacuum scale of a compound gauge whose other
// scale the pressure unit is (inHg beside psi). Empty where it is neither.
struct LowScale {
    bool known = false;
    std::optional<PressureUnit> unit; // none: the pressure unit
};
LowScale lowScaleOf(std::string_view name, PressureUnit pressure);

// A request's refrigerant and units, or why they cannot be used.
struct Subject {
    Refrigerant refrigerant{};
    Units units;
    std::string message;
};
Subject subjectOf(std::string_view name, std::string_view pressure, std::string_view temperature,
                  std::string_view air);

std::string atmosphereJson(const Units &units);

} // namespace ptquery::web
