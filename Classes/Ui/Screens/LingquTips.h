// The small tip an hourly reward icon opens: the coins of its slot, and a
// close button.
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"

class LingquTips : public reef::Layer, public SceneFileRoot {
public:
    static LingquTips* create();
    /// Reads "LingquTips.ccbi" showing `coins`: the tip, autoreleased, or null.
    static LingquTips* createTips(int coins);
    ~LingquTips() override;

    /// "closeClick": the tip goes.
    void closeClick(reef::Ref* sender);

    reef::LabelTTF* getJinbishu() const { return jinbishu.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;

private:
    reef::RefPtr<reef::LabelTTF> jinbishu;
};

class LingquTipsBuilderLoad : public BuilderLoad<LingquTipsBuilderLoad, LingquTips> {};
