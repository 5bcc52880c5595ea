#pragma once

#include <string>

namespace ptquery::cli {

// Why output could not be written, in Chinese, from the C library's errno:
// the common causes in words, any other with the system's own text.
std::string writeErrorReason(int error);

} // namespace ptquery::cli
