// Fades a node to fully opaque over a duration.
#pragma once

#include "reef/action/FadeTo.h"

namespace reef {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    /// A FadeOut of the same duration.
    FadeTo* reverse() const override;
};

}  // namespace reef
