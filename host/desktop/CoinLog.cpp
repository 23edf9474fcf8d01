/*
 * Coin-change notifications and the opening total share one write path that reads the sum from
 * GameData, and a failure is remembered until close() reports it.
 */
#include "CoinLog.h"

#include <cerrno>
#include <cstring>

#include "Data/GameData.h"
#include "reef/base/Log.h"
#include "reef/core/NotificationCenter.h"

bool CoinLog::open(const std::string& path) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        reef::logWarning("fishing: cannot write the coin log %s: %s", path.c_str(),
                         std::strerror(errno));
        return false;
    }
    reef::NotificationCenter::getInstance()->addObserver(
        this, reef::notificationSelector(&CoinLog::coinsChanged), "Game_Global_Score_Change",
        nullptr);
    // The starting total becomes the first line, so a run in which no coins change still leaves
    // one.
    return write(GameData::getSharedGameData()->getScore());
}

bool CoinLog::close() {
    reef::NotificationCenter::getInstance()->removeAllObservers(this);
    // fclose can fail on its own; the null set below makes the destructor's second close() skip
    // it.
    if (file_ && std::fclose(file_) != 0)
        fail();
    file_ = nullptr;
    return !failed_;
}

CoinLog::~CoinLog() {
    close();
}

void CoinLog::fail() {
    // Reads errno, so call it straight after the failing call.
    if (!failed_)
        reef::logWarning("fishing: cannot write the coin log %s: %s", path_.c_str(),
                         std::strerror(errno));
    failed_ = true;
}

void CoinLog::coinsChanged(reef::Ref*) {
    write(GameData::getSharedGameData()->getScore());
}

bool CoinLog::write(int coins) {
    if (!file_)
        return false;
    // A failure leaves the file open, so the next coin change tries again.
    if (std::fprintf(file_, "%d\n", coins) < 0 || std::fflush(file_) != 0) {
        fail();
        return false;
    }
    return true;
}
