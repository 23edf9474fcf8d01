// The daily check-in panel: seven days of a growing coin reward, once per
// check-in day. Past days, today (to claim, or claimed) and days to come are
// shown as cells; today's cell and the reward button claim. While today's
// reward is open the close button is hidden.
#pragma once

#include <array>

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CcbMenuDelegate.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"
#include "reef/ui/MenuItemImage.h"

class DayCheckLayer : public reef::Layer, public CcbMenuDelegate, public SceneFileRoot {
public:
    static constexpr int kDayCount = 7;
    /// Coins of each day of the cycle.
    static constexpr std::array<int, kDayCount> kRewards = {100,  500,  1000, 2000,
                                                            3000, 5000, 10000};

    static DayCheckLayer* create();
    /// Reads "DayCheckLayer.ccbi" for day `dayIndex` (0 to 6) whose reward was or was not
    /// `claimed` at opening: the panel, autoreleased and not yet added anywhere, or null.
    static DayCheckLayer* createDayCheckLayer(int dayIndex, bool claimed);
    ~DayCheckLayer() override;

    /// Builds the seven cells.
    void updateReward();
    /// A cell was clicked: today's claims, any other does nothing.
    void ccbMenuClick(CcbMenuFather* button) override;
    /// "rewardClick": claims today's reward.
    void rewardClick(reef::Ref* sender);
    /// "closeClick": the panel goes.
    void closeClick(reef::Ref* sender);

    /// The holder of day i (0 to 6).
    reef::Node* getDayHolder(int day) const { return sprites_[day].get(); }
    reef::MenuItemImage* getDayMenu(int day) const { return menus_[day].get(); }
    reef::MenuItemImage* getCloseMenue() const { return closeMenue.get(); }
    reef::MenuItemImage* getRewardMenue() const { return rewardMenue.get(); }

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;

private:
    void claim();
    void buildDay(int day);

    std::array<reef::RefPtr<reef::Node>, kDayCount> sprites_;
    std::array<reef::RefPtr<reef::MenuItemImage>, kDayCount> menus_;
    reef::RefPtr<reef::MenuItemImage> closeMenue;
    reef::RefPtr<reef::MenuItemImage> rewardMenue;
    int dayIndex_ = 0;
    bool claimedAtOpening_ = false;
};

class DayCheckLayerBuilderLoad : public BuilderLoad<DayCheckLayerBuilderLoad, DayCheckLayer> {};
