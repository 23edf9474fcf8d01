// The stage result panel, opened over the battle when both missions of the
// highest reached stage are done. It pays the stage reward the moment it is
// read, shows the amount, and on updateStage() moves the player on to the
// next stage (or marks the game finished after the last one).
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"

class StageLayer : public reef::Layer, public SceneFileRoot {
public:
    static StageLayer* create();
    /// Reads "StageLayer.ccbi" (paying the reward): the panel, autoreleased and not yet added
    /// anywhere, or null when the file cannot be read (then nothing was paid).
    static StageLayer* createStageLayer();
    ~StageLayer() override;

    /// The stage reward of the highest reached stage `curretStageId`, in coins.
    static int stageReward(int curretStageId);

    /// Advances the player's progress; the caller calls it once, right after adding the panel.
    void updateStage();
    /// "closeClick": back to the running battle, whose mission tips are rebuilt.
    void closeClick(reef::Ref* sender);
    /// "nextClick": straight into the battle of the following stage.
    void nextClick(reef::Ref* sender);

    reef::Node* getJinbishu() const { return jinbishu.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

private:
    bool nextStageAsked_ = false;  ///< "next" was pressed: one battle, however many taps
    reef::RefPtr<reef::Node> jinbishu;
};

class StageLayerBuilderLoad : public BuilderLoad<StageLayerBuilderLoad, StageLayer> {};
