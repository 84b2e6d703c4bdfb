// The cycle driver. Hill cycles are not built yet: the driver stops at once, exactly as it
// does after the key q, so that the program ends cleanly after start-up.
#include "app/cycle_driver.h"

#include "app/evolver.h"
#include "platform/console.h"

namespace tessaro {

void runCycleDriver(Evolver& evolver) {
    evolver.console.writeLine("Evolution is stopped");
    evolver.console.writeLine("Press any key to exit");
    evolver.console.waitKey();
}

}  // namespace tessaro
