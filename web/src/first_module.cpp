// The page's first module: what its first answer and its lookup need.

#include "wasm_exports.h"
#include "web_answers.h"

namespace ptquery::web {

std::string moduleAnswer(std::string_view request)
{
    return firstAnswer(request);
}

} // namespace ptquery::web
