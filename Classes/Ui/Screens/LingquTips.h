// The small tip an hourly reward icon opens: the coins of its slot, and a
// close button.
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"

#include <string>

class LingquTips : public reef::Layer, public SceneFileRoot {
public:
    static LingquTips* create();
    /// Reads "LingquTips.ccbi" showing `coins` and, when given, the slot's state ("已错过",
    /// "已领取", ...) in place of the file's "可领取": the tip, autoreleased, or null.
    static LingquTips* createTips(int coins, const std::string& state = {});
    ~LingquTips() override;

    /// "closeClick": the tip goes.
    void closeClick(reef::Ref* sender);

    reef::LabelTTF* getJinbishu() const { return jinbishu.get(); }
    reef::LabelTTF* getState() const { return state.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;

private:
    reef::RefPtr<reef::LabelTTF> jinbishu;
    reef::RefPtr<reef::LabelTTF> state;
};

class LingquTipsBuilderLoad : public BuilderLoad<LingquTipsBuilderLoad, LingquTips> {};
