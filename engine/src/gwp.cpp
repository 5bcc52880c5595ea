#include "ptquery/gwp.h"

#include "ptquery/number_writing.h"

#include <algorithm>

namespace ptquery {
namespace {

inline constexpr std::optional<double> kNotListed = std::nullopt;

// Generated from data/gwp.json when the build is configured.
constexpr SubstanceGwp kSubstances[] = {
#include "gwp_values.inc"
};

constexpr double kKilogramsPerTonne = 1000;

} // namespace

std::span<const SubstanceGwp> substanceGwps()
{
    return kSubstances;
}

const SubstanceGwp *substanceGwp(std::string_view name)
{
    const auto found = std::find_if(
        std::begin(kSubstances), std::end(kSubstances), [name](const SubstanceGwp &substance) {
            return substance.name == name || (!substance.also.empty() && substance.also == name);
        });
    return found == std::end(kSubstances) ? nullptr : &*found;
}

std::optional<double> massWeightedGwp(std::span<const BlendComponent> components)
{
    double sum = 0;
    for (const BlendComponent &component : components) {
        const SubstanceGwp *substance = substanceGwp(component.name);
        if (substance == nullptr || !substance->gwp100)
            return std::nullopt;
        sum += component.massFraction * *substance->gwp100;
    }
    return sum;
}

std::optional<double> refrigerantGwp(Refrigerant refrigerant)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    if (entry.composition.empty()) {
        const SubstanceGwp *substance = substanceGwp(entry.name);
        return substance ? substance->gwp100 : std::nullopt;
    }
    const std::optional<double> weighted =
        massWeightedGwp(std::span(entry.composition.components.data(), entry.composition.size()));
    if (!weighted)
        return std::nullopt;
    return shownValue(*weighted, 0);
}

double co2EquivalentTonnes(double kilograms, double gwp100)
{
    return kilograms * gwp100 / kKilogramsPerTonne;
}

} // namespace ptquery
