// One day of the daily check-in panel: its coin number and a button that tells
// the panel it was clicked. Its looks are "hui" (past), "shan" (today, to
// claim), "yilingqu" (today, claimed) and "liang" (to come).
#pragma once

#include "BuilderLoad.h"
#include "CcbMenuFather.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ccb/SelectorResolver.h"

class DayCheckSprite : public CcbMenuFather,
                       public reef::MemberVariableAssigner,
                       public reef::SelectorResolver,
                       public reef::NodeLoaderListener {
public:
    static DayCheckSprite* create();
    /// Reads "DayCheckSprite.ccbi" and gives it `delegate` (not owned): the cell,
    /// autoreleased, or null.
    static DayCheckSprite* createWithDelegate(CcbMenuDelegate* delegate);
    ~DayCheckSprite() override;

    /// The holder of the cell's coin number.
    reef::Node* getJinbishu() const { return jinbishu.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
    reef::ControlHandler onResolveControlSelector(reef::Ref* target,
                                                  const char* selectorName) override;
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

private:
    reef::RefPtr<reef::Node> jinbishu;
};

class DayCheckSpriteBuilderLoad : public BuilderLoad<DayCheckSpriteBuilderLoad, DayCheckSprite> {};
