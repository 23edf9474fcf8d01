#include "reef/runtime/EngineContext.h"

namespace reef {

EngineContext::EngineContext() = default;
EngineContext::~EngineContext() = default;

EngineContext& EngineContext::current() {
    // Never destroyed: objects released during static destruction may still ask for it.
    static EngineContext* context = new EngineContext();
    return *context;
}

}  // namespace reef
