#include "CoinLog.h"

#include <cerrno>
#include <cstring>

#include "Data/GameData.h"
#include "reef/base/Log.h"
#include "reef/core/NotificationCenter.h"

bool CoinLog::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        reef::logWarning("fishing: cannot write the coin log %s: %s", path.c_str(),
                         std::strerror(errno));
        return false;
    }
    reef::NotificationCenter::getInstance()->addObserver(
        this, reef::notificationSelector(&CoinLog::coinsChanged), "Game_Global_Score_Change",
        nullptr);
    write(GameData::getSharedGameData()->getScore());
    return true;
}

CoinLog::~CoinLog() {
    reef::NotificationCenter::getInstance()->removeAllObservers(this);
    if (file_)
        std::fclose(file_);
}

void CoinLog::coinsChanged(reef::Ref*) {
    write(GameData::getSharedGameData()->getScore());
}

void CoinLog::write(int coins) {
    std::fprintf(file_, "%d\n", coins);
    std::fflush(file_);
}
