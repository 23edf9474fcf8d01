#include "Core/SceneLook.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "reef/base/Log.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/SceneReader.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"

namespace {

/// The bytes of a look file, read once: the battle reads the same few files (a look per
/// fish, a hit spark when the pool has none) many times a second, and finding a file
/// through the search paths costs far more than reading it from memory. A change of the
/// search paths starts the cache afresh.
const std::vector<uint8_t>& fileBytes(const std::string& name) {
    static std::unordered_map<std::string, std::vector<uint8_t>> cache;
    static uint64_t cachedFor = 0;
    auto* files = reef::FileUtils::getInstance();
    if (files->getLookupVersion() != cachedFor) {
        cache.clear();
        cachedFor = files->getLookupVersion();
    }
    auto [entry, added] = cache.try_emplace(name);
    if (added) {
        entry->second = files->getFileData(name);
        if (entry->second.empty())
            reef::logWarning("SceneLook: '%s' cannot be read; it shows nothing", name.c_str());
    }
    return entry->second;
}

}  // namespace

SceneLook SceneLook::read(const char* fileName) {
    std::string name(fileName);
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".ccbi") != 0)
        name += ".ccbi";
    const std::vector<uint8_t>& bytes = fileBytes(name);
    SceneLook look;
    if (bytes.empty())
        return look;
    auto reader = reef::RefPtr<reef::SceneReader>::adopt(
        new reef::SceneReader(reef::NodeLoaderLibrary::getInstance()));
    look.root.reset(
        reader->readNodeGraphFromData(std::span<const uint8_t>(bytes.data(), bytes.size()), nullptr,
                                      reef::Director::getInstance()->getWinSize(), name));
    if (look.root)
        look.timeline.reset(reader->getTimelinePlayer());
    return look;
}
