// The paths of every fish kind of a stage, owned by the battle for its lifetime.
#pragma once

#include <unordered_map>

#include "Core/FishPaths.h"

class StageInfo;

class FishPathBook {
public:
    /// Builds the paths of every record of `stage`, replacing what was there.
    void build(const StageInfo& stage, const reef::Size& windowSize);
    /// The paths of `kind`, or null.
    const FishPaths* find(const FishInfo* kind) const;
    void clear() { book.clear(); }

private:
    std::unordered_map<const FishInfo*, FishPaths> book;
};
