// The shared base of every class a scene file builds as its root or as a
// widget with members: the three reader interfaces with "nothing to do" as
// their defaults, and the one reference on the file's timeline player. A class
// overrides only what its file's contract asks of it:
//
//     class TipsLayer : public reef::Layer, public SceneFileRoot {
//         bool onAssignMember(reef::Ref* target, const char* name, reef::Node* node) override;
//     };
#pragma once

#include "Ui/Toolkit/DesignSizeFollower.h"
#include "reef/base/RefPtr.h"
#include "reef/base/Selectors.h"
#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ccb/SelectorResolver.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/ui/Control.h"

class SceneFileRoot : public reef::MemberVariableAssigner,
                      public reef::SelectorResolver,
                      public reef::NodeLoaderListener {
public:
    /// Keeps the file's timeline player with one reference (SceneFile stores it after reading).
    void setTimelinePlayer(reef::TimelinePlayer* player) { timelinePlayer_.reset(player); }
    reef::TimelinePlayer* getTimelinePlayer() const { return timelinePlayer_.get(); }

    /// From now on `self` (this root) is laid out again as `fileName` gives it whenever the
    /// design size changes, for as long as it lives. Called once, after the file made the tree
    /// and before the root adds nodes of its own (SceneFile::createPanel calls it).
    void followDesignSize(reef::Node* self, const char* fileName) {
        designSizeFollower_ = DesignSizeFollower::follow(self, fileName);
    }

    /// Binds no members: every name is accepted and ignored.
    bool onAssignMember(reef::Ref*, const char*, reef::Node*) override { return true; }
    /// Resolves no menu selectors.
    reef::MenuSelector onResolveMenuSelector(reef::Ref*, const char*) override { return {}; }
    /// Resolves no control selectors.
    reef::ControlHandler onResolveControlSelector(reef::Ref*, const char*) override { return {}; }
    /// Nothing to do once the tree is read.
    void onNodeLoaded(reef::Node*, reef::NodeLoader*) override {}

protected:
    ~SceneFileRoot() = default;

    reef::RefPtr<reef::TimelinePlayer> timelinePlayer_;

private:
    reef::RefPtr<DesignSizeFollower> designSizeFollower_;
};
