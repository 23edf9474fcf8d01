// The scheduler sits below the scene graph, in reef/runtime/Scheduler.h; this
// header keeps includes of its old place working.
#pragma once

#include "reef/runtime/Scheduler.h"
