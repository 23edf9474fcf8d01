// Keeps a panel laid out as its scene file gives it while the design size changes
// (a resized window): the file's layout is captured once, right after the file made
// the panel, and laid out again at every change for as long as the follower lives.
// A panel keeps one through SceneFileRoot::followDesignSize.
#pragma once

#include "Ui/Toolkit/FileLayout.h"
#include "reef/base/Ref.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

class DesignSizeFollower : public reef::Ref {
public:
    /// Captures `panel` as `fileName` (a built scene file, ".ccbi" included) just made it and
    /// observes the director's design size change.
    static reef::RefPtr<DesignSizeFollower> follow(reef::Node* panel, const char* fileName);
    ~DesignSizeFollower() override;

    /// The panel laid out again at the new design size.
    void designSizeChanged(reef::Ref* object);

private:
    DesignSizeFollower() = default;

    FileLayout layout_;
};
