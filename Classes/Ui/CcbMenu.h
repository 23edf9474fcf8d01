// An animated button from any scene file that holds a menu item whose action
// is "buttonClick" (and may hold a ModularLayer). It binds no members; its
// sequences are whatever the owner's file names.
#pragma once

#include "BuilderLoad.h"
#include "CcbMenuFather.h"
#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ccb/SelectorResolver.h"

class CcbMenu : public CcbMenuFather,
                public reef::MemberVariableAssigner,
                public reef::SelectorResolver,
                public reef::NodeLoaderListener {
public:
    static CcbMenu* create();
    /// Reads the button `file` and gives it `delegate` (may be null): the button,
    /// autoreleased and not yet added anywhere, or null.
    static CcbMenu* createWithNameAndDelegate(const char* file, CcbMenuDelegate* delegate);
    ~CcbMenu() override;

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
    reef::ControlHandler onResolveControlSelector(reef::Ref* target,
                                                  const char* selectorName) override;
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;
};

class CcbMenuBuilderLoad : public BuilderLoad<CcbMenuBuilderLoad, CcbMenu> {};
