// One slot of the hourly reward strip: its start hour and coins, and a button
// that tells the panel it was clicked. Its looks are "hui" (gone), "shan"
// (claimable now) and "liang" (to come).
#pragma once

#include "BuilderLoad.h"
#include "CcbMenuFather.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ccb/SelectorResolver.h"
#include "reef/scene/LabelTTF.h"
#include "reef/ui/MenuItemImage.h"

class LingquIcon : public CcbMenuFather,
                   public reef::MemberVariableAssigner,
                   public reef::SelectorResolver,
                   public reef::NodeLoaderListener {
public:
    static LingquIcon* create();
    /// Reads "LingquIcon.ccbi" and gives it `delegate` (not owned): the icon, autoreleased,
    /// or null.
    static LingquIcon* createWithDelegate(CcbMenuDelegate* delegate);
    ~LingquIcon() override;

    reef::LabelTTF* getTime() const { return time.get(); }
    reef::LabelTTF* getJinbishu() const { return jinbishu.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
    reef::ControlHandler onResolveControlSelector(reef::Ref* target,
                                                  const char* selectorName) override;
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

private:
    reef::RefPtr<reef::MenuItemImage> menu;
    reef::RefPtr<reef::Node> timeNode;
    reef::RefPtr<reef::LabelTTF> time;
    reef::RefPtr<reef::LabelTTF> jinbishu;
};

class LingquIconBuilderLoad : public BuilderLoad<LingquIconBuilderLoad, LingquIcon> {};
