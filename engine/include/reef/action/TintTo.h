// Changes a node's colour to a value over a duration.
#pragma once

#include "reef/base/Color.h"
#include "reef/runtime/Action.h"

namespace reef {

class TintTo : public ActionInterval {
public:
    /// Tints to `color` in `duration` seconds.
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Color3B endColor_;
    Color3B startColor_;
};

}  // namespace reef
