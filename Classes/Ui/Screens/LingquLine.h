// The line between two slots of the hourly reward strip. Its looks are "hui"
// (passed), "shan" (the wait for the next slot) and "liang" (to come).
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CcbMenuDelegate.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"

class LingquLine : public reef::Layer, public SceneFileRoot {
public:
    static LingquLine* create();
    /// Reads "LingquLine.ccbi"; the delegate is ignored (a line takes no clicks). Autoreleased,
    /// or null.
    static LingquLine* createWithDelegate(CcbMenuDelegate* delegate);
    ~LingquLine() override;

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;

private:
    reef::RefPtr<reef::Node> rota_node;
};

class LingquLineBuilderLoad : public BuilderLoad<LingquLineBuilderLoad, LingquLine> {};
