/*
 * Builds a coin stack from the top down: the base layer ends up highest and each new coin goes in
 * below it. init() builds the base through updateGold, and goAnimate, called once afterwards,
 * schedules that same method for the rest. The number of children tells updateGold which layer
 * comes next, so the label must be added last.
 */
#include "Ui/Battle/GoldSprite.h"

#include "Ui/Toolkit/FrameSprite.h"
#include "Ui/Toolkit/NumSprite.h"
#include "reef/action/MoveBy.h"
#include "reef/base/Log.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/SceneReader.h"

namespace {

constexpr const char* kBaseFileName = "jinbizhu.ccbi";
constexpr int kBaseLayerTag = 0;
constexpr const char* kCoinFrameName = "gb_03.PNG";
constexpr float kLayerInterval = 0.03f;
constexpr float kLayerStep = 7;
constexpr float kCoinScale = 0.5f;
constexpr float kLabelScale = 0.7f;
const reef::Point kLabelPosition{17, 15};

// The first coin layer of the base file, taken out of the file's tree.
reef::RefPtr<reef::Node> readBaseLayer() {
    auto* reader = reef::SceneReader::create(reef::NodeLoaderLibrary::getInstance());
    reef::Node* root = reader->readNodeGraphFromFile(kBaseFileName);
    reef::Node* layer = root ? root->getChildByTag(kBaseLayerTag) : nullptr;
    if (root && !layer)
        reef::log("GoldSprite: '%s' has no layer with tag %d; the stack has no base", kBaseFileName,
                  kBaseLayerTag);
    // Taking the layer out of the tree drops its parent's reference, so this one must be held
    // first to keep the layer alive.
    auto kept = reef::RefPtr<reef::Node>::retain(layer);
    if (layer)
        layer->removeFromParentAndCleanup(false);
    return kept;
}

}  // namespace

GoldSprite* GoldSprite::create(int amount, int height, bool redPlate) {
    return reef::createAutoreleased<GoldSprite>(amount, height, redPlate);
}

bool GoldSprite::init(int amount, int height, bool redPlate) {
    if (!Sprite::init())
        return false;
    amount_ = amount;
    height_ = height;
    redPlate_ = redPlate;
    showFrame(*this, kEmptyFrameName);
    // The fields must be set by now: this call reads the height, and a stack of height 1 also gets
    // its label here.
    updateGold(0);
    return true;
}

void GoldSprite::goAnimate() {
    // A height of 1 would turn the repeat count below into -1, which wraps to a huge unsigned
    // number.
    if (height_ < 2)
        return;
    // The first layer is built already: height - 1 runs remain, the first and height - 2 more.
    schedule(reef::scheduleSelector(&GoldSprite::updateGold), kLayerInterval,
             static_cast<unsigned>(height_ - 2));
}

void GoldSprite::updateGold(float) {
    int layers = static_cast<int>(getChildrenCount());
    if (layers == 0) {
        addFirstLayer();
    } else {
        addCoinLayer(layers);
        runAction(reef::MoveBy::create(kLayerInterval, {0, kLayerStep}));
    }
    // With height 3, init() sees 0 layers and the two timed runs see 1 and 2; the last meets 2 >=
    // 2 and adds the label.
    if (layers >= height_ - 1)
        addLabel();
}

void GoldSprite::setOpacity(uint8_t opacity) {
    Sprite::setOpacity(opacity);
    setChildrenOpacity(*this, opacity);
}

void GoldSprite::addFirstLayer() {
    if (reef::RefPtr<reef::Node> base = readBaseLayer())
        addChild(base.get());
}

void GoldSprite::addCoinLayer(int layer) {
    reef::Sprite* coin = createFrameSprite(kCoinFrameName);
    coin->setScale(kCoinScale);
    coin->setRotation(90);
    coin->setAnchorPoint({0.5f, 0});
    // Layer 2 sits at y = -14, and by the end of its move the stack has risen 14, so the newest
    // coin stands at the original foot.
    coin->setPosition(0, -kLayerStep * layer);
    addChild(coin);
}

void GoldSprite::addLabel() {
    NumSprite* label = NumSprite::create(amount_, NumberType::CoinStack, redPlate_);
    label->setPosition(kLabelPosition);
    label->setScale(kLabelScale);
    addChild(label);
}
