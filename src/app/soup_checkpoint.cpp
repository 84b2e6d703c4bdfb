// The periodic soup save's stage: the time test here, the saving of the changed cells in the soup layer.
#include "app/soup_checkpoint.h"

#include "app/evolver.h"

namespace tessaro {

void soupCheckpointStage(Evolver& evolver, SoupCheckpoint::Clock::time_point now) {
    SoupCheckpoint& checkpoint = evolver.soupCheckpoint;
    if (now - checkpoint.last < soupCheckpointInterval) return;
    checkpoint.last = now;
    SoupFilesContext context{evolver.settings, evolver.soup, evolver.random, evolver.console, evolver.workDir};
    saveChangedCells(context, checkpoint.saved);
}

}  // namespace tessaro
