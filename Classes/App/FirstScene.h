// The scene the launch shows first. The title screen takes its place when it
// exists; until then this scene does what the title screen does at load that
// the host can see: it asks the host for the user id and keeps the profile's
// clock ticking once a second.
#pragma once

#include <string>

#include "reef/scene/Scene.h"

class FirstScene : public reef::Scene {
public:
    static FirstScene* create();
    bool init() override;

    /// The user id the host gave, as the title screen shows it.
    static const std::string& shownUserId();

private:
    void tickClock(float dt);
};
