// The standalone simulator reaching into the evolver: the layer check must report this include.
#pragma once
#include "mars/redcode.h"
#include "text/token_reader.h"
