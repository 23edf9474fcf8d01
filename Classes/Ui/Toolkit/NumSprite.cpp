/*
 * Builds a number out of child sprites, one per character from left to right, with a coloured
 * plate beneath for coin stacks. create runs init, which puts up the empty frame, and then
 * addDigits, which measures the pictures and passes their size and count to addPlate. The digits
 * are laid once, at creation.
 */
#include "Ui/Toolkit/NumSprite.h"

#include <cstdio>

#include "Ui/Toolkit/FrameSprite.h"
#include "reef/base/Log.h"

namespace {

constexpr float kDigitOverlap = 4;
// The plate is added after the digits, so the z-orders are what keep it beneath them.
constexpr int kDigitZOrder = 5;
constexpr int kPlateZOrder = 0;
constexpr const char* kPlateFrameName = "gb_03.PNG";
// The plate picture stands 18 wide and 64 high; turned a quarter it lies under the digits.
constexpr float kPlatePictureWidth = 18;
constexpr float kPlatePictureHeight = 64;
constexpr uint8_t kPlateOpacity = 180;

const char* digitFramePattern(NumberType style, bool highlight) {
    switch (style) {
        case NumberType::Plain:
            return highlight ? "rn%c_f_fish_ui.PNG" : "no%c_f_fish_ui.PNG";
        case NumberType::CoinStack:
            // `highlight` plays no part here; addPlate shows it as the plate's colour.
            return "szx%c_f_fish_ui.PNG";
    }
    // Reached when a number that is no enumerator was cast to NumberType.
    reef::log("NumSprite: number style %d has no digits; showing plain ones",
              static_cast<int>(style));
    return "no%c_f_fish_ui.PNG";
}

}  // namespace

NumSprite* NumSprite::create(int value, NumberType style, bool highlight) {
    NumSprite* number = reef::createAutoreleased<NumSprite>();
    if (number)
        number->addDigits(value, style, highlight);
    return number;
}

bool NumSprite::init() {
    if (!Sprite::init())
        return false;
    showFrame(*this, kEmptyFrameName);
    return true;
}

void NumSprite::setOpacity(uint8_t opacity) {
    Sprite::setOpacity(opacity);
    // The plate is a child as well, so its own 180 gives way to this value.
    setChildrenOpacity(*this, opacity);
}

void NumSprite::addDigits(int value, NumberType style, bool highlight) {
    char text[256];
    std::snprintf(text, sizeof text, "%d", value);
    const char* pattern = digitFramePattern(style, highlight);
    reef::Size digitSize;
    int count = 0;
    for (; text[count] != '\0'; ++count) {
        char frameName[64];
        // A minus sign passes through the pattern like a digit: -5 asks for "no-_f_fish_ui.PNG"
        // and then "no5_f_fish_ui.PNG".
        std::snprintf(frameName, sizeof frameName, pattern, text[count]);
        reef::Sprite* digit = createFrameSprite(frameName);
        digitSize = digit->getContentSize();
        digit->setAnchorPoint({0, 0});
        // Digits 30 wide stand 26 apart, at x 0, 26 and 52.
        digit->setPosition((digitSize.width - kDigitOverlap) * count, 0);
        addChild(digit, kDigitZOrder);
    }
    // The last character's size stands for all of them, so the pictures of a style are taken to be
    // equally large. Three digits of 30 by 40 give 78 by 40.
    setContentSize({(digitSize.width - kDigitOverlap) * count, digitSize.height});
    if (style == NumberType::CoinStack)
        addPlate(highlight, digitSize, count);
}

void NumSprite::addPlate(bool red, const reef::Size& digitSize, int digitCount) {
    // Turned a quarter about its bottom centre, the plate runs right from just left of the
    // first digit and stands 2 points below and 6 above the digits.
    reef::Sprite* plate = createFrameSprite(kPlateFrameName);
    plate->setRotation(90);
    plate->setColor(red ? reef::Color3B::red() : reef::Color3B::green());
    plate->setOpacity(kPlateOpacity);
    // After the quarter turn the picture's width runs up the screen and its height along the
    // number, so scaleX fits the height and scaleY the length. Three digits of 30 by 40 give 48 /
    // 18, about 2.67, and 90 / 64, about 1.41.
    plate->setScaleX((digitSize.height + 8) / kPlatePictureWidth);
    plate->setScaleY(((digitSize.width - kDigitOverlap) * digitCount + 12) / kPlatePictureHeight);
    plate->setAnchorPoint({0.5f, 0});
    // Starting at -6 with 12 points of extra length leaves 6 points over at both ends: digits
    // covering 0 to 78 get a plate from -6 to 84.
    plate->setPosition(-6, digitSize.height / 2 + 2);
    addChild(plate, kPlateZOrder);
}
