// tessaro-bench: the program entry of the bench scoring command, a thin main over
// runBenchCommand with the process's arguments and standard streams.
#include <iostream>
#include <string>
#include <vector>

#include "app/bench_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = tessaro::runBenchCommand(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
