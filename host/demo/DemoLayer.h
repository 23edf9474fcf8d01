// The demo's one screen, laid out by the scene file "ios/demo/Demo.ccbi":
// the sea floor, three fish, rising bubbles, a Chinese title on a banner, a
// list of fish and a button. The file places everything; this class makes it
// move and answer.
//
// Once the file is read, the fish swim by actions and the bubbles take the
// atlas frame "bubble.png". The button ("onChangeTitle" in the file) changes
// the title and logs "demo: button pressed"; tapping a row names its fish in
// the title; the back key ends the director.
#pragma once

#include <string>
#include <vector>

#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ccb/SelectorResolver.h"
#include "reef/particle/ParticleSystemQuad.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"
#include "reef/scene/Scene.h"
#include "reef/scene/Sprite.h"
#include "reef/ui/ControlButton.h"

namespace demo {

class FishList;

class DemoLayer : public reef::Layer,
                  public reef::MemberVariableAssigner,
                  public reef::SelectorResolver,
                  public reef::NodeLoaderListener {
public:
    /// The scene file, found through the file utilities.
    static constexpr char kSceneFile[] = "ios/demo/Demo.ccbi";

    /// A scene holding the demo layer read from kSceneFile; null (logged) when the file
    /// cannot be read or lacks a part the demo needs. Needs the demo atlas readable.
    static reef::Scene* scene();
    /// An empty layer, as the scene file's loader makes it.
    static DemoLayer* create();

    /// Ends the director.
    void keyBackClicked() override;

    reef::LabelTTF* getTitleLabel() const { return title_; }
    reef::ControlButton* getButton() const { return button_; }
    FishList* getFishList() const { return list_; }
    /// The swimming fish, in the order of the scene file.
    const std::vector<reef::Sprite*>& getFish() const { return fish_; }
    reef::ParticleSystemQuad* getBubbles() const { return bubbles_; }
    /// Whether the file gave every part the demo drives.
    bool isComplete() const;

    // --- Scene file ---
    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* name) override;
    reef::ControlHandler onResolveControlSelector(reef::Ref* target, const char* name) override;
    /// Sets the loaded parts going.
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

private:
    void fillBubbles();
    void changeTitle(reef::Ref* sender, reef::ControlEvent event);

    // Children of this layer; the tree keeps them alive.
    reef::LabelTTF* title_ = nullptr;
    reef::ControlButton* button_ = nullptr;
    FishList* list_ = nullptr;
    std::vector<reef::Sprite*> fish_;
    reef::ParticleSystemQuad* bubbles_ = nullptr;
    size_t phrase_ = 0;
};

}  // namespace demo
