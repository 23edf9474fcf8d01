// A card of a scrolling list, read from a scene file whose "m_button" is a
// ScrolButton. A tap on the button ("buttonClick" on its touch-up-inside) is
// reported to the delegate; drags scroll the list and report nothing. Owners
// switch the card's look by running its file's sequences on getTimelinePlayer().
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CommonMenuDelegate.h"
#include "Ui/Toolkit/DelegateRef.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "Ui/Toolkit/ScrolButton.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"

class CommonMenu : public reef::Layer, public SceneFileRoot {
public:
    static CommonMenu* create();
    /// Reads the card `fileName` and gives it `delegate` (may be null; not owned: a Ref
    /// delegate is watched, another must outlive the card). The card, autoreleased and not yet
    /// added anywhere, or null.
    static CommonMenu* createWithNameAndDelegate(const char* fileName,
                                                 CommonMenuDelegate* delegate);
    ~CommonMenu() override;

    void setDelegate(CommonMenuDelegate* delegate) { delegate_.reset(delegate); }
    /// The delegate, or null when none was given or it is gone.
    CommonMenuDelegate* getDelegate() const { return delegate_.get(); }
    ScrolButton* getButton() const { return m_button.get(); }

    /// "buttonClick": tells the delegate, if any.
    void buttonClick(reef::Ref* sender, reef::ControlEvent event);

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::ControlHandler onResolveControlSelector(reef::Ref* target,
                                                  const char* selectorName) override;

private:
    reef::RefPtr<ScrolButton> m_button;
    DelegateRef<CommonMenuDelegate> delegate_;
};

class CommonMenuBuilderLoad : public BuilderLoad<CommonMenuBuilderLoad, CommonMenu> {};
