#pragma once

// The arguments as typed, and as CLI11 is given them. CLI11 takes an
// argument that begins with "-" for an option unless a digit follows; a
// negative number written otherwise ("-.5", "-５", and "-inf", to be refused
// as a number) is given to it as a stand-in, and read back as typed wherever
// a value is read or an argument named. A stand-in holds a NUL, which no
// argument can (the system hands a program NUL-terminated strings), so that
// nothing typed, alone or after "--option=", is ever taken for one.

#include <CLI/CLI.hpp>

#include <map>
#include <string>
#include <vector>

namespace ptquery::cli {

class Arguments {
public:
    explicit Arguments(std::vector<std::string> typed) : typed_(std::move(typed)) {}

    // Reads the arguments as CLI11 will take them, against the options
    // `program` declares, and refuses (UsageError) what CLI11 would read
    // otherwise than as typed: a flag given a value ("--json=1", "--json=")
    // takes none. An option's value given empty after "=" ("--pressure-unit=")
    // is its value, empty, rather than the argument after it.
    void prepare(const CLI::App &program);

    // What CLI11 reads, last first, as it takes them.
    std::vector<std::string> forParser() const { return {parsed_.rbegin(), parsed_.rend()}; }

    const std::vector<std::string> &typed() const { return typed_; }

    // A value CLI11 hands back, as it was typed.
    std::string typed(const std::string &value) const;
    // A text of CLI11's with every stand-in in it as typed.
    std::string typedIn(std::string text) const;

private:
    // The argument as CLI11 gets it: itself, or its stand-in.
    std::string given(const std::string &argument);

    std::vector<std::string> typed_, parsed_;
    std::map<std::string, std::string> standIns_;
};

} // namespace ptquery::cli
