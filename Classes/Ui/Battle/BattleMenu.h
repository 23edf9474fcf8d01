// The battle's buttons that open panels or change stage: the hourly reward
// button (with its countdown, refreshed every second), the cannon tip's press,
// and the presses on the first mission tip.
#pragma once

class BattleContext;

class BattleMenu {
public:
    explicit BattleMenu(BattleContext& battle) : battle_(battle) {}

    /// Rebuilds the hourly button: counting down when the slot of the hour is claimed.
    void updateLingqu();
    /// The battle's one-second step of the hourly button and of an open hourly panel.
    void refreshLingquCountdown();
    void openLingquPanel();
    /// A press on the cannon tip showing `tag` (raise the power, or open the unlock panel).
    void cannonTipPressed(int tag);
    /// A press on the first mission tip showing `tag` (next stage, result panel, mission panel).
    void missionTipPressed(int tag);

    bool isLingquPending() const { return lingquPending_; }

private:
    BattleContext& battle_;
    bool lingquPending_ = false;
    bool nextStageAsked_ =
        false;  ///< the next-stage tip was pressed: one battle, however many taps
};
