#pragma once

#include <QString>

namespace ptquery {

// The maker's details, set when the program is built (see the README). The
// web address is the one target of every web link in the program.
QString makerWebAddress();
QString makerMailAddress();
QString makerPhoneNumbers(); // the two numbers, separated by "/"
QString makerRightsLine();

} // namespace ptquery
