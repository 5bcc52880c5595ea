#pragma once

// ptquery-cli charge REFRIGERANT LOW HIGH --suction-line T --liquid-line T:
// a charge checked from one set of readings, its target from the air
// (--indoor-wb, --outdoor-db: a fixed orifice) or from the nameplate
// (--target-subcooling, --expansion-valve), and a charge's CO₂ equivalent.

#include "arguments.h"

#include <ptquery/answers.h>

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace ptquery::cli {

// The sub-command and its values as CLI11 is given them.
struct ChargeCommand {
    CLI::App *command = nullptr;
    std::string mode, low, high, suctionLine, liquidLine, wetBulb, dryBulb, targetSubcooling,
        lowUnit, kilograms;
    bool expansionValve = false;
    CLI::Option *modeOption = nullptr, *wetBulbOption = nullptr, *dryBulbOption = nullptr,
                *targetOption = nullptr, *lowUnitOption = nullptr, *kilogramsOption = nullptr;
};

// Declares `charge` on `app`; its REFRIGERANT goes into `refrigerant`,
// checked by `refrigerantName`, and its options join `options`, each to be
// given once.
void declareCharge(CLI::App &app, ChargeCommand &charge, std::string &refrigerant,
                   const Arguments &arguments, const CLI::Validator &refrigerantName,
                   const std::string &refrigerantHelp, std::vector<CLI::Option *> &options);

// The check of what was parsed, in `units`, as `rendering` writes it; a
// mistake in its values is a UsageError.
answers::Answer chargeAnswer(const ChargeCommand &charge, Refrigerant refrigerant,
                             const Units &units, answers::Rendering rendering,
                             const Arguments &arguments);

} // namespace ptquery::cli
