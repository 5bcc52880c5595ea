#pragma once

namespace ptquery {

// What the whole program shares before its first window opens: names, the
// icon, font substitutions and the default control font. Needs a
// QApplication.
void setUpApplication();

} // namespace ptquery
