#pragma once

// The data files the generator reads, each checked when it is read: the
// mixture model's parameters (components, pairs, blends, published values),
// the pure fluids' equations of state, and the published correlations kept
// as published.

#include <string>
#include <vector>

#include "curve_fit.h"
#include "json.h"
#include "mixture_model.h"

namespace ptquery::curves {

// A pure fluid's reference equation of state and what its file says of it.
struct PureFluid {
    Component component;
    std::string file;
    // The paper, as its entry's eos_reference gives it: "authors, journal
    // volume (year) pages".
    std::string reference;
    std::string chemicalName; // empty where the file has none
    std::string safetyClass;  // likewise
    // The lowest temperature the equation holds at: its paper's, where the
    // file quotes it, else the file's triple point or lower limit.
    double equationStartsKelvin = 0;
    bool startsAtTriplePoint = true;
    // Saturation pressures from the file's own solver (°C, kPa), to check
    // this one's against; and its normal boiling point (0 where none).
    std::vector<std::pair<double, double>> checkPointsKPa;
    double fileBoilingKelvin = 0;
    // The file's range (°C), where it states one, to compare with the
    // generator's.
    std::vector<double> fileRangeCelsius;
};

// A correlation kept as published, with what its file says of it.
struct PublishedCorrelation {
    std::string name;
    std::string alsoWritten;
    std::string chemicalName;
    std::string safetyClass;
    std::string reference;
    bool blend = false;
    CorrelationCurve bubble; // a pure fluid's one curve
    CorrelationCurve dew;
    double lowestCelsius = 0;
    double highestCelsius = 0;
    double criticalCelsius = 0;
    // The file's check points, computed from the coefficients (°C, kPa on
    // the bubble or one curve, kPa on the dew curve or 0).
    struct Check {
        double celsius;
        double kPa;
        double dewKPa;
    };
    std::vector<Check> checks;
    double deviationPercent = -1; // from its equation of state; -1 where unknown
    double boilingCelsius = 0;
    bool hasBoilingPoint = false;
};

struct DataSet {
    std::string mixturesFile;
    ParameterSet mixtures;
    Json mixturesRoot;                    // for its published values
    std::vector<PureFluid> pureFluids;    // the pure fluids' file
    std::vector<PureFluid> mixtureFluids; // the mixtures' components, as pure fluids
    std::vector<PublishedCorrelation> published;

    static DataSet fromFiles(const std::string &mixtures, const std::string &pureFluids,
                             const std::string &published);

    // A pure fluid by name: from the pure fluids' file, else among the
    // mixtures' components; nullptr where neither has it.
    const PureFluid *pureFluid(const std::string &name) const;
    const PublishedCorrelation *publishedCorrelation(const std::string &name) const;
    const BlendDefinition *blend(const std::string &name) const;
};

} // namespace ptquery::curves
