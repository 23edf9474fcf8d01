#include "App/Startup/HostEntry.h"

#include <cstdlib>
#include "App/Startup/GameApp.h"

#include "reef/core/Director.h"
#include "reef/core/NotificationCenter.h"
#include "reef/io/FileUtils.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Scene.h"

namespace HostEntry {
namespace {

GameApp* application = nullptr;  // created once, lives until the process ends
int recreations = 0;
int applications = 0;
// Compared, never followed: the screen the last frame showed.
const void* lastScene = nullptr;

// FISHING_ASSETS names the built assets for every host (the desktop host reads it too).
void useAssetRootFromEnvironment() {
    const char* root = std::getenv("FISHING_ASSETS");
    if (root && *root)
        reef::FileUtils::getInstance()->setDefaultResourceRoot(root);
}

}  // namespace

bool rendererInit(int width, int height) {
    if (!application) {
        reef::setAppIdentity(GameApp::identity());
        useAssetRootFromEnvironment();
        reef::Director::getInstance()->setFrameSize(
            {static_cast<float>(width), static_cast<float>(height)});
        application = new GameApp();
        ++applications;
        return application->run();
    }
    // Textures live as pixels in memory and renderers upload them on demand,
    // so a new surface needs no reload of its own; the game is told.
    ++recreations;
    reef::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
    return true;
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

void beforeFrame() {
    const reef::Scene* scene = reef::Director::getInstance()->getRunningScene();
    if (scene == lastScene)
        return;
    lastScene = scene;
    reef::TextureCache::getInstance()->removeUnusedTextures();
}

}  // namespace HostEntry
