/*
 * Takes the user id from the host once, when the scene is set up, and then has the shared game
 * data update its time every second.
 */
#include "FirstScene.h"

#include "GameData.h"
#include "JavaHost.h"

namespace {

std::string userId;

}  // namespace

FirstScene* FirstScene::create() {
    return reef::createAutoreleased<FirstScene>();
}

bool FirstScene::init() {
    if (!Scene::init())
        return false;
    userId = getYiJieUserId();
    schedule(reef::scheduleSelector(&FirstScene::tickClock), 1.0f);
    return true;
}

const std::string& FirstScene::shownUserId() {
    return userId;
}

void FirstScene::tickClock(float) {
    GameData::getSharedGameData()->updateTime();
}
