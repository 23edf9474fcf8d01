#include "HostEntry.h"

#include <cstdlib>
#include "GameApp.h"

#include "reef/core/Director.h"
#include "reef/core/NotificationCenter.h"
#include "reef/io/FileUtils.h"

namespace HostEntry {
namespace {

GameApp* application = nullptr;  // created once, lives until the process ends
int recreations = 0;
int applications = 0;

// A host that has not chosen where the assets are may name them in FISHING_ASSETS.
void useAssetRootFromEnvironment() {
    reef::FileUtils* files = reef::FileUtils::getInstance();
    const char* root = std::getenv("FISHING_ASSETS");
    if (root && *root && files->getDefaultResourceRoot().empty())
        files->setDefaultResourceRoot(root);
}

}  // namespace

void rendererInit(int width, int height) {
    if (!application) {
        useAssetRootFromEnvironment();
        reef::Director::getInstance()->setFrameSize(
            {static_cast<float>(width), static_cast<float>(height)});
        application = new GameApp();
        ++applications;
        application->run();
        return;
    }
    // Textures live as pixels in memory and renderers upload them on demand,
    // so a new surface needs no reload of its own; the game is told.
    ++recreations;
    reef::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

bool isLaunched() {
    return application != nullptr;
}

int surfaceRecreations() {
    return recreations;
}

int applicationCount() {
    return applications;
}

void enterBackground() {
    if (application)
        application->applicationDidEnterBackground();
}

void enterForeground() {
    if (application)
        application->applicationWillEnterForeground();
}

}  // namespace HostEntry
