// A lower layer that reaches up: the layer check must report this include.
#pragma once
#include "platform/files.h"
#include "app/evolver.h"
