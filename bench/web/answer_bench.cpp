// The page's lookup answered natively, for the ratio of the page's cost to
// the engine's: the same request page_bench.mjs times in the browser.
// Usage: web_answer_bench [COUNT]

#include "web_answers.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 200000;
    const std::string request = "lookup\nR407C\ngauge-to-temp\n0.56\n2.2\nMPa\nC\nkpa:101.325\n";
    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i)
        bytes += ptquery::web::answer(request).size();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    std::printf("one lookup natively (R407C, both sides, notes): %.2f us (%zu bytes)\n",
                spent.count() / static_cast<double>(count),
                bytes / static_cast<std::size_t>(count));
}
