// A number drawn with digit pictures: a sprite showing the empty frame, with
// one child sprite per character of the decimal text. Neighbouring digits
// overlap by 4 points; the content size covers the digits.
#pragma once

#include <cstdint>

#include "reef/scene/Sprite.h"

/// The digit pictures a number is drawn with, by the style numbers the screens use.
enum class NumberType : int {
    /// "no0_f_fish_ui.PNG"..., or "rn0_f_fish_ui.PNG"... when highlighted (double rewards).
    Plain = 1,
    /// "szx0_f_fish_ui.PNG"... on a green plate, or a red one when highlighted: a coin stack's
    /// amount.
    CoinStack = 7,
};

class NumSprite : public reef::Sprite {
public:
    /// `value` in the digits of `style`; `highlight` picks the highlighted digits of the plain
    /// style and the red plate of the coin-stack style. Autoreleased.
    static NumSprite* create(int value, NumberType style, bool highlight);

    bool init() override;
    /// Sets the opacity of the number and of every digit (fades act on the whole number).
    void setOpacity(uint8_t opacity) override;

private:
    void addDigits(int value, NumberType style, bool highlight);
    void addPlate(bool red, const reef::Size& digitSize, int digitCount);
};
