// What the built asset folder holds, as the game's search paths see it: files
// by name and every sprite frame of every atlas index.
#pragma once

#include <set>
#include <string>
#include <vector>

class AssetIndex {
public:
    /// Indexes `root`, and points the engine's file lookup at it with the game's search paths.
    explicit AssetIndex(const std::string& root);

    /// Whether the game finds a file of this name (through a search path, or from the root).
    bool hasFile(const std::string& name) const;
    /// The full path the game would open for `name`, or empty.
    std::string pathOf(const std::string& name) const;
    bool hasFrame(const std::string& frame) const { return frames_.count(frame) > 0; }
    /// Atlas frames that more than one atlas defines (the last one loaded would win).
    const std::vector<std::string>& duplicateFrames() const { return duplicateFrames_; }

private:
    void indexAtlas(const std::string& path);

    std::set<std::string> frames_;
    std::vector<std::string> duplicateFrames_;
};
