// The player profile: coins, stage progress, level, cannons, first-time and
// once-only flags, the coin recovery and the clock of the free rewards.
//
// It is the one owner of every persisted key. Each change is written to the
// settings store when it happens (and flushed, except the frequent coin changes),
// so nothing needs saving at exit. Create it after the balance tables are loaded:
// it builds the cannon list from them (and checks the stored stage against them).
// Stored values are read as 64-bit numbers and checked against what play can give
// before they are narrowed: one out of range is refused with a warning and takes
// its default (coins above the purse keep the largest purse). Rendering thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/CannonInfo.h"

class GameData {
public:
    /// Analytics events sent once per player, each guarded by a persisted flag.
    enum class OnceEvent { Jinru, Kaishi, Jinbi, Lingqu, Fire20, Level2 };
    static constexpr size_t kOnceEventCount = 6;

    /// The profile, read from the settings store on the first call.
    static GameData* getSharedGameData();
    /// Drops the profile; the next getSharedGameData() reads the store again, as a restart
    /// does (tests).
    static void resetSharedGameData();

    // --- Coins ---
    int getScore() const { return m_score; }
    /// Adds `delta` coins; refuses (false, nothing changed) when the coins would go below 0.
    /// Stores the total, posts "Game_Global_Score_Change" and reports it to analytics.
    bool changeScore(int delta);

    // --- Stages and missions ---
    int getCurretStageId() const { return curretStageId; }
    void increaceCurretStageId();
    int getQuest1Number() const { return quest1Number; }
    void setQuest1Number(int number);
    int getQuest2Number() const { return quest2Number; }
    void setQuest2Number(int number);
    bool isFinishStage() const { return finishStage; }
    void setFinishStage(bool finished);
    /// The number of stages the title screen counted; 0 until it has.
    int getStageCount() const { return stageCount; }
    void setStageCount(int count) { stageCount = count; }

    // --- Level ---
    int getLevel() const { return level; }
    int getExp() const { return exp; }
    /// Experience in memory only; updateLevel() stores it.
    void addExp(int amount);
    /// One level up when the experience is above level x 100 (the rest is dropped); stores
    /// level and experience.
    void updateLevel();

    // --- Cannons ---
    const std::vector<CannonInfo>& getCannonInfos() const { return cannonInfos; }
    /// Position of the highest unlocked cannon in getCannonInfos().
    int getCannonInfoIndex() const { return cannonInfoIndex; }
    /// Unlocks the next cannon; at the last cannon it logs and changes nothing.
    void upCannonInfoIndex();

    // --- First-time flags (each setter stores and flushes) ---
    bool isFirstBoss() const { return firstBoss; }
    void setFirstBoss(bool value);
    bool isFirstScore() const { return firstScore; }
    void setFirstScore(bool value);
    bool isJisuUse() const { return jisuUse; }
    void setJisuUse(bool value);
    bool isDingpingUse() const { return dingpingUse; }
    void setDingpingUse(bool value);
    bool isKuangbaoUse() const { return kuangbaoUse; }
    void setKuangbaoUse(bool value);

    // --- Sound choices ("isMusicOn", "isEffectsOn"; a missing key means on; each setter
    // stores and flushes) ---
    bool isMusicOn() const { return musicOn; }
    void setMusicOn(bool on);
    bool isEffectsOn() const { return effectsOn; }
    void setEffectsOn(bool on);

    // --- Once-only analytics events ---
    bool isOnceEventSent(OnceEvent event) const;
    /// Sends the event the first time ever (across restarts) and stores its flag; true when
    /// it was sent now.
    bool sendOnceEvent(OnceEvent event);

    // --- Coin recovery: helps a player whose balance, in shots, fell far ---
    /// Recovery off, balances zero, a new threshold for the current best cannon.
    void resetResent();
    /// Books `amount` shots (-1 per bullet spent, +reward / power per catch).
    void updateResent(int amount);
    bool isCoinResent() const { return coinResent; }
    int getResentLimit() const { return resentLimit; }

    // --- Clock of the free rewards (network time, UTC+8) ---
    /// Fetches the network time and applies the check-in day and hourly roll-overs.
    void resetTime();
    /// Advances the clock by one second (nothing while the time is unknown).
    void updateTime();
    /// True while no hourly reward can be claimed.
    bool isCool() const;
    /// The time left until the next slot opens, as "h:m:s".
    std::string getCoolTime() const;
    /// Records the claim of slot `index`, or forgets the claims with -1.
    void setHourRewardsIndex(int index);

    int64_t getNetTime() const { return netTime; }
    int getTimeHour() const { return time_hour; }
    int getTimeMinute() const { return time_minute; }
    int getTimeSecond() const { return time_second; }
    /// The slot of the clock's hour.
    int getCurrentHourSlot() const;
    int getHourRewardsIndex() const { return hour_rewards_index; }
    int getPreTime() const { return pre_time; }
    int getCheckHourNow() const { return checkHourNow; }
    int getPreCheckHour() const { return preCheckHour; }
    /// Day of the seven-day check-in cycle (0 to 6), -1 before the first.
    int getCheckIndex() const { return checkIndex; }
    bool isGetCheckReward() const { return getCheckReward; }
    /// Marks today's check-in reward as taken (or not); stores and flushes.
    void setGetCheckReward(bool taken);

private:
    GameData();
    void readStoredCoins();
    int currentCannonPower() const;
    int drawResentLimit(int limitUpTo50, int limitUpTo500, int limitAbove) const;
    void setCoinResent(bool on);
    void applyHourlyReset();
    void applyCheckInRollOver();
    void updateClockFromNetTime();
    void storeFlag(const char* key, bool& field, bool value);

    int m_score = 0;
    int curretStageId = 1;
    int quest1Number = 0;
    int quest2Number = 0;
    bool finishStage = false;
    int stageCount = 0;

    int level = 1;
    int exp = 0;

    std::vector<CannonInfo> cannonInfos;
    int cannonInfoIndex = 0;

    bool firstBoss = true;
    bool firstScore = true;
    bool jisuUse = false;
    bool dingpingUse = false;
    bool kuangbaoUse = false;
    bool musicOn = true;
    bool effectsOn = true;
    std::array<bool, kOnceEventCount> onceEventSent{};

    bool coinResent = false;
    int resentLoss = 0;
    int resentGain = 0;
    int resentLimit = 0;

    int64_t netTime = 0;
    int time_hour = 8;
    int time_minute = 0;
    int time_second = 0;
    int hour_rewards_index = -1;
    int pre_time = 0;
    int checkHourNow = 8;
    int preCheckHour = 0;
    int checkIndex = -1;
    bool getCheckReward = false;
};
