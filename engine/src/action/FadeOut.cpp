/*
 * Fades to opacity 0; its reverse fades to 255, whatever the opacity was before.
 */
#include "reef/action/FadeOut.h"

#include "reef/action/FadeIn.h"

namespace reef {

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, uint8_t{0});
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace reef
