// The asset contract of the whole game, read from contracts.json: the scene
// files with what the code asks of each, and the sounds, pictures and frames
// the code names directly. Files named by a column of a balance table (fish
// looks, cannon looks, fish voices) are expanded from the shipped tables.
#pragma once

#include <string>
#include <vector>

#include "SceneContract.h"

class ContractBook {
public:
    /// Reads `contractsPath`; table columns are read from `configFolder`. Problems with the
    /// contract file itself (not with the assets) are in errors().
    ContractBook(const std::string& contractsPath, const std::string& configFolder);

    const std::vector<SceneContract>& scenes() const { return scenes_; }
    const NodeKinds& kinds() const { return kinds_; }
    const std::vector<std::string>& sounds() const { return sounds_; }
    const std::vector<std::string>& pictures() const { return pictures_; }
    const std::vector<std::string>& frames() const { return frames_; }
    const std::vector<std::string>& errors() const { return errors_; }

    /// The distinct non-empty values of `column` in the table `configFolder/table`.
    static std::vector<std::string> tableColumn(const std::string& configFolder,
                                                const std::string& table,
                                                const std::string& column);

private:
    NodeKinds kinds_;
    std::vector<SceneContract> scenes_;
    std::vector<std::string> sounds_;
    std::vector<std::string> pictures_;
    std::vector<std::string> frames_;
    std::vector<std::string> errors_;
};
