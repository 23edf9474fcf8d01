// One art source file (assets/art/**/*.json), read and checked, with its pictures expanded:
// a picture with variants becomes one picture per variant, each with its own values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scope.h"

namespace artgen {

/// One picture to draw: its final name and size, its steps and the values they see.
struct PictureJob {
    std::string name;
    int width = 0;
    int height = 0;
    bool trim = false;
    const nlohmann::json* draw = nullptr;  // owned by the source
    std::unique_ptr<Scope> scope;          // the variant's values, W and H
    std::string where;                     // "file: pictures[2] \"name\"", for error messages
};

class ArtSource {
public:
    /// Reads and checks the source at `path`. Throws ArtError naming the file and the problem.
    static ArtSource load(const std::string& path);
    /// Checks the source text `text`, reported as coming from `path`. Throws ArtError.
    static ArtSource parse(const std::string& text, const std::string& path);

    const std::string& path() const { return path_; }
    /// The folder under the output root that receives the files ("ios/ccbResources").
    const std::string& outputFolder() const { return outputFolder_; }
    /// The atlas's base name ("numbers" gives numbers.png and numbers.atlas); empty when every
    /// picture is written as a file of its own name.
    const std::string& atlasName() const { return atlasName_; }
    /// Transparent pixels between neighbouring pictures of the atlas and around its edge.
    int padding() const { return padding_; }
    /// The largest atlas side, in pixels.
    int maxSize() const { return maxSize_; }
    /// The recipes of the source and of the libraries it includes.
    const nlohmann::json& recipes() const { return recipes_; }
    /// The library files the source includes, as paths, in the order listed.
    const std::vector<std::string>& includes() const { return includes_; }
    const std::vector<PictureJob>& pictures() const { return pictures_; }

private:
    ArtSource() = default;
    void readSettings();
    void readIncludes();
    void expandPicture(const nlohmann::json& picture, size_t index);
    void addPicture(const nlohmann::json& picture, const std::string& where,
                    const std::vector<const nlohmann::json*>& layers);

    std::string path_;
    std::unique_ptr<nlohmann::json> document_;  // on the heap: the jobs point into it
    std::string outputFolder_;
    std::string atlasName_;
    int padding_ = 2;
    int maxSize_ = 2048;
    bool trim_ = false;
    nlohmann::json recipes_ = nlohmann::json::object();
    nlohmann::json libraryParams_ = nlohmann::json::object();
    std::vector<std::string> includes_;
    std::vector<PictureJob> pictures_;
};

}  // namespace artgen
