/*
 * Joins a captured FileLayout to the director's design size notification. The capture comes before
 * the observer is added, so a notification finds a layout to compare with; each one runs relayout
 * and logs the new size only when that succeeded.
 */
#include "Ui/Toolkit/DesignSizeFollower.h"

#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/core/NotificationCenter.h"

reef::RefPtr<DesignSizeFollower> DesignSizeFollower::follow(reef::Node* panel,
                                                            const char* fileName) {
    auto follower = reef::RefPtr<DesignSizeFollower>::adopt(new DesignSizeFollower);
    follower->layout_.capture(panel, fileName);
    reef::NotificationCenter::getInstance()->addObserver(
        follower.get(), reef::notificationSelector(&DesignSizeFollower::designSizeChanged),
        reef::Director::kDesignSizeChanged, nullptr);
    return follower;
}

DesignSizeFollower::~DesignSizeFollower() {
    // Pairs with the addObserver in follow, so no notification is sent to a follower that is gone.
    reef::NotificationCenter::getInstance()->removeAllObservers(this);
}

void DesignSizeFollower::designSizeChanged(reef::Ref*) {
    if (!layout_.relayout())
        return;
    reef::Size size = reef::Director::getInstance()->getWinSize();
    reef::log("%s laid out again for %.0fx%.1f", layout_.fileName().c_str(), size.width,
              size.height);
}
