/*
 * Shows a digit by swapping the frame of a single sprite. init draws the first 0 through
 * setNumber, so the digit frames should be in the cache before one is created.
 */
#include "Ui/Toolkit/RollNum.h"

#include <cstdio>

#include "Ui/Toolkit/FrameSprite.h"
#include "reef/base/Log.h"

namespace {

constexpr float kDigitScale = 0.5f;

}  // namespace

RollNum* RollNum::create() {
    return reef::createAutoreleased<RollNum>();
}

bool RollNum::init() {
    if (!Sprite::init())
        return false;
    setScale(kDigitScale);
    setNumber(0);
    return true;
}

void RollNum::setNumber(int digit) {
    // Without this check 12 would ask the cache for a frame named "no12_f_fish_ui.PNG".
    if (digit < 0 || digit > 9) {
        reef::log("RollNum: %d is not a digit; the counter keeps showing the last one", digit);
        return;
    }
    char frameName[32];
    std::snprintf(frameName, sizeof frameName, "no%d_f_fish_ui.PNG", digit);
    showFrame(*this, frameName);
}
