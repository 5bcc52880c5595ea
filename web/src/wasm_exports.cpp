// A module's whole interface to the page: it writes a request into the
// buffer it is given, asks for the answer, and reads it (UTF-8 both ways).
// Each of the page's modules is this with its own moduleAnswer.

#include "wasm_exports.h"

#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

// Far more than any request the page makes (a few boxes' texts), and far
// less than the memory the module may grow to: a larger one is refused
// rather than taken at the cost of every request after it.
constexpr std::size_t kMostRequestBytes = std::size_t{1} << 20;

// Held by malloc, which says when it has no room, rather than by a string,
// whose allocation would trap the module without exceptions.
char *request = nullptr;
std::size_t requestSize = 0;
std::string answerText;

} // namespace

extern "C" {

// Room for a request of `size` bytes, or 0 (and no request) when the module
// cannot hold one that large.
[[clang::export_name("request_buffer")]] char *requestBuffer(std::size_t size)
{
    std::free(request);
    request = nullptr;
    requestSize = 0;
    if (size > kMostRequestBytes)
        return nullptr;
    request = static_cast<char *>(std::malloc(size > 0 ? size : 1));
    if (request)
        requestSize = size;
    return request;
}

// Answers the request in the buffer; the answer's length in bytes.
[[clang::export_name("answer")]] std::size_t answer()
{
    answerText = ptquery::web::moduleAnswer(std::string_view(request ? request : "", requestSize));
    return answerText.size();
}

[[clang::export_name("answer_text")]] const char *answerData()
{
    return answerText.data();
}
}
