// The floor for the command line's benchmark: the least C++ program, linked
// with the C++ library as ptquery-cli is, that writes a line and exits.

#include <cstdio>
#include <string>

int main(int argc, char **)
{
    const std::string line = "bare " + std::to_string(argc);
    std::puts(line.c_str());
    return 0;
}
