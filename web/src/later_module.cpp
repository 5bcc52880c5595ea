// The page's second module, fetched after its first answer: the chart and
// the charge check.

#include "wasm_exports.h"
#include "web_answers.h"

namespace ptquery::web {

std::string moduleAnswer(std::string_view request)
{
    return laterAnswer(request);
}

} // namespace ptquery::web
