// What the settings and resize tests share: the panel open over a screen, the title
// screen entered as the running scene, and the battle of stage 1 without its opening
// mission panel.
#pragma once

#include "BattleTest.h"
#include "Ui/Screens/IntroLayer.h"
#include "Ui/Screens/MissionLayer.h"

/// The first child of `screen` that is a `Panel`, or null.
template <typename Panel>
Panel* panelOver(reef::Node* screen) {
    for (reef::Node* child : screen->getChildren()) {
        if (auto* panel = dynamic_cast<Panel*>(child))
            return panel;
    }
    return nullptr;
}

class OverScreensTest : public BattleTest {
protected:
    /// The title screen as the running scene; null when its file gives none.
    IntroLayer* enterTitle() {
        reef::Scene* titleScene = IntroLayer::scene();
        director->replaceScene(titleScene);
        testing_support::stepFrames(2);
        for (reef::Node* child : titleScene->getChildren()) {
            if (auto* title = dynamic_cast<IntroLayer*>(child))
                return title;
        }
        return nullptr;
    }

    /// The battle of stage 1 with its opening mission panel gone.
    void enterQuietBattle() {
        ASSERT_NE(enterBattle("1"), nullptr);
        if (MissionLayer* missions = panelOver<MissionLayer>(battle))
            missions->removeFromParentAndCleanup(true);
    }
};
