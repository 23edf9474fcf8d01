// The settings panel: music and sound effects, each on or off. A press flips the
// choice, keeps it in the profile and applies it through the sound service at once.
// Opened from the gear of the title screen and of the battle; its close button and
// the back key (which the screen beneath routes here first) close it.
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"

class SettingsLayer : public reef::Layer, public SceneFileRoot {
public:
    static SettingsLayer* create();
    /// Reads "SettingsLayer.ccbi": the panel showing the profile's choices, autoreleased and
    /// not yet added anywhere, or null.
    static SettingsLayer* createSettingsLayer();
    /// Opens the panel over `screen`, unless one is open there already.
    static void openOver(reef::Node& screen);
    /// Closes the panel open over `screen`; false when none is.
    static bool closeOver(reef::Node& screen);
    ~SettingsLayer() override;

    /// "musicClick": music on or off.
    void musicClick(reef::Ref* sender);
    /// "effectsClick": effects on or off.
    void effectsClick(reef::Ref* sender);
    /// "closeClick": the panel goes.
    void closeClick(reef::Ref* sender);

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

private:
    /// Shows the face of each switch that matches the profile.
    void showChoices();

    reef::RefPtr<reef::Node> musicOn;
    reef::RefPtr<reef::Node> musicOff;
    reef::RefPtr<reef::Node> effectsOn;
    reef::RefPtr<reef::Node> effectsOff;
};

class SettingsLayerBuilderLoad : public BuilderLoad<SettingsLayerBuilderLoad, SettingsLayer> {};
