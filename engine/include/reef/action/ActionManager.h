// The action manager sits below the scene graph, in reef/runtime/ActionManager.h;
// this header keeps includes of its old place working.
#pragma once

#include "reef/runtime/ActionManager.h"
