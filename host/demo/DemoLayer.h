// The demo's one screen: the sea floor, fish swimming by actions, rising
// bubbles, a Chinese title, a list of fish and a button.
//
// The button changes the title and logs "demo: button pressed"; tapping a row
// names its fish in the title; the back key ends the director. Everything is
// placed in design points of a 1024 x 576 window.
#pragma once

#include <string>
#include <vector>

#include "reef/particle/ParticleSystemQuad.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"
#include "reef/scene/Scene.h"
#include "reef/scene/Sprite.h"
#include "reef/ui/ControlButton.h"

namespace demo {

class FishList;

class DemoLayer : public reef::Layer {
public:
    /// A scene holding a new demo layer. Needs the demo atlas in the sprite-frame cache;
    /// whatever picture is missing is left out (logged).
    static reef::Scene* scene();
    static DemoLayer* create();
    bool init() override;

    /// Ends the director.
    void keyBackClicked() override;

    reef::LabelTTF* getTitleLabel() const { return title_; }
    reef::ControlButton* getButton() const { return button_; }
    FishList* getFishList() const { return list_; }
    /// The swimming fish, in the order they were added.
    const std::vector<reef::Sprite*>& getFish() const { return fish_; }
    reef::ParticleSystemQuad* getBubbles() const { return bubbles_; }

private:
    void addBackground();
    void addFish();
    void addBubbles();
    void addTitle();
    void addList();
    void addButton();
    void buttonPressed(reef::Ref* sender, reef::ControlEvent event);

    // Children of this layer; the tree keeps them alive.
    reef::LabelTTF* title_ = nullptr;
    reef::ControlButton* button_ = nullptr;
    FishList* list_ = nullptr;
    std::vector<reef::Sprite*> fish_;
    reef::ParticleSystemQuad* bubbles_ = nullptr;
    size_t phrase_ = 0;
};

}  // namespace demo
