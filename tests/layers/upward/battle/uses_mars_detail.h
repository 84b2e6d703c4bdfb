// A layer reaching into the simulator's private engine: the layer check must report this include.
#pragma once
#include "mars/command_line.h"
#include "mars/detail/simulator.h"
