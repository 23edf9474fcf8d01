// The relative cubic Bezier movement of a fish that also turns the fish to face the way
// it has just moved (from its previous position to its current one).
#pragma once

#include "reef/action/BezierBy.h"

class FishBezierBy : public reef::BezierBy {
public:
    static FishBezierBy* create(float duration, const reef::BezierConfig& config);
    FishBezierBy* clone() const override;
    void update(float progress) override;
};
