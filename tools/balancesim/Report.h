// The tables of docs/balance.md, printed as Markdown from the shipped balance tables.
#pragma once

#include <ostream>
#include <vector>

#include "BalanceTables.h"
#include "BattleSim.h"

namespace balancesim {

/// The coin recovery in a measured battle: as the game turns it, kept off, or kept on.
enum class Recovery { AsPlayed, Off, On };

/// Battles on every stage, `seeds` each of `seconds`, with cannon `cannon` as the best one,
/// the purse pinned at `coins`, the first boss beaten, summed.
BattleResult playEveryStage(const BalanceTables& tables, size_t cannon, int64_t coins,
                            Recovery recovery, double seconds, int seeds);

/// How long a new player's coins last: fresh profile (400 coins, first cannon, stage 1, no
/// boss beaten), until the coins first reach 0, one battle per seed, capped at `capSeconds`.
struct BrokeFigures {
    double shotsPerSecond = 0;
    std::vector<double> seconds;  // one per seed, capSeconds when never broke
    int neverBroke = 0;
    double median() const;
};
BrokeFigures newPlayerRuns(const BalanceTables& tables, double shotsPerSecond, int seeds,
                           double capSeconds);

/// Per kind: armor, rate, coin range, expected hits and coins returned per coin spent.
void printKinds(std::ostream& out, const BalanceTables& tables);
/// Per cannon and kind: coins returned per coin spent normally and with the cannon's help.
void printCannonMatrix(std::ostream& out, const BalanceTables& tables);
/// Per cannon: whole battles played on every stage, in each regime of the rules.
void printSimulatedCannons(std::ostream& out, const BalanceTables& tables, double seconds,
                           int seeds);
/// Per kind, from whole battles on every stage with a full purse: how often nets hit it,
/// how many fish share those nets, and what it returns per coin, for a small-net and a
/// large-net cannon.
void printKindsInBattle(std::ostream& out, const BalanceTables& tables, double seconds, int seeds);
/// Per stage: its kinds, bosses and missions, and the minutes the modelled player takes to
/// finish both missions with the cannon of that stage in the ladder and a full purse.
void printStages(std::ostream& out, const BalanceTables& tables, int seeds);
void printNewPlayer(std::ostream& out, const std::vector<BrokeFigures>& figures);

}  // namespace balancesim
