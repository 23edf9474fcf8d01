/*
 * Creates the autoreleased title layer and logs its destruction.
 */
#include "IntroLayer.h"

#include "reef/base/Log.h"

IntroLayer* IntroLayer::create() {
    return reef::createAutoreleased<IntroLayer>();
}

IntroLayer::~IntroLayer() {
    reef::log("~IntroLayer");
}
