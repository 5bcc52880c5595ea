#pragma once

// The arguments as typed, and as CLI11 is given them. CLI11 takes an
// argument that begins with "-" for an option unless a digit follows; a
// negative number written otherwise ("-.5", "-５", and "-inf", to be refused
// as a number) is given to it as a stand-in that begins with "-0", chosen
// unlike every argument typed, and read back as typed wherever a value is
// read or an argument named.

#include <map>
#include <string>
#include <vector>

namespace ptquery::cli {

class Arguments {
public:
    explicit Arguments(std::vector<std::string> typed);

    // What CLI11 reads, last first, as it takes them.
    std::vector<std::string> forParser() const { return {parsed_.rbegin(), parsed_.rend()}; }

    const std::vector<std::string> &typed() const { return typed_; }

    // A value CLI11 hands back, as it was typed.
    std::string typed(const std::string &value) const;

private:
    std::vector<std::string> typed_, parsed_;
    std::map<std::string, std::string> standIns_;
};

} // namespace ptquery::cli
