// A layer using itself: the layer check must accept this include.
#pragma once
#include "platform/files.h"
