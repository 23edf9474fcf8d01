// The base of the animated buttons read from small scene files: a layer that
// keeps its file's timeline player (SceneFileRoot), so that its owner can
// switch its look by running sequences, and reports presses of its menu item
// "buttonClick" to a delegate. The button changes
// nothing by itself on a press: no look, no sound, no lock; that is the
// delegate's business.
//
// The delegate is not owned: a delegate that is a Ref (in the game, an ancestor of
// the button) is watched and no longer told once it is gone (DelegateRef).
#pragma once

#include <initializer_list>

#include "Ui/Toolkit/CcbMenuDelegate.h"
#include "Ui/Toolkit/DelegateRef.h"
#include "Ui/Toolkit/SceneFile.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/scene/Layer.h"

class CcbMenuFather : public reef::Layer, public SceneFileRoot {
public:
    ~CcbMenuFather() override;

    void setDelegate(CcbMenuDelegate* delegate) { delegate_.reset(delegate); }
    /// The delegate, or null when none was given or it is gone.
    CcbMenuDelegate* getDelegate() const { return delegate_.get(); }
    /// "buttonClick": tells the delegate, if any, that this button was pressed.
    void buttonClick(reef::Ref* sender);
    /// Resolves "buttonClick" (every animated button's file names it).
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;

protected:
    /// Reads the button `fileName` with `loaders` and gives it `delegate`; null when the
    /// file gives no button.
    template <typename Button>
    static Button* readButton(const char* fileName, std::initializer_list<SceneLoader> loaders,
                              CcbMenuDelegate* delegate) {
        return SceneFile::createRoot<Button>(
            fileName, loaders, [delegate](Button* button) { button->setDelegate(delegate); });
    }

private:
    DelegateRef<CcbMenuDelegate> delegate_;
};
