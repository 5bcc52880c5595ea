#pragma once

// The text rules: how a typed number is read (number_reading.h), what a
// Chinese input method types read as what it stands for (full_width.h), and
// how numbers are written (number_writing.h).

#include "ptquery/full_width.h"
#include "ptquery/number_reading.h"
#include "ptquery/number_writing.h"
