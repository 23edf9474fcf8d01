// One day of the daily check-in panel: its coin number and a button that tells
// the panel it was clicked. Its looks are "hui" (past), "shan" (today, to
// claim), "yilingqu" (today, claimed) and "liang" (to come).
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CcbMenuFather.h"
#include "reef/base/RefPtr.h"

class DayCheckSprite : public CcbMenuFather {
public:
    static DayCheckSprite* create();
    /// Reads "DayCheckSprite.ccbi" and gives it `delegate` (not owned): the cell,
    /// autoreleased, or null.
    static DayCheckSprite* createWithDelegate(CcbMenuDelegate* delegate);
    ~DayCheckSprite() override;

    /// The holder of the cell's coin number.
    reef::Node* getJinbishu() const { return jinbishu.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;

private:
    reef::RefPtr<reef::Node> jinbishu;
};

class DayCheckSpriteBuilderLoad : public BuilderLoad<DayCheckSpriteBuilderLoad, DayCheckSprite> {};
