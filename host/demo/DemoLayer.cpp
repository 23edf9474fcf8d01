#include "DemoLayer.h"

#include <iterator>

#include "FishList.h"
#include "reef/action/Actions.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/scene/LayerColor.h"

namespace demo {
namespace {

const char* const kPhrases[] = {"欢迎来到海底世界", "小鱼游来游去", "泡泡慢慢升起",
                                "按 Esc 键退出"};

constexpr char kBackground[] = "ios/ccbResources/bg01.jpg";
constexpr reef::Point kTitlePosition{512, 522};
constexpr float kTitleSize = 40;
constexpr reef::Rect kBanner{0, 490, 1024, 64};
constexpr reef::Rect kListRect{32, 72, 280, 300};
constexpr reef::Point kButtonPosition{880, 76};
constexpr reef::Size kButtonSize{180, 64};
constexpr float kButtonTitleSize = 26;

enum Depth {
    kBackDepth = -10,
    kFishDepth = 0,
    kBubbleDepth = 5,
    kBannerDepth = 8,
    kFrontDepth = 10
};

// Turns a fish round; the pictures face right.
reef::CallFuncN* turnRound() {
    return reef::CallFuncN::create([](reef::Node* node) {
        static_cast<reef::Sprite*>(node)->setFlipX(!static_cast<reef::Sprite*>(node)->isFlipX());
    });
}

// Out along `there`, turn, back along `back`, turn, for ever.
reef::Action* swimToAndFro(reef::ActionInterval* there, reef::ActionInterval* back) {
    return reef::RepeatForever::create(
        reef::Sequence::create(there, turnRound(), back, turnRound()));
}

reef::Action* bob(float height, float seconds) {
    auto* up = reef::EaseSineInOut::create(reef::MoveBy::create(seconds, {0, height}));
    auto* down = reef::EaseSineInOut::create(reef::MoveBy::create(seconds, {0, -height}));
    return reef::RepeatForever::create(reef::Sequence::create(up, down));
}

}  // namespace

reef::Scene* DemoLayer::scene() {
    reef::Scene* scene = reef::Scene::create();
    if (DemoLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    return reef::createAutoreleased<DemoLayer>();
}

bool DemoLayer::init() {
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    addBackground();
    addFish();
    addBubbles();
    addTitle();
    addList();
    addButton();
    return true;
}

void DemoLayer::addBackground() {
    reef::Size win = reef::Director::getInstance()->getWinSize();
    // The picture is taller than the window; centred, its sea floor and surface are cut evenly.
    if (auto* background = reef::Sprite::create(kBackground)) {
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background, kBackDepth);
    }
}

void DemoLayer::addFish() {
    struct Swimmer {
        const char* frame;
        reef::Point start;
        bool facingLeft;
        reef::Action* (*motion)();
    };
    const Swimmer swimmers[] = {
        {"fish_clown.png",
         {430, 400},
         false,
         [] {
             return swimToAndFro(reef::MoveBy::create(5, {480, 0}),
                                 reef::MoveBy::create(5, {-480, 0}));
         }},
        {"fish_tang.png", {820, 280}, true, [] { return bob(24, 1.5f); }},
        {"fish_lemon.png",
         {560, 210},
         false,
         [] {
             reef::BezierConfig out{{240, 0}, {80, 90}, {160, -90}};
             return swimToAndFro(reef::BezierBy::create(4, out),
                                 reef::BezierBy::create(4, out.reversed()));
         }},
    };
    for (const Swimmer& swimmer : swimmers) {
        reef::Sprite* fish = reef::Sprite::createWithSpriteFrameName(swimmer.frame);
        if (!fish)
            continue;
        fish->setPosition(swimmer.start);
        fish->setFlipX(swimmer.facingLeft);
        fish->runAction(swimmer.motion());
        addChild(fish, kFishDepth);
        fish_.push_back(fish);
    }
}

void DemoLayer::addBubbles() {
    reef::SpriteFrame* bubble =
        reef::SpriteFrameCache::getInstance()->spriteFrameByName("bubble.png");
    if (!bubble)
        return;
    bubbles_ = reef::ParticleSystemQuad::createWithTotalParticles(60);
    bubbles_->setTextureWithRect(bubble->getTexture(), bubble->getRect());
    bubbles_->setPosition(680, -10);
    bubbles_->setPositionVariance({320, 0});
    bubbles_->setEmissionRate(8);
    bubbles_->setLife(7);
    bubbles_->setLifeVariance(1);
    bubbles_->setAngle(90);
    bubbles_->setAngleVariance(8);
    bubbles_->setSpeed(70);
    bubbles_->setSpeedVariance(25);
    bubbles_->setTangentialAccelerationVariance(12);
    bubbles_->setStartSize(18);
    bubbles_->setStartSizeVariance(8);
    bubbles_->setStartColor({1, 1, 1, 0.9f});
    bubbles_->setEndColor({1, 1, 1, 0.35f});
    addChild(bubbles_, kBubbleDepth);
}

void DemoLayer::addTitle() {
    auto* banner =
        reef::LayerColor::create({0, 20, 40, 110}, kBanner.size.width, kBanner.size.height);
    banner->setPosition(kBanner.origin);
    addChild(banner, kBannerDepth);
    title_ = reef::LabelTTF::create(kPhrases[0], "", kTitleSize);
    title_->setPosition(kTitlePosition);
    addChild(title_, kFrontDepth);
}

void DemoLayer::addList() {
    list_ = FishList::create(kListRect.size);
    list_->setPosition(kListRect.origin);
    list_->setRowTouchedHandler([this](int row, const std::string& name) {
        reef::log("demo: row %d touched (%s)", row, name.c_str());
        title_->setString("你点了：" + name);
    });
    addChild(list_, kFrontDepth);
}

void DemoLayer::addButton() {
    button_ = reef::ControlButton::create("换一句", "", kButtonTitleSize);
    reef::SpriteFrameCache* frames = reef::SpriteFrameCache::getInstance();
    if (frames->hasSpriteFrame("button_normal.png")) {
        button_->setBackgroundSpriteFrameForState(frames->spriteFrameByName("button_normal.png"),
                                                  reef::ControlState::Normal);
    }
    if (frames->hasSpriteFrame("button_pressed.png")) {
        button_->setBackgroundSpriteFrameForState(frames->spriteFrameByName("button_pressed.png"),
                                                  reef::ControlState::Highlighted);
    }
    button_->setTitleColorForState({12, 40, 70}, reef::ControlState::Normal);
    button_->setPreferredSize(kButtonSize);
    button_->setPosition(kButtonPosition);
    button_->addTargetWithActionForControlEvents(
        this, reef::controlSelector(&DemoLayer::buttonPressed), reef::ControlEvent::TouchUpInside);
    addChild(button_, kFrontDepth);
    // Scripts and the window test tap here.
    reef::log("demo: button at %.0f,%.0f", kButtonPosition.x, kButtonPosition.y);
}

void DemoLayer::buttonPressed(reef::Ref*, reef::ControlEvent) {
    reef::log("demo: button pressed");
    phrase_ = (phrase_ + 1) % std::size(kPhrases);
    title_->setString(kPhrases[phrase_]);
}

void DemoLayer::keyBackClicked() {
    reef::log("demo: back key, quitting");
    reef::Director::getInstance()->end();
}

}  // namespace demo
