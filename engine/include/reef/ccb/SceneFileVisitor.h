// What hears of the parts of a scene file as the parser walks it.
#pragma once

#include <string>
#include <vector>

#include "reef/ccb/SceneFileCursor.h"
#include "reef/ccb/SceneFormat.h"
#include "reef/ccb/TimelineData.h"

namespace reef {

/// Receives the parts of a file in file order. Per node: onNodeBegin, its
/// tracks, its properties, onChildrenBegin, its children, onNodeEnd.
class SceneFileVisitor {
public:
    virtual ~SceneFileVisitor() = default;
    virtual void onSequences(const std::vector<TimelineSequence>& sequences,
                             int autoPlaySequenceId) = 0;
    virtual void onNodeBegin(const std::string& className, MemberTarget memberTarget,
                             const std::string& memberName) = 0;
    virtual void onTrack(TimelineTrack track) = 0;
    /// `value` holds exactly the property's bytes, already checked against its layout.
    virtual void onProperty(PropertyType type, const std::string& name, PlatformFilter platform,
                            SceneFileCursor& value) = 0;
    virtual void onChildrenBegin() = 0;
    virtual void onNodeEnd() = 0;
};

}  // namespace reef
