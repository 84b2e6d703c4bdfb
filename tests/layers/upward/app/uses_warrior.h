// A higher layer using a lower one: the layer check must accept this include.
#pragma once
#include "warrior/instruction.h"
#include "uses_nothing.h"
