// The title screen's quit dialog: a modal dialog with two buttons. Closing it
// returns to the title screen; confirming ends the game.
#pragma once

#include "BuilderLoad.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ccb/SelectorResolver.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/Layer.h"

class ExitLayer : public reef::Layer,
                  public reef::MemberVariableAssigner,
                  public reef::SelectorResolver,
                  public reef::NodeLoaderListener {
public:
    static ExitLayer* create();
    /// Reads "ExitLayer.ccbi": the dialog, autoreleased and not yet added anywhere, or null.
    /// The title screen adds it and keeps a pointer to it.
    static ExitLayer* createExitLayer();
    ~ExitLayer() override;

    void setTimelinePlayer(reef::TimelinePlayer* player) { timelinePlayer_.reset(player); }

    /// "closeClick": back to the title screen; over any other screen nothing happens.
    void closeClick(reef::Ref* sender);
    /// "confirmClick": ends the director, and with it the game.
    void confirmClick(reef::Ref* sender);

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
    reef::ControlHandler onResolveControlSelector(reef::Ref* target,
                                                  const char* selectorName) override;
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

private:
    reef::RefPtr<reef::TimelinePlayer> timelinePlayer_;
};

class ExitLayerBuilderLoad : public BuilderLoad<ExitLayerBuilderLoad, ExitLayer> {};
