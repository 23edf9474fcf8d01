// A sound source read from disk, with its templates filled in.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sfxgen {

/// A sound source with every `"use"` of a template replaced by the template's body (its
/// parameters set from `"with"`) and every `$` expression evaluated to a number. It remembers
/// which file each part of the tree came from, so that a problem found later names that file.
class ExpandedSource {
public:
    /// Reads `file` and every template it uses. Throws SoundError naming the file and the problem.
    static ExpandedSource load(const std::filesystem::path& file);

    /// The expanded tree: plain JSON without templates or expressions.
    const nlohmann::json& tree() const { return tree_; }

    /// The source itself followed by every template it read, for the build's dependency file.
    const std::vector<std::filesystem::path>& filesRead() const { return filesRead_; }

    /// The message for `problem` at `path` of the tree, naming the file the value was written in.
    std::string describeProblem(const std::string& path, const std::string& problem) const;

    /// Where a part of the tree was written: a file and the path inside it.
    struct Origin {
        std::string treePath;
        std::filesystem::path file;
        std::string filePath;
    };

private:
    friend class SourceExpander;

    nlohmann::json tree_;
    std::filesystem::path file_;
    std::vector<std::filesystem::path> filesRead_;
    std::vector<Origin> origins_;
};

}  // namespace sfxgen
