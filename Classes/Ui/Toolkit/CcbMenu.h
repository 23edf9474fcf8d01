// An animated button from any scene file that holds a menu item whose action
// is "buttonClick" (and may hold a ModularLayer). It binds no members; its
// sequences are whatever the owner's file names.
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CcbMenuFather.h"

class CcbMenu : public CcbMenuFather {
public:
    static CcbMenu* create();
    /// Reads the button `file` and gives it `delegate` (may be null): the button,
    /// autoreleased and not yet added anywhere, or null.
    static CcbMenu* createWithNameAndDelegate(const char* file, CcbMenuDelegate* delegate);
    ~CcbMenu() override;
};

class CcbMenuBuilderLoad : public BuilderLoad<CcbMenuBuilderLoad, CcbMenu> {};
