/*
 * Plays one stage in steps of a sixtieth of a second and tallies the coins spent and won. Each
 * frame of run() spawns fish, shoots, moves everything, tests hits and removes old nets, in that
 * order and at one shared time. A bullet goes from flying (state 0) to an open net (1) to a
 * settled net (2); attack() decides each fish under the net and updates the mission and recovery
 * counters that later shots and catches read. All chance comes from one seeded generator, so
 * adding or reordering a draw changes the results for a given seed.
 */
#include "BattleSim.h"

#include <algorithm>
#include <cmath>

namespace balancesim {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kBulletSpeed = 900;
// Bullets take the tags 0 to 4 in turn and each hit test looks at one tag, so a bullet is tested
// every fifth frame. At 900 units a second it moves 75 units between two tests.
constexpr int kCheckPhases = 5;

// The random group's follower offsets and delays.
constexpr float kGroupOffsetY[] = {-40, 50, -70, 60, -40, 40, -30, 30, 0};
constexpr double kGroupDelay[] = {0.4, 0.5, 1.0, 1.0, 1.6, 1.5, 2.0, 2.1, 2.6};

// The collision sizes of the fish pictures (the art's frame sizes).
const std::map<std::string, reef::Size>& knownSizes() {
    static const std::map<std::string, reef::Size> sizes = {
        {"xiaohuangyu", {64, 36}},    {"xiaochouyu", {72, 44}},
        {"landiao", {84, 60}},        {"hetun", {88, 72}},
        {"denglongyu", {100, 76}},    {"shenxianyu", {96, 112}},
        {"huangjinhaima", {72, 110}}, {"haigui", {150, 110}},
        {"mogui", {170, 140}},        {"jianyu", {200, 80}},
        {"caihongyu", {150, 80}},     {"longxia", {150, 90}},
        {"yinsha", {230, 100}},       {"jinsha", {250, 110}},
        {"cannonfish", {180, 120}},   {"fakecannonfish", {180, 120}},
        {"shayuwang", {380, 180}},    {"zhangyuguai", {300, 260}},
        {"jinlongyu", {360, 160}},    {"bingjingyu", {400, 200}},
        {"huoyanxie", {320, 220}},    {"haiyaowang", {360, 220}},
        {"shenhailong", {400, 180}},  {"longwang", {400, 240}},
    };
    return sizes;
}

bool smallNet(const std::string& model) {
    return model == "Fish_dapao.ccbi" || model == "Fish_dapao2.ccbi";
}

}  // namespace

// Sums the counters only; the times and the final coins of this result stay as they were.
void BattleResult::add(const BattleResult& other) {
    spent += other.spent;
    returned += other.returned;
    shots += other.shots;
    catches += other.catches;
    helpedShots += other.helpedShots;
    fishFrames += other.fishFrames;
    frames += other.frames;
    for (const auto& [id, tally] : other.kinds) {
        KindTally& total = kinds[id];
        total.spent += tally.spent;
        total.returned += tally.returned;
        total.hits += tally.hits;
        total.caught += tally.caught;
    }
}

reef::Size fishSize(const std::string& id) {
    auto known = knownSizes().find(id);
    return known != knownSizes().end() ? known->second : reef::Size{120, 80};
}

BattleSim::BattleSim(const BalanceTables& tables, size_t stageIndex, size_t cannonIndex,
                     size_t unlockedIndex, int64_t coins, uint32_t seed, PlayerModel player,
                     Assumptions assumptions)
    : tables_(tables),
      stage_(tables.stages.at(stageIndex)),
      player_(player),
      assume_(assumptions),
      random_(seed),
      cannonIndex_(cannonIndex),
      unlockedIndex_(unlockedIndex),
      coins_(coins) {
    // Each spawn line gives two paths, one for each value of the flag, so a single draw later
    // picks both line and variant. Fish keep pointers into these vectors, so nothing may be added
    // to them once spawning has begun.
    for (const auto& record : stage_.getRecords()) {
        std::vector<FishPath>& paths = paths_[record.get()];
        for (const auto& line : record->spawnLines) {
            paths.emplace_back(line, tables.window, false, record->speed);
            paths.emplace_back(line, tables.window, true, record->speed);
        }
    }
    resetResent();
    cannonFishOffset_ = randomByRange(21);
}

// Returns 0 to n - 1. For n of zero or less it returns 0 without drawing from the generator.
int BattleSim::randomByRange(int n) {
    return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(random_) : 0;
}

bool BattleSim::isBoss(const FishInfo* kind) const {
    return std::find(stage_.bosses.begin(), stage_.bosses.end(), kind) != stage_.bosses.end();
}

int BattleSim::aliveCount(const FishInfo* kind) const {
    return static_cast<int>(std::count_if(
        fish_.begin(), fish_.end(), [&](const Fish& f) { return f.alive && f.kind == kind; }));
}

// Picks a normal fish at random, weighted by spawn_value. A kind with chain effect 3 or 4 is left
// out while any fish with that effect lives; the others are left out once spawn_limit of them are
// alive. Returns null when no weight is left, which spawnGroup() ignores.
const FishInfo* BattleSim::randomKind() {
    auto chainAlive = [&](int effect) {
        return std::any_of(fish_.begin(), fish_.end(), [&](const Fish& f) {
            return f.alive && f.kind->chain_effect == effect;
        });
    };
    bool alive3 = chainAlive(3), alive4 = chainAlive(4);
    std::vector<const FishInfo*> candidates;
    int weight = 0;
    for (const FishInfo* kind : stage_.normalFishes) {
        bool candidate = kind->chain_effect == 3   ? !alive3
                         : kind->chain_effect == 4 ? !alive4
                                                   : aliveCount(kind) < kind->spawn_limit;
        if (candidate) {
            candidates.push_back(kind);
            weight += kind->spawn_value;
        }
    }
    if (weight <= 0)
        return nullptr;
    // With weights 5, 3 and 2, r runs from 0 to 9; r = 6 passes the first sum, 5, and stops at the
    // second, 8.
    int r = randomByRange(weight);
    int sum = 0;
    for (const FishInfo* kind : candidates) {
        sum += kind->spawn_value;
        if (sum > r)
            return kind;
    }
    return nullptr;
}

void BattleSim::spawnGroup(const FishInfo* kind) {
    if (!kind)
        return;
    const std::vector<FishPath>& paths = paths_[kind];
    if (paths.empty())
        return;
    const FishPath* path = &paths[static_cast<size_t>(randomByRange(int(paths.size())))];
    float scale = kind->back_spawn ? 0.8f : 1.0f;
    reef::Size size = fishSize(kind->id);
    auto add = [&](reef::Point offset, double delay) {
        fish_.push_back({kind,
                         path,
                         offset,
                         delay,
                         0,
                         kind->armor,
                         size.width * scale,
                         size.height * scale,
                         true,
                         {},
                         0});
    };
    add({0, 0}, 0);
    int n = kind->spawn_num;
    for (int k = 1; k < n; ++k) {
        if (kind->formation_type == 0) {
            // The offset and delay tables hold nine entries, so this formation ends at ten fish,
            // leader included, however large spawn_num is.
            if (k > 9)
                break;
            float y = kGroupOffsetY[k - 1];
            add({0, path->isMirrored() ? y : -y}, kGroupDelay[k - 1]);
        } else if (kind->formation_type == 1) {
            // Followers swim in single file, two scaled body widths apart, with the gap turned
            // into a delay. For a width of 100, a speed value of 2 and no back_spawn, 200 / (200 /
            // 2) makes each fish start 2 seconds after the one before.
            double width = 2.0 * size.width * (kind->back_spawn ? 0.8 : 1.0);
            add({0, 0}, width / (200.0 / kind->speed) * k);
        } else {
            add({0, -90.0f * float(k)}, 0);
        }
    }
}

// Groups can be saved up between ticks. Each tick adds 0 to 2; three or more are released at once,
// fewer only on a coin flip. A 2 that is held back and followed by a 1 releases three groups
// together.
void BattleSim::spawnTick() {
    pendingSpawn_ += randomByRange(3);
    if (pendingSpawn_ < 3 && randomByRange(2) != 0)
        return;
    // The kind is drawn anew for each group, so the limits already count the fish added just
    // before.
    for (int i = 0; i < pendingSpawn_; ++i)
        spawnGroup(randomKind());
    pendingSpawn_ = 0;
}

// The boss list is two halves of alternatives for the same slots. The index is brought into the
// first half, moved to the next slot, and then a coin flip chooses the half. With six bosses,
// index 4 becomes slot 1, then slot 2, and ends as 2 or 5.
void BattleSim::advanceBossCycle() {
    int half = static_cast<int>(stage_.bosses.size() / 2);
    if (half == 0)
        return;
    if (bossIndex_ >= half)
        bossIndex_ -= half;
    bossIndex_ = bossIndex_ + 1 < half ? bossIndex_ + 1 : 0;
    if (randomByRange(2) == 1)
        bossIndex_ += half;
    bossTicks_ = 0;
    cannonFishOffset_ = randomByRange(21);
}

void BattleSim::bossTick() {
    if (stage_.bossTimers.empty() || stage_.bosses.size() < 2)
        return;
    // Looked up at each use, because advanceBossCycle() can change bossIndex_ between the two
    // tests below.
    auto timer = [&] { return stage_.bossTimers.at(static_cast<size_t>(bossIndex_)); };
    ++bossTicks_;
    if (bossTicks_ == timer()) {
        spawnGroup(stage_.bosses.at(static_cast<size_t>(bossIndex_)));
        if (cannonFishOffset_ <= 10)
            advanceBossCycle();
    }
    // The offset shifts the cannon fish around the boss, and whichever comes later ends the cycle.
    // With a timer of 60, an offset of 4 brings it at tick 54, before the boss, and an offset of
    // 15 at tick 65, after it.
    if (bossTicks_ == timer() + cannonFishOffset_ - 10 && stage_.cannonFishes.size() == 2) {
        spawnGroup(stage_.cannonFishes[static_cast<size_t>(randomByRange(2))]);
        if (cannonFishOffset_ > 10)
            advanceBossCycle();
    }
}

HitBox BattleSim::boxOf(const Fish& fish) const {
    // The fish is turned along its path (the heading is worked out only when it is tested).
    return {fish.position, fish.width, fish.height, fish.path->headingAt(fish.swum)};
}

bool BattleSim::touches(const HitBox& box, const Fish& fish) const {
    // The overlap test's own first check, before the fish's turn is worked out.
    double dx = box.centre.x - fish.position.x, dy = box.centre.y - fish.position.y;
    double reach = (box.width + fish.width) * 0.5;
    return dx * dx + dy * dy <= reach * reach && box.overlaps(boxOf(fish));
}

// A flying bullet's box is laid along its flight, so its height is passed as the box's width. An
// open net is turned a quarter further and is 130 square, or only 90 deep along the flight for the
// small models while no doubling is active.
HitBox BattleSim::boxOf(const Bullet& bullet) const {
    double heading = std::atan2(bullet.velocity.y, bullet.velocity.x);
    if (bullet.state == 0)
        return {bullet.position, assume_.bulletHeight, assume_.bulletWidth, heading};
    bool doubled = now_ >= doubleFrom_ && now_ < doubleUntil_;
    bool small = !doubled && smallNet(tables_.cannons[cannonIndex_].cannon_model);
    return {bullet.position, 130, small ? 90.0f : 130.0f, heading + M_PI / 2};
}

// With pinnedCoins_ set the balance stays put, while the spent and returned tallies kept by the
// callers still grow.
void BattleSim::changeCoins(int64_t delta) {
    if (!pinnedCoins_)
        coins_ += delta;
}

void BattleSim::shoot() {
    if (now_ < nextShot_ || now_ < touchLockedUntil_)
        return;
    // Set before the coin and target checks, so an attempt that fires nothing also waits its turn.
    // The floor of 0.15 seconds wins over a faster player: 10 shots a second would be 0.1.
    nextShot_ = now_ + std::max(0.15, 1.0 / player_.shotsPerSecond);
    const CannonInfo& cannon = tables_.cannons[cannonIndex_];
    int power = cannon.multiply_power;
    if (coins_ < power)
        return;
    std::vector<const Fish*> visible;
    const reef::Size& window = tables_.window;
    // Only fish whose delay is over and that are well inside the window can be aimed at; the
    // margins differ from side to side.
    for (const Fish& fish : fish_) {
        if (fish.alive && fish.age >= fish.delay && fish.position.x > 40 &&
            fish.position.x < window.width - 40 && fish.position.y > 130 &&
            fish.position.y < window.height - 20)
            visible.push_back(&fish);
    }
    if (visible.empty())
        return;
    std::vector<const Fish*> wanted;
    for (const Fish* fish : visible) {
        if (missionWants(fish->kind))
            wanted.push_back(fish);
    }
    // When no mission fish is in view the draw is skipped altogether, which also leaves the
    // generator untouched.
    bool focus = !wanted.empty() && randomByRange(1000) < int(player_.missionFocus * 1000);
    const std::vector<const Fish*>& pool = focus ? wanted : visible;
    const Fish* target = pool[static_cast<size_t>(randomByRange(int(pool.size())))];
    double aimX = target->position.x + aimNoise_(random_) * player_.aimError;
    double aimY = target->position.y + aimNoise_(random_) * player_.aimError;
    // At least 1 upwards, so a shot never goes level or down and the length divided by below is
    // never zero.
    double dx = aimX - assume_.muzzle.x, dy = std::max(aimY - assume_.muzzle.y, 1.0);
    double length = std::sqrt(dx * dx + dy * dy);
    Bullet bullet{assume_.muzzle,
                  {float(dx / length * kBulletSpeed), float(dy / length * kBulletSpeed)},
                  power,
                  nextBulletTag_};
    nextBulletTag_ = (nextBulletTag_ + 1) % kCheckPhases;
    bullets_.push_back(bullet);

    const CannonInfo& best = tables_.cannons[unlockedIndex_];
    // The same help that attack() gives, but judged on the balance before this shot is paid for.
    int threshold = power == 1 ? best.MIN_PROTECT : best.MAX_PROCTECT;
    if ((coins_ < threshold && best.multiply_power <= 20) || recovering_ || forcedRecovery_)
        ++result_.helpedShots;
    changeCoins(-power);
    result_.spent += power;
    ++result_.shots;
    // Only the first time at zero is recorded, and a refill already waiting is not postponed;
    // run() pays it out.
    if (coins_ == 0) {
        if (result_.secondsUntilBroke < 0)
            result_.secondsUntilBroke = now_;
        if (refillAt_ < 0)
            refillAt_ = now_ + assume_.refillSeconds;
    }
}

void BattleSim::moveFish() {
    for (Fish& fish : fish_) {
        if (!fish.alive)
            continue;
        fish.age += kFrame;
        // A follower still waiting out its delay stays at 0, the start of its path.
        fish.swum = std::max(0.0, fish.age - fish.delay);
        if (fish.swum >= fish.path->duration()) {
            fish.alive = false;  // swum off the screen, no reward
            continue;
        }
        reef::Point p = fish.path->pointAt(fish.swum);
        fish.position = {p.x + fish.offset.x, p.y + fish.offset.y};
    }
    // The one place where fish leave the list. Fish killed in a hit test are only marked, so the
    // indices and references used there stay valid until the next frame.
    std::erase_if(fish_, [](const Fish& f) { return !f.alive; });
}

// Bullets bounce off all four edges and stay in play until they touch a fish. The clamp puts them
// back on the edge, so the next frame does not find them outside and turn them round again.
void BattleSim::moveBullets() {
    const reef::Size& window = tables_.window;
    for (Bullet& b : bullets_) {
        b.position.x += float(b.velocity.x * kFrame);
        b.position.y += float(b.velocity.y * kFrame);
        if (b.position.x < 0 || b.position.x > window.width) {
            b.velocity.x = -b.velocity.x;
            b.position.x = std::clamp(b.position.x, 0.0f, window.width);
        }
        if (b.position.y < 0 || b.position.y > window.height) {
            b.velocity.y = -b.velocity.y;
            b.position.y = std::clamp(b.position.y, 0.0f, window.height);
        }
    }
}

// Settles one fish under a net and returns the coins won, 0 if it survives. The checks run in
// order: instant kill, help that strips the armor, armor, then the roll. `forced` skips the roll
// for chained fish, and `caughtByRoll` is set only past that point, so an instant kill starts no
// chain.
int64_t BattleSim::attack(Fish& fish, Bullet& bullet, bool forced, bool& caughtByRoll) {
    caughtByRoll = false;
    const FishInfo& kind = *fish.kind;
    int power = bullet.power;
    auto kill = [&] {
        fish.alive = false;
        ++result_.catches;
        ++result_.kinds[kind.id].caught;
        // Must follow the count above, since noteMissions() reads it.
        noteMissions();
        if (std::find(stage_.cannonFishes.begin(), stage_.cannonFishes.end(), &kind) !=
            stage_.cannonFishes.end()) {
            // A cannon fish stops the shooting for two seconds, and double rewards begin just as
            // it resumes.
            touchLockedUntil_ = now_ + 2.0;
            doubleFrom_ = now_ + 2.0;
            doubleUntil_ = doubleFrom_ + assume_.doubleSeconds;
        }
    };
    // Pays gold_max as it stands, not multiplied by the power, and leaves the recovery count
    // alone.
    if (power >= kind.instantkill) {
        kill();
        return kind.gold_max;
    }
    const CannonInfo& best = tables_.cannons[unlockedIndex_];
    int threshold = power == 1 ? best.MIN_PROTECT : best.MAX_PROCTECT;
    bool boss = isBoss(&kind);
    if ((coins_ < threshold && best.multiply_power <= 20) || (firstBoss_ && boss))
        fish.armor = 0;
    if ((recovering_ || forcedRecovery_) && !boss && kind.chain_effect == 0)
        fish.armor = 0;
    // Each hit wears off one point of armor and wins nothing, so armor 2 takes two hits before the
    // first roll.
    if (fish.armor > 0) {
        --fish.armor;
        return 0;
    }
    // The rate is in thousandths: 250 catches one time in four.
    if (!forced && randomByRange(1000) >= kind.rate)
        return 0;
    caughtByRoll = true;
    if (boss)
        firstBoss_ = false;
    int multiplier = kind.gold_min == kind.gold_max
                         ? kind.gold_min
                         : kind.gold_min + randomByRange(kind.gold_max - kind.gold_min + 1);
    bool doubled = now_ >= doubleFrom_ && now_ < doubleUntil_;
    // Power 10 with a multiplier of 4 pays 40, or 80 while doubled.
    int64_t reward = int64_t(multiplier) * power * (doubled ? 2 : 1);
    kill();
    // The recovery count is kept in shots, not coins, so the power is divided out again: 80 coins
    // at power 10 count as 8, set against the 1 that endNets() takes off for each net.
    updateResent(static_cast<int>(reward / power));
    return reward;
}

void BattleSim::catchUnderNet(Bullet& bullet) {
    HitBox net = boxOf(bullet);
    std::vector<size_t> under;
    for (size_t i = 0; i < fish_.size(); ++i) {
        if (fish_[i].alive && touches(net, fish_[i]))
            under.push_back(i);
    }
    if (under.empty())
        result_.kinds["(none)"].spent += bullet.power;
    for (size_t i : under) {
        KindTally& tally = result_.kinds[fish_[i].kind->id];
        // The shot's cost is shared evenly by the fish under the net: power 10 over four fish is
        // 2.5 each. An empty net goes to "(none)" instead, so the kinds together account for every
        // settled net.
        tally.spent += double(bullet.power) / double(under.size());
        ++tally.hits;
    }
    for (size_t i : under) {
        Fish& fish = fish_[i];
        if (!fish.alive)
            continue;  // caught meanwhile with its chain
        bool caughtByRoll = false;
        int64_t reward = attack(fish, bullet, false, caughtByRoll);
        bullet.total += reward;
        result_.kinds[fish.kind->id].returned += reward;
        int effect = fish.kind->chain_effect;
        if (caughtByRoll && (effect == 3 || effect == 4)) {
            // The chain takes every living fish of the kind, wherever it swims and not just under
            // the net. The flag it gets back is ignored, so chained catches start no further
            // chain.
            for (Fish& other : fish_) {
                if (other.alive && other.kind == fish.kind) {
                    other.armor = 0;
                    bool ignored = false;
                    int64_t chained = attack(other, bullet, true, ignored);
                    bullet.total += chained;
                    result_.kinds[other.kind->id].returned += chained;
                }
            }
        }
    }
    bullet.state = 2;
    if (bullet.total > 0) {
        changeCoins(bullet.total);
        result_.returned += bullet.total;
    }
}

// The first touch only opens the net; the catch is settled at the bullet's next turn, five frames
// later. netSeconds must therefore be longer than four frames, or endNets() would remove the net
// before it pays.
void BattleSim::hitTest() {
    for (Bullet& bullet : bullets_) {
        if (bullet.tag != checkPhase_)
            continue;
        if (bullet.state == 0) {
            HitBox box = boxOf(bullet);
            for (const Fish& fish : fish_) {
                if (fish.alive && touches(box, fish)) {
                    bullet.state = 1;
                    bullet.netOpenedAt = now_;
                    break;
                }
            }
        } else if (bullet.state == 1) {
            catchUnderNet(bullet);
        }
    }
    checkPhase_ = (checkPhase_ + 1) % kCheckPhases;
}

void BattleSim::endNets() {
    size_t before = bullets_.size();
    std::erase_if(bullets_, [&](const Bullet& b) {
        return b.state > 0 && now_ - b.netOpenedAt >= assume_.netSeconds;
    });
    // Every net that ends counts as one lost shot, whatever it caught; catches were added in
    // attack().
    for (size_t i = bullets_.size(); i < before; ++i)
        updateResent(-1);
}

// Draws a limit whose range depends on the strongest unlocked cannon: power 100 falls in the
// middle band. As called here, the `toStart` range bounds the gain that ends a recovery and the
// other range the loss that begins one.
int BattleSim::randomRecoveryLimit(bool toStart) {
    int power = tables_.cannons[unlockedIndex_].multiply_power;
    int band = power <= 50 ? 0 : power <= 500 ? 1 : 2;
    const int toStartLimits[] = {100, 200, 300};
    const int toEndLimits[] = {100, 300, 600};
    return randomByRange(toStart ? toStartLimits[band] : toEndLimits[band]);
}

void BattleSim::resetResent() {
    recovering_ = false;
    resentLoss_ = resentGain_ = 0;
    resentLimit_ = randomRecoveryLimit(false);
}

// Switches between normal play and recovery. In normal play wins and lost shots add up, so early
// luck delays the switch; with a limit of 120, recovery starts at -120. It then lasts until the
// gains reach a newly drawn limit. Nothing is counted while the unlocked power is below 20.
void BattleSim::updateResent(int amount) {
    int power = tables_.cannons[unlockedIndex_].multiply_power;
    if (power < 20 || forcedRecovery_ || disabledRecovery_)
        return;
    if (recovering_) {
        resentGain_ += amount;
        if (resentGain_ < resentLimit_)
            return;
        recovering_ = false;
        resentGain_ = resentLoss_ = 0;
        resentLimit_ = randomRecoveryLimit(false);
        return;
    }
    resentLoss_ += amount;
    if (resentLoss_ > -resentLimit_)
        return;
    recovering_ = true;
    resentGain_ = resentLoss_ = 0;
    resentLimit_ = randomRecoveryLimit(true);
}

// True while `kind` is a mission fish still short of its number. A kind without a tally has no
// catches yet, and a mission without a fish matches nothing.
bool BattleSim::missionWants(const FishInfo* kind) const {
    auto unfinished = [&](const FishInfo* fish, int number) {
        if (fish != kind)
            return false;
        auto tally = result_.kinds.find(fish->id);
        return tally == result_.kinds.end() || tally->second.caught < number;
    };
    return unfinished(stage_.quest1Fish, stage_.quest1Num) ||
           unfinished(stage_.quest2Fish, stage_.quest2Num);
}

// Records the moment both missions are first complete; a stage lacking either one never gets a
// time.
void BattleSim::noteMissions() {
    if (result_.secondsUntilMissionsDone >= 0 || !stage_.quest1Fish || !stage_.quest2Fish)
        return;
    auto done = [&](const FishInfo* fish, int number) {
        auto tally = result_.kinds.find(fish->id);
        return tally != result_.kinds.end() && tally->second.caught >= number;
    };
    if (done(stage_.quest1Fish, stage_.quest1Num) && done(stage_.quest2Fish, stage_.quest2Num))
        result_.secondsUntilMissionsDone = now_;
}

BattleResult BattleSim::run(double seconds, bool stopWhenBroke, bool stopWhenMissionsDone) {
    int frames = static_cast<int>(seconds * 60);
    for (frame_ = 0; frame_ < frames; ++frame_) {
        // Worked out from the frame number instead of being added up, so rounding errors do not
        // build up over a long run.
        now_ = frame_ * kFrame;
        if (now_ >= nextSpawnTick_) {
            // Moved on by the interval and not set from now_, so a tick that falls between frames
            // does not delay the later ones.
            nextSpawnTick_ += 1.2;
            spawnTick();
        }
        if (now_ >= nextBossTick_) {
            nextBossTick_ += 1.0;
            bossTick();
        }
        shoot();
        // Tested right after shoot(), where going broke is noticed, so the frame that stops the
        // run is not counted.
        if ((stopWhenBroke && result_.secondsUntilBroke >= 0) ||
            (stopWhenMissionsDone && result_.secondsUntilMissionsDone >= 0))
            break;
        moveFish();
        // Divided by the frame count, this sum gives the average number of fish.
        result_.fishFrames += double(fish_.size());
        ++result_.frames;
        moveBullets();
        if (now_ >= 2.0)
            hitTest();
        endNets();
        if (refillAt_ >= 0 && now_ >= refillAt_) {
            refillAt_ = -1;
            changeCoins(5);
        }
    }
    // The time of the last frame begun: a full run of 10 seconds has 600 frames and reports 599 /
    // 60, about 9.98.
    result_.seconds = now_;
    result_.finalCoins = coins_;
    return result_;
}

}  // namespace balancesim
