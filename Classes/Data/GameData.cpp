#include "Data/GameData.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "App/Services/GameRandom.h"
#include "App/Services/JavaHost.h"
#include "Data/RewardClock.h"
#include "Data/StageInfo.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/Log.h"
#include "reef/core/NotificationCenter.h"
#include "reef/storage/SettingsStore.h"

namespace {

constexpr int kNewPlayerCoins = 400;
constexpr int kFire20CannonIndex = 3;
constexpr int kCheckInDays = 7;
/// Far above what play can reach (a level takes level x 100 catches), and low enough that
/// level x 100 and a counter plus a day's catches stay inside 32 bits.
constexpr int kMaxLevel = 1000000;
constexpr int kMaxCount = 1000000000;

struct OnceEventInfo {
    const char* key;
    const char* logLine;  // empty: the event writes no log line
    const char* eventId;
};

// Indexed by GameData::OnceEvent.
constexpr std::array<OnceEventInfo, GameData::kOnceEventCount> kOnceEvents = {{
    {"umJinru", "jinru", "jinru"},
    {"umKaishi", "umKaishi", "kaishi"},
    {"umJinbi", "umJinbi", "jinbi"},
    {"umLingqu", "", "zhengdian"},
    {"um610fire20", "um610fire20", "um610fire20"},
    {"um610level2", "um610level2", "um610level2"},
}};

std::unique_ptr<GameData>& sharedProfile() {
    static std::unique_ptr<GameData> profile;
    return profile;
}

reef::SettingsStore* store() {
    return reef::SettingsStore::getInstance();
}

/// The network times a host may sensibly give: 2000-01-01 to 2100-01-01 00:00 UTC. Beyond
/// them the profile's hour counts (32-bit) would wrap.
constexpr int64_t kEarliestNetTime = 946684800;
constexpr int64_t kLatestNetTime = 4102444800;

// The host's answer as whole seconds (its leading digits); anything unusable means "unknown" (0).
int64_t parseNetTime(const std::string& text) {
    errno = 0;
    long long seconds = std::strtoll(text.c_str(), nullptr, 10);
    if (seconds == 0 && errno == 0)
        return 0;  // no answer, or none that is a number: the time is unknown
    if (errno == ERANGE || seconds < kEarliestNetTime || seconds > kLatestNetTime) {
        reef::logWarning(
            "GameData: network time \"%s\" lies outside the years 2000 to 2100; the time "
            "is unknown",
            text.c_str());
        return 0;
    }
    return seconds;
}

/// The stored value's text as a 64-bit integer: decimal digits, or a real that is a whole
/// number (as a hand-edited file may hold). Nothing for any other text.
std::optional<int64_t> parseStoredInteger(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long whole = std::strtoll(text.c_str(), &end, 10);
    if (errno == 0 && *end == '\0')
        return whole;
    double real = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(real) || real != std::trunc(real) || real < -9.0e18 ||
        real > 9.0e18)
        return std::nullopt;
    return static_cast<int64_t>(real);
}

/// The profile value of `key`, read as 64 bits and checked before it is narrowed: within
/// [low, high] it is kept; an absent key gives `fallback` quietly; anything else is refused
/// with a warning and gives `fallback`.
int storedInteger(const char* key, int fallback, int64_t low, int64_t high) {
    reef::SettingsStore* settings = store();
    if (!settings->hasKey(key))
        return fallback;
    std::string text = settings->getStringForKey(key);
    std::optional<int64_t> value = parseStoredInteger(text);
    if (value && *value >= low && *value <= high)
        return static_cast<int>(*value);
    reef::logWarning("GameData: stored %s \"%s\" is not a number from %lld to %lld; using %d", key,
                     text.c_str(), static_cast<long long>(low), static_cast<long long>(high),
                     fallback);
    return fallback;
}

}  // namespace

GameData* GameData::getSharedGameData() {
    if (!sharedProfile())
        sharedProfile().reset(new GameData());
    return sharedProfile().get();
}

// Destroys the profile, so pointers from getSharedGameData dangle afterwards; the next call there
// loads a new one from the store.
void GameData::resetSharedGameData() {
    sharedProfile().reset();
}

GameData::GameData() {
    reef::SettingsStore* settings = store();
    for (size_t i = 0; i < kOnceEvents.size(); ++i) {
        onceEventSent[i] = settings->getBoolForKey(kOnceEvents[i].key, false);
    }
    readStoredCoins();
    // The highest stage must be one the title can show; without a stage table any is kept.
    int stages = StageInfo::countStages();
    curretStageId = storedInteger("curretStageId", 1, 1, stages > 0 ? stages : kMaxCount);
    quest1Number = storedInteger("quest1Number", 0, 0, kMaxCount);
    quest2Number = storedInteger("quest2Number", 0, 0, kMaxCount);
    finishStage = settings->getBoolForKey("isFinishStage", false);
    cannonInfoIndex = storedInteger("cannonInfoIndex", 0, INT_MIN, INT_MAX);

    cannonInfos = CannonInfo::readCannonList();
    if (cannonInfos.empty()) {
        reef::log("GameData: %s gives no cannons", CannonInfo::kTableName);
        cannonInfoIndex = 0;
    } else if (cannonInfoIndex < 0 || cannonInfoIndex >= static_cast<int>(cannonInfos.size())) {
        int last = static_cast<int>(cannonInfos.size()) - 1;
        reef::log("GameData: stored cannonInfoIndex %d is outside the %zu cannons; using %d",
                  cannonInfoIndex, cannonInfos.size(), cannonInfoIndex < 0 ? 0 : last);
        cannonInfoIndex = cannonInfoIndex < 0 ? 0 : last;
    }

    firstBoss = settings->getBoolForKey("isFirstBoss", true);
    firstScore = settings->getBoolForKey("isFirstScore", true);
    level = storedInteger("level", 1, 1, kMaxLevel);
    exp = storedInteger("exp", 0, 0, kMaxCount);
    jisuUse = settings->getBoolForKey("isJisuUse", false);
    dingpingUse = settings->getBoolForKey("isDingpingUse", false);
    kuangbaoUse = settings->getBoolForKey("isKuangbaoUse", false);
    musicOn = settings->getBoolForKey("isMusicOn", true);
    effectsOn = settings->getBoolForKey("isEffectsOn", true);

    resetTime();
    resetResent();
}

void GameData::readStoredCoins() {
    m_score = kNewPlayerCoins;
    if (!store()->hasKey("m_score"))
        return;
    std::string text = store()->getStringForKey("m_score");
    std::optional<int64_t> coins = parseStoredInteger(text);
    if (!coins || *coins < 0) {
        // A new player's marker (-1) or a value no play gives: start as a new player would.
        if (!coins || *coins != -1)
            reef::logWarning("GameData: stored m_score \"%s\" is not a purse; using %d coins",
                             text.c_str(), kNewPlayerCoins);
        return;
    }
    if (*coins > INT_MAX) {
        // The player's coins are kept as far as the purse holds them, never cut to what the
        // low 32 bits happen to hold.
        reef::logWarning("GameData: stored m_score %lld exceeds the purse; keeping %d coins",
                         static_cast<long long>(*coins), INT_MAX);
        m_score = INT_MAX;
        return;
    }
    m_score = static_cast<int>(*coins);
}

// --- Coins ---

bool GameData::changeScore(int delta) {
    // The sum is made in 64 bits so that it cannot overflow. With 30 coins a delta of -50 returns
    // false and changes nothing, while a total above INT_MAX is capped and still counts as
    // success.
    int64_t total = static_cast<int64_t>(m_score) + delta;
    if (total < 0)
        return false;
    if (total > INT_MAX) {
        reef::log("GameData: %lld coins exceed the purse; keeping %d",
                  static_cast<long long>(total), INT_MAX);
        total = INT_MAX;
    }
    m_score = static_cast<int>(total);
    store()->setIntegerForKey("m_score", m_score);  // frequent: durable without a flush
    // Posted after the field and the store are updated, so a listener that reads the score sees
    // the new value.
    reef::NotificationCenter::getInstance()->postNotification("Game_Global_Score_Change");
    reef::Analytics::getInstance()->setUserLevel("coin" + std::to_string(m_score));
    if (m_score > 1999)
        sendOnceEvent(OnceEvent::Jinbi);
    return true;
}

// --- Stages and missions ---

void GameData::increaceCurretStageId() {
    if (curretStageId >= kMaxCount)
        return;
    ++curretStageId;
    store()->setIntegerForKey("curretStageId", curretStageId);
    store()->flush();
}

void GameData::setQuest1Number(int number) {
    quest1Number = number;
    store()->setIntegerForKey("quest1Number", number);
    store()->flush();
}

void GameData::setQuest2Number(int number) {
    quest2Number = number;
    store()->setIntegerForKey("quest2Number", number);
    store()->flush();
}

void GameData::setFinishStage(bool finished) {
    storeFlag("isFinishStage", finishStage, finished);
}

// --- Level ---

void GameData::addExp(int amount) {
    exp = static_cast<int>(std::clamp<int64_t>(int64_t{exp} + amount, 0, kMaxCount));
}

void GameData::updateLevel() {
    if (exp > int64_t{level} * 100 && level < kMaxLevel) {
        ++level;
        exp = 0;
        store()->setIntegerForKey("level", level);
    }
    store()->setIntegerForKey("exp", exp);
    store()->flush();
}

// --- Cannons ---

void GameData::upCannonInfoIndex() {
    // Also covers an empty cannon list, where the size is 0. The index thus stays inside the list,
    // which currentCannonPower relies on when it reads without a range check.
    if (cannonInfoIndex + 1 >= static_cast<int>(cannonInfos.size())) {
        reef::log("GameData: cannon %d is the last one; nothing to unlock", cannonInfoIndex);
        return;
    }
    ++cannonInfoIndex;
    store()->setIntegerForKey("cannonInfoIndex", cannonInfoIndex);
    store()->flush();
    if (cannonInfoIndex == kFire20CannonIndex)
        sendOnceEvent(OnceEvent::Fire20);
}

int GameData::currentCannonPower() const {
    return cannonInfos.empty() ? 0 : cannonInfos[cannonInfoIndex].multiply_power;
}

// --- First-time flags ---

void GameData::storeFlag(const char* key, bool& field, bool value) {
    // The field is a reference to the member, so memory and store change together. The flush makes
    // these rare flags durable at once.
    field = value;
    store()->setBoolForKey(key, value);
    store()->flush();
}

void GameData::setFirstBoss(bool value) {
    storeFlag("isFirstBoss", firstBoss, value);
}
void GameData::setFirstScore(bool value) {
    storeFlag("isFirstScore", firstScore, value);
}
void GameData::setJisuUse(bool value) {
    storeFlag("isJisuUse", jisuUse, value);
}
void GameData::setDingpingUse(bool value) {
    storeFlag("isDingpingUse", dingpingUse, value);
}
void GameData::setKuangbaoUse(bool value) {
    storeFlag("isKuangbaoUse", kuangbaoUse, value);
}

// --- Sound choices ---

void GameData::setMusicOn(bool on) {
    storeFlag("isMusicOn", musicOn, on);
}
void GameData::setEffectsOn(bool on) {
    storeFlag("isEffectsOn", effectsOn, on);
}

// --- Once-only analytics events ---

bool GameData::isOnceEventSent(OnceEvent event) const {
    return onceEventSent[static_cast<size_t>(event)];
}

bool GameData::sendOnceEvent(OnceEvent event) {
    auto index = static_cast<size_t>(event);
    // The stored flag is loaded at start-up, so an event sent in an earlier run is not repeated.
    // The return value tells whether this call sent it.
    if (onceEventSent[index])
        return false;
    const OnceEventInfo& info = kOnceEvents[index];
    if (info.logLine[0] != '\0')
        reef::log("%s", info.logLine);
    reef::Analytics::getInstance()->event(info.eventId);
    storeFlag(info.key, onceEventSent[index], true);
    return true;
}

// --- Coin recovery ---

int GameData::drawResentLimit(int limitUpTo50, int limitUpTo500, int limitAbove) const {
    int power = currentCannonPower();
    // The bounds are inclusive: power 50 uses the first limit, 51 and 500 the second, and 501 the
    // third.
    int bound = power <= 50 ? limitUpTo50 : power <= 500 ? limitUpTo500 : limitAbove;
    return GameRandom::getSharedGameRandom()->randomByRange(bound);
}

void GameData::resetResent() {
    setCoinResent(false);
}

// Each switch clears both totals and draws a new limit from the cannon held at that moment.
// Unlocking a cannon does not redraw it, so a running phase keeps its old limit.
void GameData::setCoinResent(bool on) {
    coinResent = on;
    resentLoss = 0;
    resentGain = 0;
    // While on, the gain that ends it is drawn from a smaller range than the loss that starts it.
    resentLimit = on ? drawResentLimit(100, 200, 300) : drawResentLimit(100, 300, 600);
}

// Amounts are signed, with losses negative. With a limit of 120, amounts of -50 and -80 total -130
// and switch recovery on; a win in between would push the total back up. While recovery is on, the
// same sum runs towards +limit to switch it off. Below power 20 nothing is counted, and the
// current phase stays as it is.
void GameData::updateResent(int amount) {
    if (currentCannonPower() < 20)
        return;
    if (coinResent) {
        reef::log("isCoinResent:%d", resentLimit);
        resentGain += amount;
        if (resentGain >= resentLimit)
            setCoinResent(false);
        return;
    }
    reef::log("no coinResent:%d", resentLimit);
    resentLoss += amount;
    if (resentLoss <= -resentLimit)
        setCoinResent(true);
}

// --- Clock of the free rewards ---

void GameData::resetTime() {
    reef::SettingsStore* settings = store();
    // Hour counts run from 1970 (UTC+8 for the check-in's) to the latest network time.
    constexpr int64_t kLatestHour = kLatestNetTime / 3600 + 8;
    hour_rewards_index = storedInteger("hour_rewards_index", -1, -1, RewardClock::kSlotCount - 1);
    pre_time = storedInteger("pre_time", 0, 0, kLatestHour);
    netTime = parseNetTime(getJavaNetTime());
    preCheckHour = storedInteger("preCheckHour", 0, 0, kLatestHour);
    checkIndex = storedInteger("checkIndex", -1, -1, kCheckInDays - 1);
    checkHourNow = static_cast<int>(netTime / 3600 + 8);
    getCheckReward = settings->getBoolForKey("isGetCheckReward", false);

    applyCheckInRollOver();
    updateClockFromNetTime();
    applyHourlyReset();
}

void GameData::applyCheckInRollOver() {
    if (!RewardClock::isNewRewardDay(checkHourNow, preCheckHour))
        return;
    preCheckHour = checkHourNow;
    store()->setIntegerForKey("preCheckHour", preCheckHour);
    // Moves to the next of the days 0 to 6 and wraps after the last: -1 becomes 0, 5 becomes 6,
    // and 6 becomes 0. The new day also clears the taken mark.
    int next = checkIndex + 1;
    checkIndex = next >= 0 && next < kCheckInDays ? next : 0;
    store()->setIntegerForKey("checkIndex", checkIndex);
    storeFlag("isGetCheckReward", getCheckReward, false);
}

void GameData::updateClockFromNetTime() {
    int64_t secondOfDay = netTime % 86400;
    time_second = static_cast<int>(secondOfDay % 60);
    time_minute = static_cast<int>(secondOfDay / 60 % 60);
    // A UTC time of 17:00 gives 25, which wraps to 1; 01:46:40 gives 9:46:40. Minutes and seconds
    // need no shift, as the offset is in whole hours.
    time_hour = static_cast<int>(secondOfDay / 3600 + 8);
    if (time_hour > 23)
        time_hour -= 24;
}

void GameData::applyHourlyReset() {
    // The claims of a cycle lapse 24 hours after the last claim, when a new reward day has
    // begun since it, or when the clock stands in a slot before the claimed one.
    int64_t hoursNow = netTime / 3600;
    // pre_time counts plain UTC hours, so both sides get the 8 hour shift before the day
    // comparison. A claim at hour 1000 lapses by age at hour 1024, when the difference reaches 24.
    bool lapsed = hoursNow - pre_time > 23 ||
                  RewardClock::isNewRewardDay(hoursNow + 8, int64_t{pre_time} + 8);
    if (lapsed || getCurrentHourSlot() < hour_rewards_index)
        setHourRewardsIndex(-1);
}

void GameData::updateTime() {
    // An unknown network time stops the clock, so time_hour does not move and no reset is
    // triggered from here.
    if (netTime == 0)
        return;
    ++netTime;
    // Each early return leaves the larger units alone; the code below runs only when a minute, and
    // then an hour, is complete.
    if (++time_second < 60)
        return;
    time_second = 0;
    if (++time_minute < 60)
        return;
    time_minute = 0;
    if (++time_hour == 24)
        time_hour = 0;
    applyHourlyReset();  // a new slot or day may have begun while the game runs
}

int GameData::getCurrentHourSlot() const {
    return RewardClock::hourSlotOf(time_hour);
}

bool GameData::isCool() const {
    // In the hours 23 and 0 the slot comparison is bypassed, and only a claimed index above 8
    // counts as cooling. At other times a slot is cooling once it, or a later one, has been
    // claimed.
    if (time_hour == 23 || time_hour == 0)
        return hour_rewards_index > 8;
    return getCurrentHourSlot() <= hour_rewards_index;
}

std::string GameData::getCoolTime() const {
    return RewardClock::coolTimeText(hour_rewards_index, time_hour, time_minute, time_second);
}

void GameData::setHourRewardsIndex(int index) {
    hour_rewards_index = index;
    store()->setIntegerForKey("hour_rewards_index", index);
    // The time is stamped on a reset to -1 as well as on a claim, so the 24 hour age starts again
    // from either. Whole hours keep the value small enough for the 32-bit store.
    pre_time = static_cast<int>(netTime / 3600);
    store()->setIntegerForKey("pre_time", pre_time);
    store()->flush();
}

void GameData::setGetCheckReward(bool taken) {
    storeFlag("isGetCheckReward", getCheckReward, taken);
}
