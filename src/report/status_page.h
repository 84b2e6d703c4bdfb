// The status page index.htm: header template, parameter table, hill table, the soup panels and
// footer template, written through indexhtm.tmp.
#pragma once

#include <string>
#include <vector>

#include "report/page_input.h"

namespace tessaro {

inline constexpr const char* pageFileName = "index.htm";
inline constexpr const char* pageScratchName = "indexhtm.tmp";

// Every line of the page, without line ends, in order.
std::vector<std::string> statusPageLines(const StatusPageInput& input);

// The lines of a template read token by token: every token one line, at least one line.
std::vector<std::string> templateLines(const std::string& path);

// The parameter table and the hill table of the page.
std::vector<std::string> parameterTableLines(const StatusPageInput& input);
std::vector<std::string> hillTableLines(const StatusPageInput& input);

// Writes the page to indexhtm.tmp in the working directory, copies it over index.htm (replacing
// it atomically) and deletes indexhtm.tmp. Failures are silent.
void writeStatusPage(const StatusPageInput& input);

}  // namespace tessaro
