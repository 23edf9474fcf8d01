/*
 * Builds one line of space-separated key=value pairs from the current values of the host entry,
 * the director, the intro screen and the game data, keeping no state between calls.
 */
#include "App/Startup/HostStatus.h"

#include "App/Startup/HostEntry.h"
#include "Data/GameData.h"
#include "Ui/Screens/IntroLayer.h"
#include "reef/core/Director.h"

namespace HostStatus {

std::string describe() {
    bool launched = HostEntry::isLaunched();
    reef::Size design = reef::Director::getInstance()->getWinSize();
    std::string text = "launched=" + std::to_string(launched ? 1 : 0);
    text += " apps=" + std::to_string(HostEntry::applicationCount());
    text += " recreations=" + std::to_string(HostEntry::surfaceRecreations());
    text += " userId=" + IntroLayer::shownUserId();
    // Before the launch the netTime pair is left out, so the number of pairs is not fixed.
    if (launched)
        text += " netTime=" + std::to_string(GameData::getSharedGameData()->getNetTime());
    text += " designSize=" + std::to_string(static_cast<int>(design.width)) + "x" +
            std::to_string(static_cast<int>(design.height));
    return text;
}

}  // namespace HostStatus
