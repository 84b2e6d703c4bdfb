// tessaro-mars: the Redcode simulator's command-line program.
// All work happens in the library; this only forwards the argument vector.
#include <iostream>
#include <string>
#include <vector>

#include "mars/command_line.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return mars::runMarsCommandLine(args, std::cout, std::cerr);
}
