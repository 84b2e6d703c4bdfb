// The processor cores this process may run on.
#pragma once

namespace tessaro {

// The cores of the machine this process is allowed to use (a run started under taskset, or in a
// container limited to some cores, gets those); at least 1.
int usableCores();

}  // namespace tessaro
