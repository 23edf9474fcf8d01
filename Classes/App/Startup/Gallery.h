// The gallery: every screen, panel and dialog of the game drawn offscreen to
// PNG files in one folder, so the game's looks can be checked side by side, in
// each language (FISHING_LANG), after any change to art, scenes or texts.
//
// It drives the launched game itself in simulated time (steps of 1/60 s) on a
// fresh temporary profile, with a fixed seed, user id and network time, so two
// runs draw the same pictures. Screens are opened through the game's own
// creation functions, as the game opens them.
#pragma once

#include <string>
#include <vector>

namespace reef {
class Platform;
class Scene;
}  // namespace reef

class GameLayer;
class IntroLayer;

class Gallery {
public:
    explicit Gallery(std::string folder);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    /// The pictures the gallery draws, by file name without ".png", in drawing order.
    static const std::vector<std::string>& pictureNames();

    /// Points the run at a fresh temporary profile and fixes the seed, the user id and the
    /// network time through the variables the host reads when it starts. Call before the
    /// host opens the profile. False (logged) when no temporary profile can be made.
    bool prepare();
    /// Draws every picture into the folder, with the game already launched on `platform`.
    /// Returns 0, or 1 when the folder or a picture could not be written (logged).
    int run(reef::Platform& platform);

private:
    /// Lets `seconds` of game time pass without drawing.
    void wait(float seconds);
    /// Draws the running scene and writes it as `<name>.png`; false when it cannot.
    bool shoot(const std::string& name);
    /// Logs the texts of the running scene that do not fit, or (in another language than
    /// Chinese) are still in Chinese.
    void checkTexts(const std::string& picture);
    /// Replaces the running scene and waits for the switch.
    void show(reef::Scene* scene, float seconds);

    bool drawTitle();
    bool drawBattles();
    bool drawPanels(GameLayer* battle);
    bool drawDialogs(GameLayer* battle);
    bool drawEffects(GameLayer* battle);
    /// Freeze running, then cooling beside rapid fire.
    bool drawSkills(GameLayer* battle);
    /// The reward tip of a stage whose missions are done, the next-stage tip once it is
    /// cleared, and the mission panel of the next stage (a boss its second mission).
    bool drawStageTips(GameLayer* battle);
    /// The hourly panel once the day's last slot is claimed.
    bool drawLastHourlySlot(GameLayer* battle);
    /// The stage list with the stages before the frontier cleared.
    bool drawClearedStages();

    std::string folder_;
    std::string profile_;  ///< the temporary profile, removed with the gallery
    reef::Platform* platform_ = nullptr;
    double elapsed_ = 0;
    long long netTime_ = 0;  ///< what the gallery answers for the network time
    std::vector<std::string> written_;
};
