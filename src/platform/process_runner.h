// Starting a program directly from an argument vector and reading the first line it prints.
// No command interpreter is involved, so no character of any argument is interpreted.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

// Runs arguments[0] (looked up on PATH when it holds no slash) with the whole vector as its
// arguments, in a process group of its own, with standard input from /dev/null. Returns the first
// line of its standard output without the line end; empty when the program cannot be started or
// prints nothing. The child runs in workDir ("." keeps ours) and is always waited for. Safe to call
// from several threads at once.
std::string runProcessFirstLine(const std::vector<std::string>& arguments, const std::string& workDir = ".");

}  // namespace tessaro
