// Named sprite frames, most of them read from atlas index files.
//
// Frame names are exact and case-sensitive ("no0_f_fish_ui.PNG" is not
// "no0_f_fish_ui.png"). A frame added under a name already in use replaces the
// old one. The index format is described in docs/atlas-format.md.
//
// A long-lived process lets go of the atlases the current screen no longer uses
// (removeUnusedSpriteFrames at a screen change): their frames are forgotten but their names
// are remembered, so a later lookup of one of them reads its index again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
    /// The frame of exactly this name, or null with a log line. A frame of an atlas let go
    /// of by removeUnusedSpriteFrames reads that atlas's index again.
    SpriteFrame* spriteFrameByName(const std::string& name);
    /// Whether a frame of this name is kept or can be read again (no log line when not).
    bool hasSpriteFrame(const std::string& name) const {
        return frames_.count(name) > 0 || released_.count(name) > 0;
    }
    void removeSpriteFrameByName(const std::string& name);
    /// Forgets every frame and every index read.
    void removeSpriteFrames();
    /// Lets go of every atlas read from an index whose frames and pictures nothing but the
    /// caches hold, so the texture cache can then drop its pictures. Returns how many atlases
    /// were let go of.
    size_t removeUnusedSpriteFrames();
    /// How many frames are kept (the ones let go of not counted).
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool readIndex(const std::string& path, const std::string& text);
    /// Reads the index at `path` again for a frame of it that was let go of.
    void readReleasedIndex(const std::string& path);
    /// Whether nothing but the caches holds the frames of this atlas and their pictures.
    bool isAtlasUnused(const std::vector<std::pair<std::string, const SpriteFrame*>>& frames) const;

    /// Whether `indexName` was read under the current search paths (forgetting the names
    /// read when the paths changed).
    bool wasNameRead(const std::string& indexName);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    /// The frames each index added, by its resolved path: name and the frame made.
    std::unordered_map<std::string, std::vector<std::pair<std::string, const SpriteFrame*>>>
        atlases_;
    /// Frames of atlases let go of: the name and the path of the index that holds it.
    std::unordered_map<std::string, std::string> released_;
    std::unordered_set<std::string> indexesRead_;
    /// Index names read as given, and the file lookup they were found under.
    std::unordered_set<std::string> namesRead_;
    uint64_t namesLookupVersion_ = 0;
};

}  // namespace reef
