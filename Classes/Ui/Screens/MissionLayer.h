// The mission panel: over the running battle, the stage's two missions as two
// cards (fish, caught out of asked, under way or finished) and the reward that
// finishing both pays. It changes no data. Opened by the battle with automatic
// closing (3 s) or from the mission tip (until closed).
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"

class GameLayer;

class MissionLayer : public reef::Layer, public SceneFileRoot {
public:
    /// Seconds after which a panel opened with automatic closing closes itself.
    static constexpr float kAutoCloseDelay = 3.0f;

    static MissionLayer* create();
    /// Reads "MissionLayer.ccbi" and fills it for `battle` (not owned): the panel,
    /// autoreleased and not yet added anywhere, or null when the file cannot be read.
    static MissionLayer* createMissionLayer(GameLayer* battle, bool autoClose);
    ~MissionLayer() override;

    using reef::Layer::update;
    /// Draws the reward and the two mission cards.
    void update();
    /// "closeClick", and the automatic close: removes the panel.
    void closeClick(reef::Ref* sender);

    reef::Node* getJinbishu() const { return jinbishu.get(); }
    reef::Node* getMission1() const { return mission1.get(); }
    reef::Node* getMission2() const { return mission2.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;

private:
    void autoClose(float dt);

    reef::RefPtr<reef::Node> jinbishu;
    reef::RefPtr<reef::Node> mission1;
    reef::RefPtr<reef::Node> mission2;
    GameLayer* battle_ = nullptr;
};

class MissionLayerBuilderLoad : public BuilderLoad<MissionLayerBuilderLoad, MissionLayer> {};
