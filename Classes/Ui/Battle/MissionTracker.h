// The stage's two missions in the battle: counting catches on the frontier
// stage (mission one first, then mission two) and the tips at the top of the
// screen, which are also the buttons to the mission panel, the stage result
// panel and the next stage.
//
// Progress lives in the profile; the tips are rebuilt from it whenever it changes.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

class BattleContext;
struct FishInfo;

class MissionTracker {
public:
    /// Binds the members of "GameLayer.ccbi" this part uses (`mission2Node`); whether `name` is
    /// one.
    bool bindMember(const char* name, reef::Node* node);
    reef::Node* getMission2Node() const { return secondMissionHolder_.get(); }

    /// Tags of the tip in the first mission holder: what a press on it does.
    static constexpr int kNextStageTip = 0;
    static constexpr int kRewardTip = 1;
    static constexpr int kMissionTip = 2;

    explicit MissionTracker(BattleContext& battle) : battle_(battle) {}

    /// Whether catches count: on the frontier stage, unless the last stage is finished.
    bool counts() const;
    /// Counts a catch of `kind`; the panel opens when a mission completes.
    void updateMission(const FishInfo* kind);
    void updateMissionTips();
    /// The stage reward that the reward tip shows and the result panel pays.
    static int stageReward(int currentStage);

private:
    bool lastStageFinished() const;
    void addMissionTip(reef::Node* holder, const char* sequence, const char* title, int done,
                       int asked, const FishInfo* fish);
    void addRewardTip(int tag, const char* sequence);
    static void fitIcon(reef::Node* look);

    /// The largest side, in the tip's own points, a fish look keeps in the tip's slot.
    static constexpr float kIconSize = 72;

    BattleContext& battle_;
    reef::RefPtr<reef::Node> secondMissionHolder_;  ///< "mission2Node"
};
