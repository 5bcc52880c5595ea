#pragma once

#include <string>
#include <string_view>

namespace ptquery::web {

// What the module answers (web_answers.h): one of the page's modules' part.
std::string moduleAnswer(std::string_view request);

} // namespace ptquery::web
