/*
 * Builds the demo screen from its scene file and connects the parts. scene() registers the loaders
 * and starts the reader, which hands each named node to onAssignMember and asks
 * onResolveControlSelector for the button's handler. onNodeLoaded then sets up bubbles and list,
 * provided that all members arrived. From there on, row taps and button presses both write to the
 * same title label.
 */
#include "DemoLayer.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "ClassLoader.h"
#include "FishList.h"
#include "reef/action/Actions.h"
#include "reef/base/Log.h"
#include "reef/ccb/LayerLoader.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/SceneReader.h"
#include "reef/ccb/ScrollViewLoader.h"
#include "reef/core/Director.h"
#include "reef/render/SpriteFrameCache.h"

namespace demo {
namespace {

// The title the file shows first, then what the button cycles through.
const char* const kPhrases[] = {"欢迎来到海底世界", "小鱼游来游去", "泡泡慢慢升起",
                                "按 Esc 键退出"};

constexpr char kBubbleFrame[] = "bubble.png";

// Turns a fish round; the pictures face right.
reef::CallFuncN* turnRound() {
    // The cast is unchecked, so this action may run on sprites alone; onAssignMember tests the
    // kind before it starts a motion. Each round flips twice, so a fish begins the next round
    // facing as it did at first.
    return reef::CallFuncN::create([](reef::Node* node) {
        auto* fish = static_cast<reef::Sprite*>(node);
        fish->setFlipX(!fish->isFlipX());
    });
}

// Out along `there`, turn, back along `back`, turn, for ever.
reef::Action* swimToAndFro(reef::ActionInterval* there, reef::ActionInterval* back) {
    return reef::RepeatForever::create(
        reef::Sequence::create(there, turnRound(), back, turnRound()));
}

reef::Action* cruise() {
    // The two legs cancel out, 480 points right and 480 left at 96 points a second, so the fish
    // does not drift however often the round repeats.
    return swimToAndFro(reef::MoveBy::create(5, {480, 0}), reef::MoveBy::create(5, {-480, 0}));
}

reef::Action* hover() {
    // Easing slows the fish at both ends of the 24-point rise, which hides the change of
    // direction. There is no turn, as the fish does not move sideways.
    auto* up = reef::EaseSineInOut::create(reef::MoveBy::create(1.5f, {0, 24}));
    auto* down = reef::EaseSineInOut::create(reef::MoveBy::create(1.5f, {0, -24}));
    return reef::RepeatForever::create(reef::Sequence::create(up, down));
}

reef::Action* weave() {
    reef::BezierConfig out{{240, 0}, {80, 90}, {160, -90}};
    // The way back is derived from `out`, so a change to the curve changes both legs together.
    return swimToAndFro(reef::BezierBy::create(4, out), reef::BezierBy::create(4, out.reversed()));
}

// The fish members of the scene file and how each swims from where the file puts it.
struct Swimmer {
    const char* member;
    reef::Action* (*motion)();
};
// isComplete() compares the number of fish with the size of this table, so a new entry here also
// needs a sprite of that name in the scene file, or the scene is refused.
constexpr Swimmer kSwimmers[] = {{"clown", cruise}, {"tang", hover}, {"lemon", weave}};

const Swimmer* swimmerNamed(std::string_view member) {
    for (const Swimmer& swimmer : kSwimmers) {
        if (member == swimmer.member)
            return &swimmer;
    }
    return nullptr;
}

// The node as the kind its member must be, or null with a log line.
template <typename T>
T* memberOfKind(reef::Node* node, const char* memberName) {
    // A null node fails the cast too and is logged in the same way.
    T* typed = dynamic_cast<T*>(node);
    if (!typed)
        reef::log("demo: scene member '%s' is of the wrong kind; left out", memberName);
    return typed;
}

void registerLoaders() {
    // The first registration stays, so doing this for every scene is harmless.
    reef::NodeLoaderLibrary* library = reef::NodeLoaderLibrary::getInstance();
    // The names are the class names the scene file uses; the second template argument decides
    // which properties of the file are understood.
    library->registerNodeLoader("DemoLayer", ClassLoader<DemoLayer, reef::LayerLoader>::loader());
    library->registerNodeLoader("FishList",
                                ClassLoader<FishList, reef::ScrollViewLoader>::loader());
}

}  // namespace

reef::Scene* DemoLayer::scene() {
    // The loaders must be in the library before the file is read, or its custom classes could not
    // be made.
    registerLoaders();
    auto* reader = reef::SceneReader::create(reef::NodeLoaderLibrary::getInstance());
    reef::Node* root = reader->readNodeGraphFromFile(kSceneFile);
    auto* layer = dynamic_cast<DemoLayer*>(root);
    if (!layer) {
        // A null root means that the read itself failed; this message is for a file that was read
        // but has another class at its root.
        if (root)
            reef::log("demo: the root of %s is not a DemoLayer", kSceneFile);
        return nullptr;
    }
    // Nothing is logged here because onNodeLoaded has already named the members it needs.
    if (!layer->isComplete())
        return nullptr;
    reef::Scene* scene = reef::Scene::create();
    scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    return reef::createAutoreleased<DemoLayer>();
}

bool DemoLayer::isComplete() const {
    return title_ && button_ && list_ && bubbles_ && fish_.size() == std::size(kSwimmers);
}

// True means that the name is known, even when the node was of the wrong kind. In that case the
// pointer stays null, or the fish is left out, and isComplete() reports the gap later.
bool DemoLayer::onAssignMember(reef::Ref*, const char* memberName, reef::Node* node) {
    std::string_view name(memberName);
    if (name == "title") {
        title_ = memberOfKind<reef::LabelTTF>(node, memberName);
    } else if (name == "button") {
        button_ = memberOfKind<reef::ControlButton>(node, memberName);
    } else if (name == "fishList") {
        list_ = memberOfKind<FishList>(node, memberName);
    } else if (name == "bubbles") {
        bubbles_ = memberOfKind<reef::ParticleSystemQuad>(node, memberName);
    } else if (const Swimmer* swimmer = swimmerNamed(name)) {
        if (auto* fish = memberOfKind<reef::Sprite>(node, memberName)) {
            // The motion function is called per fish, so each sprite gets an action of its own.
            fish->runAction(swimmer->motion());
            fish_.push_back(fish);
        }
    } else {
        return false;
    }
    return true;
}

reef::MenuSelector DemoLayer::onResolveMenuSelector(reef::Ref*, const char*) {
    return nullptr;
}

reef::ControlHandler DemoLayer::onResolveControlSelector(reef::Ref*, const char* name) {
    if (std::strcmp(name, "onChangeTitle") == 0)
        return reef::controlSelector(&DemoLayer::changeTitle);
    return nullptr;
}

void DemoLayer::onNodeLoaded(reef::Node*, reef::NodeLoader*) {
    // Everything below uses the member pointers without further tests, so an incomplete layer must
    // stop here.
    if (!isComplete()) {
        reef::log(
            "demo: %s needs the members title, button, fishList, bubbles, clown, tang "
            "and lemon",
            kSceneFile);
        return;
    }
    fillBubbles();
    // The handler captures this layer; the list is its child and is kept by the same tree.
    list_->setRowTouchedHandler([this](int row, const std::string& name) {
        reef::log("demo: row %d touched (%s)", row, name.c_str());
        title_->setString("你点了：" + name);
    });
    // Scripts and the window test tap here.
    reef::Point centre = button_->getParent()->convertToWorldSpace(button_->getPosition());
    reef::log("demo: button at %.0f,%.0f", centre.x, centre.y);
}

void DemoLayer::fillBubbles() {
    reef::SpriteFrame* bubble =
        reef::SpriteFrameCache::getInstance()->spriteFrameByName(kBubbleFrame);
    // Without the frame, the bubbles keep the texture they were loaded with.
    if (bubble)
        bubbles_->setTextureWithRect(bubble->getTexture(), bubble->getRect());
}

void DemoLayer::changeTitle(reef::Ref*, reef::ControlEvent) {
    reef::log("demo: button pressed");
    // The index starts at 0, the phrase already on show, so the first press gives phrase 1. After
    // phrase 3 it wraps: (3 + 1) % 4 = 0.
    phrase_ = (phrase_ + 1) % std::size(kPhrases);
    title_->setString(kPhrases[phrase_]);
}

void DemoLayer::keyBackClicked() {
    reef::log("demo: back key, quitting");
    reef::Director::getInstance()->end();
}

}  // namespace demo
