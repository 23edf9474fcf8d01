// Named sprite frames, most of them read from atlas index files.
//
// Frame names are exact and case-sensitive ("no0_f_fish_ui.PNG" is not
// "no0_f_fish_ui.png"). A frame added under a name already in use replaces the
// old one. The index format is described in docs/atlas-format.md.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "reef/base/RefPtr.h"
#include "reef/render/SpriteFrame.h"

namespace reef {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Reads an atlas index found by name and adds its frames; its picture is found next to
    /// it and loaded through the texture cache. An index already read is not read again: a
    /// name read under the same search paths returns at once, without looking for the file.
    /// A malformed line is logged with the file and line number; the frames before it stay.
    /// Returns whether the whole index was read.
    bool addSpriteFramesWithFile(const std::string& indexName);
    /// Keeps `frame` under `name`.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame of exactly this name, or null with a log line.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    /// Whether a frame of this name is kept (no log line when it is not).
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
    void removeSpriteFrameByName(const std::string& name);
    /// Forgets every frame and every index read.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool readIndex(const std::string& path, const std::string& text);

    /// Whether `indexName` was read under the current search paths (forgetting the names
    /// read when the paths changed).
    bool wasNameRead(const std::string& indexName);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> indexesRead_;
    /// Index names read as given, and the file lookup they were found under.
    std::unordered_set<std::string> namesRead_;
    uint64_t namesLookupVersion_ = 0;
};

}  // namespace reef
