/*
 * Points the engine's file lookup at an asset folder and collects the frame names from every
 * .atlas file below it. The lookup settings belong to the shared FileUtils, so a later AssetIndex
 * with another root also changes what pathOf and hasFile of earlier ones find.
 */
#include "AssetIndex.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "App/Startup/GameApp.h"
#include "reef/io/FileUtils.h"

namespace fs = std::filesystem;

AssetIndex::AssetIndex(const std::string& root) {
    // Files are found exactly as the game finds them: through its search paths, then the root.
    std::vector<std::string> searchPaths(GameApp::kSearchPaths,
                                         GameApp::kSearchPaths + GameApp::kSearchPathCount);
    searchPaths.push_back("");
    reef::FileUtils::getInstance()->setDefaultResourceRoot(root);
    reef::FileUtils::getInstance()->setSearchPaths(searchPaths);
    std::error_code error;
    // The error_code overloads do not throw; a missing root gives an empty walk.
    for (fs::recursive_directory_iterator it(root, error), end; it != end; it.increment(error)) {
        if (it->path().extension() == ".atlas")
            indexAtlas(it->path().string());
    }
}

std::string AssetIndex::pathOf(const std::string& name) const {
    return name.empty() ? "" : reef::FileUtils::getInstance()->fullPathForFilename(name);
}

bool AssetIndex::hasFile(const std::string& name) const {
    return !pathOf(name).empty();
}

void AssetIndex::indexAtlas(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword, frame;
        if (words >> keyword >> frame && keyword == "frame") {
            // The set refuses a name it already holds, so a frame defined three times is listed
            // twice as a duplicate.
            if (!frames_.insert(frame).second)
                duplicateFrames_.push_back(frame);
        }
    }
}
