#pragma once

#include <string>

namespace ptquery {

// The shortest text that reads back as `value`, as std::to_chars(value)
// writes it (the fewer characters of fixed and scientific notation, fixed
// on a tie, and of the shortest digits those nearest the value), found with
// the exact decimal arithmetic of exact_decimal.h. For a standard library
// whose to_chars brings 100 KB of tables or has no double (libc++ for
// WebAssembly).
std::string portableShortest(double value);

} // namespace ptquery
