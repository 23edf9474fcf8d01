#include "AssetIndex.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameApp.h"

namespace fs = std::filesystem;

AssetIndex::AssetIndex(const std::string& root) : root_(root) {
    for (int i = 0; i < GameApp::kSearchPathCount; ++i)
        searchPaths_.push_back(GameApp::kSearchPaths[i]);
    searchPaths_.push_back("");
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; it != end; it.increment(error)) {
        if (it->path().extension() == ".atlas")
            indexAtlas(it->path().string());
    }
}

std::string AssetIndex::pathOf(const std::string& name) const {
    if (name.empty())
        return "";
    for (const auto& searchPath : searchPaths_) {
        fs::path candidate = fs::path(root_) / searchPath / name;
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return "";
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
            if (!frames_.insert(frame).second)
                duplicateFrames_.push_back(frame);
        }
    }
}
