// The battle's hourly-reward button, read from "lingqu.ccbi": an animated
// button with the countdown text "daojishi". Its sequences are "lingqu" (a
// reward can be claimed) and "daojishi" (counting down).
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CcbMenuFather.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/LabelTTF.h"

class RewardCcbMenu : public CcbMenuFather {
public:
    static RewardCcbMenu* create();
    /// Reads "lingqu.ccbi" and gives it `delegate` (may be null): the button, autoreleased
    /// and not yet added anywhere, or null.
    static RewardCcbMenu* createWithDelegate(CcbMenuDelegate* delegate);
    ~RewardCcbMenu() override;

    /// The countdown text.
    reef::LabelTTF* getDaojishi() const { return daojishi.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;

private:
    reef::RefPtr<reef::LabelTTF> daojishi;
};

class RewardCcbMenuBuilderLoad : public BuilderLoad<RewardCcbMenuBuilderLoad, RewardCcbMenu> {};
