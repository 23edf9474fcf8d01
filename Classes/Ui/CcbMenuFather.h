// The base of the animated buttons read from small scene files: a layer that
// keeps its file's timeline player, so that its owner can switch its look by
// running sequences, and reports presses to a delegate. The button changes
// nothing by itself on a press: no look, no sound, no lock; that is the
// delegate's business.
//
// The delegate is not owned: it must outlive the button (in the game it is an
// ancestor of the button).
#pragma once

#include <initializer_list>

#include "CcbMenuDelegate.h"
#include "SceneFile.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/Layer.h"

class CcbMenuFather : public reef::Layer {
public:
    ~CcbMenuFather() override;

    void setDelegate(CcbMenuDelegate* delegate) { delegate_ = delegate; }
    CcbMenuDelegate* getDelegate() const { return delegate_; }
    void setTimelinePlayer(reef::TimelinePlayer* player) { timelinePlayer_.reset(player); }
    /// The player of the button's scene file: run sequences here to change the look.
    reef::TimelinePlayer* getTimelinePlayer() const { return timelinePlayer_.get(); }

    /// "buttonClick": tells the delegate, if any, that this button was pressed.
    void buttonClick(reef::Ref* sender);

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
    CcbMenuDelegate* delegate_ = nullptr;
    reef::RefPtr<reef::TimelinePlayer> timelinePlayer_;
};
