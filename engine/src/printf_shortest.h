#pragma once

#include <string>

namespace ptquery {

// The shortest text that reads back as `value`, as std::to_chars(value)
// writes it (the fewer characters of fixed and scientific notation, fixed
// on a tie, and of the shortest digits those nearest the value), found with
// the C library's printf and strtod alone. For a standard library whose
// to_chars brings 100 KB of tables (libc++ for WebAssembly); the C library
// must round correctly and have no locale that changes the full stop.
std::string shortestFromPrintf(double value);

} // namespace ptquery
