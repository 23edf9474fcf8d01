// The action base classes sit below the scene graph, in reef/runtime/Action.h;
// this header keeps includes of their old place working.
#pragma once

#include "reef/runtime/Action.h"
