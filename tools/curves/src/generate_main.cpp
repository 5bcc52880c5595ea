// Regenerates the engine's blend curves and the report of their figures
// from the parameter file:
//   curves_generate PARAMETERS.json CURVES.inc REPORT.json

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>

#include "blend_curves.h"
#include "json.h"
#include "output.h"
#include "published_equations.h"

using namespace ptquery::curves;

namespace {

bool writeFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage: curves_generate PARAMETERS.json CURVES.inc REPORT.json\n";
        return 2;
    }
    try {
        const ParameterSet set = ParameterSet::fromFile(argv[1]);
        const Json root = Json::parseFile(argv[1]);
        std::vector<ComponentCheck> components = componentChecks(set);
        std::vector<SelfCheckResult> selfChecks;
        std::vector<BlendResult> blends;
        for (const BlendDefinition &b : set.blends) {
            if (b.selfCheck) {
                bool found = false;
                for (const PublishedBlendEquations &p : kLemmon2003)
                    if (p.name == b.name) {
                        selfChecks.push_back(selfCheck(set, b, p));
                        found = true;
                    }
                if (!found)
                    throw std::runtime_error("no published equations for the self-check of " +
                                             b.name);
                continue;
            }
            blends.push_back(computeBlend(set, root, b));
            std::cerr << "curves_generate: " << b.name << " done\n";
        }
        if (!writeFile(argv[2], curvesFragment(set.name, blends)))
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        if (!writeFile(argv[3], report(set.name, components, selfChecks, blends)))
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception &e) {
        std::cerr << "curves_generate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
