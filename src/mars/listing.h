// The listing of an assembled warrior, as printed before the results when not brief.
// Values are shown in -coresize/2 .. coresize/2.
#pragma once

#include <string>

#include "mars/redcode.h"

namespace mars {

std::string formatListing(const LoadedWarrior& warrior);

}  // namespace mars
