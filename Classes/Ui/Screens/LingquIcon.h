// One slot of the hourly reward strip: its start hour and coins, and a button
// that tells the panel it was clicked. Its looks are "hui" (gone), "shan"
// (claimable now) and "liang" (to come).
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CcbMenuFather.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/LabelTTF.h"
#include "reef/ui/MenuItemImage.h"

class LingquIcon : public CcbMenuFather {
public:
    static LingquIcon* create();
    /// Reads "LingquIcon.ccbi" and gives it `delegate` (not owned): the icon, autoreleased,
    /// or null.
    static LingquIcon* createWithDelegate(CcbMenuDelegate* delegate);
    ~LingquIcon() override;

    reef::LabelTTF* getTime() const { return time.get(); }
    reef::LabelTTF* getJinbishu() const { return jinbishu.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;

private:
    reef::RefPtr<reef::MenuItemImage> menu;
    reef::RefPtr<reef::Node> timeNode;
    reef::RefPtr<reef::LabelTTF> time;
    reef::RefPtr<reef::LabelTTF> jinbishu;
};

class LingquIconBuilderLoad : public BuilderLoad<LingquIconBuilderLoad, LingquIcon> {};
