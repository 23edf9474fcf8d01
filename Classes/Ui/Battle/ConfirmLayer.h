// The battle's leave confirmation: a modal dialog with a message and two
// buttons. Closing it returns to the battle; confirming leaves the battle.
#pragma once

#include <cstdint>

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"

/// What the confirmation asks. Other values keep the scene file's own text.
enum ConfirmLayerType : int32_t {
    ConfirmLeaveBattle = 0,
    ConfirmLeaveUnfinishedMission = 1,
};

class ConfirmLayer : public reef::Layer, public SceneFileRoot {
public:
    static ConfirmLayer* create();
    /// Reads "ConfirmLayer.ccbi" and shows the question of `type`: the dialog, autoreleased
    /// and not yet added anywhere, or null. The battle adds it and keeps a pointer to it.
    static ConfirmLayer* createConfirmLayer(ConfirmLayerType type);
    ~ConfirmLayer() override;

    /// Puts the question of the dialog's type into the "info" label.
    void update();
    using reef::Layer::update;  // the per-frame update stays reachable
    ConfirmLayerType getType() const { return type_; }
    reef::LabelTTF* getInfo() const { return info.get(); }

    /// "closeClick": back to the battle, which may then open a new confirmation.
    void closeClick(reef::Ref* sender);
    /// "confirmClick": leaves the battle.
    void confirmClick(reef::Ref* sender);

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;

private:
    ConfirmLayerType type_ = ConfirmLeaveBattle;
    reef::RefPtr<reef::LabelTTF> info;
};

class ConfirmLayerBuilderLoad : public BuilderLoad<ConfirmLayerBuilderLoad, ConfirmLayer> {};
