// The hourly reward panel: the day's twelve reward slots as a strip of icons
// joined by lines, showing which slots are gone, which one can be claimed now
// and how far the wait for the next has come, with a countdown while the
// current slot is already claimed. Coins are paid only while the network time
// is known. Opened from the battle's reward button and from the out-of-coins
// panel; inside the battle, the battle's one-second timer keeps it current.
#pragma once

#include <array>
#include <string>

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CcbMenuDelegate.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"

class LingquLayer : public reef::Layer, public CcbMenuDelegate, public SceneFileRoot {
public:
    /// Icons and lines of the strip: position k is icon k / 2 + 1 when even, line (k + 1) / 2
    /// when odd.
    static constexpr int kIconCount = 12;
    static constexpr int kLineCount = 11;
    static constexpr int kStripLength = kIconCount + kLineCount;

    static LingquLayer* create();
    /// Reads "LingquLayer.ccbi" and builds the strip: the panel, autoreleased and not yet
    /// added anywhere, or null.
    static LingquLayer* createLingquLayer();
    ~LingquLayer() override;

    /// Recomputes the current slot and whether it can be claimed, and rebuilds the strip.
    void updateReward();
    /// Shows the countdown `text`, unless the current slot can be claimed.
    void updateTime(const char* text);

    /// An icon was clicked: the flashing one claims, any other shows its slot's coins.
    void ccbMenuClick(CcbMenuFather* button) override;
    /// "payClick": claims the current slot.
    void payClick(reef::Ref* sender);
    /// "closeClick": the panel goes.
    void closeClick(reef::Ref* sender);

    int getCurrentSlot() const { return currentSlot_; }
    bool isClaimable() const { return claimable_; }
    reef::LabelTTF* getDaojishi() const { return daojishi.get(); }
    /// The holder of strip position k (0 to 22).
    reef::Node* getStripHolder(int k) const;

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;

private:
    void claim();
    void buildStripPosition(int k);
    /// Whether the day's last slot is claimed: tomorrow's first slot is the next to open.
    bool dayIsDone() const;
    const char* stripLook(int k) const;
    /// What the tip of `slot` says: missed, claimed, claimable, or the hour it opens.
    std::string slotState(int slot) const;

    reef::RefPtr<reef::Node> contend;
    reef::RefPtr<reef::LabelTTF> daojishi;
    std::array<reef::RefPtr<reef::Node>, kIconCount> icons_;
    std::array<reef::RefPtr<reef::Node>, kLineCount> lines_;
    int currentSlot_ = -1;
    bool claimable_ = false;
};

class LingquLayerBuilderLoad : public BuilderLoad<LingquLayerBuilderLoad, LingquLayer> {};
