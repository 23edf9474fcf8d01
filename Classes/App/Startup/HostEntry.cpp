#include "App/Startup/HostEntry.h"

#include <cstdlib>
#include "App/Startup/GameApp.h"
#include "App/Startup/ProfileSaver.h"

#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/core/NotificationCenter.h"
#include "reef/io/FileUtils.h"
#include "reef/render/SpriteFrameCache.h"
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

bool isUsableSurfaceSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide;
}

bool rendererInit(int width, int height) {
    if (!isUsableSurfaceSize(width, height)) {
        reef::logWarning(
            "HostEntry: refused a drawing surface of %dx%d pixels (each side 1 to "
            "%d); waiting for a real size",
            width, height, kMaxSurfaceSide);
        return false;
    }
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
    ProfileSaver* saver = ProfileSaver::running();
    if (saver && scene)
        saver->showPendingToast();
    if (scene == lastScene)
        return;
    lastScene = scene;
    // The pictures of the screen left behind: atlases first, so their pictures are unused too.
    reef::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    reef::TextureCache::getInstance()->removeUnusedTextures();
    if (saver)
        saver->onScreenChange();  // an idle moment for the settings store
}

}  // namespace HostEntry
