/*
 * Renders the balance figures as Markdown tables, some straight from the odds formulas and others
 * from many seeded battles. printSimulatedCannons and printKindsInBattle go through
 * playEveryStage, which pins the purse so that coins won or lost do not shift the rules in
 * mid-battle. printStages runs its own pinned battles until the missions are done, while
 * newPlayerRuns lets the purse drain and gathers the times that printNewPlayer prints. Seeds come
 * from loop counters and indices, so the same tables and arguments repeat the same battles.
 */
#include "Report.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "CatchOdds.h"

namespace balancesim {
namespace {

std::string fixed(double value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Every kind the stages use, once, in order of first appearance (bosses with the rest).
std::vector<const FishInfo*> kindsInPlay(const BalanceTables& tables) {
    std::vector<const FishInfo*> kinds;
    std::set<std::string> seen;
    for (const StageInfo& stage : tables.stages) {
        for (const auto& record : stage.getRecords()) {
            // The first record met with an id stands for the kind in the whole report; a later
            // stage's record with that id is dropped even if its numbers differ. The pointers are
            // borrowed from the stages.
            if (seen.insert(record->id).second)
                kinds.push_back(record.get());
        }
    }
    // Rows run from the smallest top multiplier to the largest; the stable sort keeps kinds with
    // equal gold_max in order of first appearance.
    std::stable_sort(kinds.begin(), kinds.end(), [](const FishInfo* a, const FishInfo* b) {
        return a->gold_max < b->gold_max;
    });
    return kinds;
}

bool isBossKind(const BalanceTables& tables, const FishInfo* kind) {
    for (const StageInfo& stage : tables.stages) {
        for (const FishInfo* boss : stage.bosses) {
            // Compared by id and not by address, so a boss of one stage counts as a boss wherever
            // another record of the kind turns up.
            if (boss->id == kind->id)
                return true;
        }
    }
    return false;
}

// Whether a cannon in use as the best unlocked one strips this kind's armor sometimes: the
// low-coin protection up to power 20 (every kind), the coin recovery from power 20 (ordinary
// kinds with no special effect).
bool helped(const BalanceTables& tables, const CannonInfo& cannon, const FishInfo* kind) {
    bool protection = cannon.multiply_power <= 20;
    bool recovery =
        cannon.multiply_power >= 20 && kind->chain_effect == 0 && !isBossKind(tables, kind);
    return protection || recovery;
}

struct Regime {
    const char* name;
    bool pinned;
    bool forceRecovery;
};

}  // namespace

// Sums the counts of `seeds` battles on each stage, with the cannon both in use and the best
// unlocked. The sum holds counts only, so its time fields keep their defaults. Recovery::AsPlayed
// sets neither switch and leaves the coin recovery to the battle's own rules.
BattleResult playEveryStage(const BalanceTables& tables, size_t cannon, int64_t coins,
                            Recovery recovery, double seconds, int seeds) {
    BattleResult sum;
    for (size_t s = 0; s < tables.stages.size(); ++s) {
        for (int seed = 1; seed <= seeds; ++seed) {
            // The seed does not depend on the purse or the recovery setting, so two regimes of one
            // cannon start from the same seeds. Seed 1 on stage index 2 with cannon index 3 gives
            // 7919 + 62 + 3 = 7984.
            BattleSim battle(tables, s, cannon, cannon, coins,
                             static_cast<uint32_t>(seed * 7919 + int(s) * 31 + int(cannon)));
            battle.setPinnedCoins(true);
            // An unbeaten first boss would lose its armor and raise the boss figures, so these
            // battles count it as beaten.
            battle.setFirstBoss(false);
            if (recovery == Recovery::Off)
                battle.disableRecovery();
            if (recovery == Recovery::On)
                battle.forceRecovery();
            sum.add(battle.run(seconds, false));
        }
    }
    return sum;
}

double BrokeFigures::median() const {
    if (seconds.empty())
        return 0;
    // Sorts a copy, so the runs stay in seed order. An even count takes the mean of the middle
    // two: 60, 120, 300 and 1200 give 210.
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

BrokeFigures newPlayerRuns(const BalanceTables& tables, double shotsPerSecond, int seeds,
                           double capSeconds) {
    BrokeFigures figures;
    figures.shotsPerSecond = shotsPerSecond;
    for (int seed = 1; seed <= seeds; ++seed) {
        PlayerModel player;
        player.shotsPerSecond = shotsPerSecond;
        // The first stage and first cannon with nothing else unlocked and 400 coins. The purse is
        // not pinned here, since running dry is what is measured.
        BattleSim battle(tables, 0, 0, 0, 400, static_cast<uint32_t>(seed), player);
        BattleResult result = battle.run(capSeconds, true);
        bool broke = result.secondsUntilBroke >= 0;
        // A run that never went broke enters as the cap, so it still weighs on the long side of
        // the median; neverBroke tells how many such runs there are.
        figures.seconds.push_back(broke ? result.secondsUntilBroke : capSeconds);
        figures.neverBroke += broke ? 0 : 1;
    }
    return figures;
}

void printKinds(std::ostream& out, const BalanceTables& tables) {
    out << "| kind | armor | rate ‰ | coins × power | hits to catch | returned per coin | "
           "without armor |\n|---|---|---|---|---|---|---|\n";
    // Power 1 stands for every power below a kind's instantkill, because the power cancels out.
    // Armor 2, rate 500 and 3 to 5 coins give 4 hits for a mean of 4, so 1.00 with armor and 4 / 2
    // = 2.00 without.
    for (const FishInfo* kind : kindsInPlay(tables)) {
        out << "| " << kind->id << (isBossKind(tables, kind) ? " (boss)" : "") << " | "
            << kind->armor << " | " << kind->rate << " | " << kind->gold_min << "–"
            << kind->gold_max << " | " << fixed(expectedHits(kind->armor, kind->rate), 1) << " | "
            << fixed(returnPerCoin(*kind, 1, false)) << " | "
            << fixed(returnPerCoin(*kind, 1, true)) << " |\n";
    }
}

void printCannonMatrix(std::ostream& out, const BalanceTables& tables) {
    out << "| kind |";
    for (const CannonInfo& cannon : tables.cannons)
        out << " ×" << cannon.multiply_power << " |";
    out << "\n|---|";
    for (size_t i = 0; i < tables.cannons.size(); ++i)
        out << "---|";
    out << "\n";
    for (const FishInfo* kind : kindsInPlay(tables)) {
        out << "| " << kind->id << " |";
        for (const CannonInfo& cannon : tables.cannons) {
            int power = cannon.multiply_power;
            out << " " << fixed(returnPerCoin(*kind, power, false));
            // The second figure is the payback without armor. It is left out where it could not
            // differ or not occur: at instantkill power the armor is not looked at, and a kind may
            // have no armor to lose.
            if (power < kind->instantkill && helped(tables, cannon, kind) && kind->armor > 0)
                out << " / " << fixed(returnPerCoin(*kind, power, true));
            out << " |";
        }
        out << "\n";
    }
}

void printSimulatedCannons(std::ostream& out, const BalanceTables& tables, double seconds,
                           int seeds) {
    out << "| cannon | power | price | protection below | full purse | armor always | "
           "purse below protection | recovery on throughout | shots in recovery |\n"
           "|---|---|---|---|---|---|---|---|---|\n";
    for (size_t c = 0; c < tables.cannons.size(); ++c) {
        const CannonInfo& cannon = tables.cannons[c];
        int power = cannon.multiply_power;
        int threshold = power == 1 ? cannon.MIN_PROTECT : cannon.MAX_PROCTECT;
        // Power 20 falls under both rules, so that cannon fills the protection columns and the
        // recovery columns alike.
        bool protects = power <= 20;
        bool recovers = power >= 20;
        // Every stage, the purse pinned so that one regime of the rules holds throughout.
        auto play = [&](int64_t coins, Recovery recovery) {
            return playEveryStage(tables, c, coins, recovery, seconds, seeds);
        };
        // 2^40 coins lie above any threshold an int can hold, so the low-coin protection stays off
        // and helpedShots in the full run counts recovery shots alone.
        const int64_t rich = int64_t(1) << 40;
        BattleResult full = play(rich, Recovery::AsPlayed);
        // Below power 20 there is no recovery to switch off, so the armor column reuses the full
        // run. The protection column plays one coin under the threshold, but never with less than
        // one shot's cost: threshold 50 at power 10 pins 49 coins. Recovery is off there, which
        // leaves the protection as the only help from the purse.
        out << "| " << c + 1 << " | " << power << " | " << cannon.unlock_cost << " | "
            << (protects ? std::to_string(threshold) : std::string("–")) << " | "
            << fixed(full.returnPerCoin()) << " | "
            << (recovers ? fixed(play(rich, Recovery::Off).returnPerCoin())
                         : fixed(full.returnPerCoin()))
            << " | "
            << (protects ? fixed(play(std::max<int64_t>(threshold - 1, power), Recovery::Off)
                                     .returnPerCoin())
                         : std::string("–"))
            << " | "
            << (recovers ? fixed(play(rich, Recovery::On).returnPerCoin()) : std::string("–"))
            << " | "
            << (recovers && full.shots
                    ? fixed(100.0 * double(full.helpedShots) / double(full.shots), 0) + " %"
                    : std::string("–"))
            << " |\n";
    }
}

namespace {

// The first cannon with the large net (the small one belongs to the two first models).
size_t firstLargeNetCannon(const BalanceTables& tables) {
    for (size_t c = 0; c < tables.cannons.size(); ++c) {
        const std::string& model = tables.cannons[c].cannon_model;
        if (model != "Fish_dapao.ccbi" && model != "Fish_dapao2.ccbi")
            return c;
    }
    // With no other model in the tables, both columns of printKindsInBattle play the first cannon
    // and agree.
    return 0;
}

}  // namespace

void printKindsInBattle(std::ostream& out, const BalanceTables& tables, double seconds, int seeds) {
    size_t large = firstLargeNetCannon(tables);
    const int64_t rich = int64_t(1) << 40;
    // A full purse with recovery off keeps the armor on in both runs, so the two columns differ
    // only by cannon.
    BattleResult small = playEveryStage(tables, 0, rich, Recovery::Off, seconds, seeds);
    BattleResult big = playEveryStage(tables, large, rich, Recovery::Off, seconds, seeds);
    out << "| kind | share of net hits | fish under its nets | returned per coin, ×"
        << tables.cannons[0].multiply_power << " | returned per coin, ×"
        << tables.cannons[large].multiply_power << " |\n|---|---|---|---|---|\n";
    int totalHits = 0;
    for (const auto& [id, tally] : small.kinds)
        totalHits += tally.hits;
    for (const FishInfo* kind : kindsInPlay(tables)) {
        // Indexing adds a zero tally for a kind that no net touched, so its row shows 0.0 % and
        // dashes instead of failing.
        const KindTally& a = small.kinds[kind->id];
        const KindTally& b = big.kinds[kind->id];
        // Each hit is charged its share of the net, so at power 1 hits over coins is the number of
        // fish per net: two nets over 4 fish each make 8 hits for 2 coins, or 4.0.
        out << "| " << kind->id << " | " << fixed(100.0 * a.hits / std::max(totalHits, 1), 1)
            << " % | " << (a.spent > 0 ? fixed(a.hits / a.spent, 1) : std::string("–")) << " | "
            << (a.spent > 0 ? fixed(a.returned / a.spent) : std::string("–")) << " | "
            << (b.spent > 0 ? fixed(b.returned / b.spent) : std::string("–")) << " |\n";
    }
    out << "| all (nets on no fish: "
        << fixed(100.0 * small.kinds["(none)"].spent / std::max<double>(double(small.spent), 1), 1)
        << " % of the coins) | | | " << fixed(small.returnPerCoin()) << " | "
        << fixed(big.returnPerCoin()) << " |\n\nFish alive on average: "
        << fixed(small.fishFrames / double(std::max<int64_t>(small.frames, 1)), 1) << ".\n";
}

void printStages(std::ostream& out, const BalanceTables& tables, int seeds) {
    out << "| stage | name | kinds | bosses (timer s) | mission 1 | mission 2 | cannon | "
           "median minutes to both |\n|---|---|---|---|---|---|---|---|\n";
    const double cap = 20 * 60;
    for (size_t s = 0; s < tables.stages.size(); ++s) {
        const StageInfo& stage = tables.stages[s];
        // Each stage is played with the cannon of the same index, and stages past the last cannon
        // use that last one. The tables must hold at least one cannon.
        size_t cannon = std::min(s, tables.cannons.size() - 1);
        BrokeFigures times;  // reused for its median
        for (int seed = 1; seed <= seeds; ++seed) {
            BattleSim battle(tables, s, cannon, cannon, int64_t(1) << 40,
                             static_cast<uint32_t>(seed * 613 + int(s)));
            battle.setPinnedCoins(true);
            BattleResult r = battle.run(cap, false, true);
            // Unfinished runs enter as the cap, so a median that reaches it is printed as "over
            // 20"; that text has to change along with the cap.
            times.seconds.push_back(r.secondsUntilMissionsDone >= 0 ? r.secondsUntilMissionsDone
                                                                    : cap);
        }
        std::string bosses;
        for (size_t b = 0; b < stage.bosses.size(); ++b) {
            // bossTimers runs parallel to bosses and needs an entry for each of them.
            bosses += (b ? ", " : "") + stage.bosses[b]->id + " (" +
                      std::to_string(stage.bossTimers[b]) + ")";
        }
        auto mission = [](const FishInfo* fish, int number) {
            return fish ? std::to_string(number) + " " + fish->id : std::string("–");
        };
        double median = times.median();
        out << "| " << s + 1 << " | " << tables.stageNames[s] << " | " << stage.normalFishes.size()
            << " | " << bosses << " | " << mission(stage.quest1Fish, stage.quest1Num) << " | "
            << mission(stage.quest2Fish, stage.quest2Num) << " | ×"
            << tables.cannons[cannon].multiply_power << " | "
            << (median >= cap ? std::string("over 20") : fixed(median / 60, 1)) << " |\n";
    }
}

void printNewPlayer(std::ostream& out, const std::vector<BrokeFigures>& figures) {
    out << "| taps a second | median minutes until 0 coins | shortest | longest | never broke |\n"
           "|---|---|---|---|---|\n";
    for (const BrokeFigures& f : figures) {
        // Each entry needs at least one run, because both iterators are dereferenced below. The
        // longest time equals the cap when some run never went broke.
        auto [low, high] = std::minmax_element(f.seconds.begin(), f.seconds.end());
        out << "| " << fixed(f.shotsPerSecond, 1) << " | " << fixed(f.median() / 60, 1) << " | "
            << fixed(*low / 60, 1) << " | " << fixed(*high / 60, 1) << " | " << f.neverBroke
            << " of " << f.seconds.size() << " |\n";
    }
}

}  // namespace balancesim
