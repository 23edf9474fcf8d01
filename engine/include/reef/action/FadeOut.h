// Fades a node to fully transparent over a duration.
#pragma once

#include "reef/action/FadeTo.h"

namespace reef {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    /// A FadeIn of the same duration.
    FadeTo* reverse() const override;
};

}  // namespace reef
