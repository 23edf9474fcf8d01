// What a scene file says about its timelines: the sequences, and per node the
// tracks of keyframes that animate one property in one sequence.
#pragma once

#include <string>
#include <vector>

#include "reef/action/Easing.h"
#include "reef/ccb/PropertyValue.h"
#include "reef/ccb/SceneFormat.h"

namespace reef {

/// A named timeline of a file; its id is its index in the file.
struct TimelineSequence {
    std::string name;
    int id = 0;
    float duration = 0;
    /// The sequence that starts when this one ends, or -1.
    int chainedSequenceId = -1;
};

/// The value a property reaches at `time` seconds into its sequence.
struct Keyframe {
    float time = 0;
    /// Items in the order of the type's keyframe layout.
    PropertyValue value;
    /// Shapes the segment from this keyframe to the next; the parameter is the rate of the
    /// power curves and the period of the elastic ones (0 for the usual value).
    EaseKind easing = EaseKind::Linear;
    float easingParameter = 0;
};

/// The keyframes of one property of one node in one sequence, in time order.
struct TimelineTrack {
    int sequenceId = 0;
    std::string property;
    PropertyType type = PropertyType::Position;
    std::vector<Keyframe> keyframes;
};

}  // namespace reef
