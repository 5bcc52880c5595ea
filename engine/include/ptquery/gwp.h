#pragma once

// The 100-year global warming potentials of the substances refrigerants are
// and are made of, from the tree's data/gwp.json, and a refrigerant's from
// them: a blend's weighted by its components' mass fractions.

#include "ptquery/refrigerants.h"

#include <optional>
#include <span>
#include <string_view>

namespace ptquery {

struct SubstanceGwp {
    std::string_view name; // as ASHRAE 34 numbers it: "R32", "R1234ze(E)"
    std::string_view also; // the name a refrigerant's entry gives it, where another
    // Relative to the same mass of CO2 over 100 years; empty where none of
    // the reports lists the substance.
    std::optional<double> gwp100;
    // The table the value is from, in a few Chinese words.
    std::string_view source;
};

// Every substance, in the order of its ASHRAE number.
std::span<const SubstanceGwp> substanceGwps();

// The substance of a name, by either of its names; null for one not listed.
const SubstanceGwp *substanceGwp(std::string_view name);

// The GWP of a mixture: the sum of each component's by its mass fraction
// (the EU F-gas rules' method), unrounded; empty where a component's is not
// known.
std::optional<double> massWeightedGwp(std::span<const BlendComponent> components);

// A refrigerant's GWP as people are told it: a pure fluid's as its table
// gives it, a blend's to the whole number. Empty where it is not known.
std::optional<double> refrigerantGwp(Refrigerant refrigerant);

// The CO2 equivalent of a mass of refrigerant: kg x GWP, in tonnes.
double co2EquivalentTonnes(double kilograms, double gwp100);

} // namespace ptquery
