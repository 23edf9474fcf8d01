/*
 * Fades to full opacity, 255; its reverse fades to 0, not back to the opacity before.
 */
#include "reef/action/FadeIn.h"

#include "reef/action/FadeOut.h"

namespace reef {

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration, uint8_t{255});
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

}  // namespace reef
