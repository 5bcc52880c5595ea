#pragma once

// The project's list of refrigerants (data/refrigerants.json): one entry a
// refrigerant, in the order offered, each resolved against the data files
// and checked, every field, before any curve is computed.

#include <limits>
#include <string>
#include <vector>

#include "data_set.h"

namespace ptquery::curves {

enum class CurveSource { Table, EquationOfState, MixtureModel, PublishedCorrelation };

// A blend's composition tolerances and where they are from; `text` empty
// where there are none.
struct ToleranceSource {
    std::string text;
    std::string source;
    // Why a printed tolerance is not used: its row in the source is
    // doubtful. Empty where it is.
    std::string doubtful;
};

struct RefrigerantPlan {
    std::string name;
    CurveSource source = CurveSource::Table;
    std::string equation;     // its name in the data files
    std::string chemicalName; // empty for a blend: its composition is its name
    std::string safetyClass;  // 未查到 where no file gives one
    std::string reference;
    std::string note;

    // The range's ends, where the entry sets them (NaN where not); the
    // lowest at the triple point itself.
    double lowestCelsius = std::numeric_limits<double>::quiet_NaN();
    bool lowestAtTriplePoint = false;
    double highestCelsius = std::numeric_limits<double>::quiet_NaN();

    // The built-in table's.
    bool tableBubbleAndDew = false;
    double criticalCelsius = 0;
    std::string deviation;
    double reliableToCelsius = std::numeric_limits<double>::infinity();

    // A blend's.
    const BlendDefinition *blend = nullptr;
    ToleranceSource tolerances;
    std::string agreement;
    std::string agreementEnglish; // the same, for the documents' tables in English
    std::string newerParameterSet;

    const PureFluid *pureFluid = nullptr;
    const PublishedCorrelation *published = nullptr;

    bool isBlend() const { return blend != nullptr; }
};

struct RefrigerantList {
    std::string file;
    std::string mixturesFile;
    std::string pureFluidsFile;
    std::string publishedFile;
    // The same as the generated files name them, the same wherever the
    // tree is: "data/refrigerants.json", "data/shared/mixtures-2.json".
    std::string displayName;
    std::string mixturesName;
    std::string pureFluidsName;
    std::string publishedName;
    std::vector<RefrigerantPlan> refrigerants;
};

// Reads the list and its data files (named in it, relative to it) and checks
// every entry against them. The data set must outlive the plans.
RefrigerantList readList(const std::string &path, DataSet &data);

// "R1234yf" after "R600a" after "R507A": by the number, then by what
// follows; RC318 counts as 318, RE170 as 170, after R170.
bool ashraeBefore(const std::string &a, const std::string &b);

} // namespace ptquery::curves
