// The module's whole interface to the page: it writes a request into the
// buffer it is given, asks for the answer, and reads it (UTF-8 both ways).

#include "web_answers.h"

#include <cstddef>
#include <string>

namespace {

std::string request;
std::string answerText;

} // namespace

extern "C" {

// Room for a request of `size` bytes.
[[clang::export_name("request_buffer")]] char *requestBuffer(std::size_t size)
{
    request.resize(size);
    return request.data();
}

// Answers the request in the buffer; the answer's length in bytes.
[[clang::export_name("answer")]] std::size_t answer()
{
    answerText = ptquery::web::answer(request);
    return answerText.size();
}

[[clang::export_name("answer_text")]] const char *answerData()
{
    return answerText.data();
}
}
