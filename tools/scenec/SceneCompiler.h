// Turns a scene source (fragments already expanded) into the binary scene
// format of docs/scene-format.md. Strings enter the string table in the order
// they are first met, so compiling a dump of a file gives the file back.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "reef/ccb/PropertyValue.h"
#include "reef/ccb/SceneFormat.h"

namespace scenec {

class SceneCompiler {
public:
    /// The file's bytes; throws SceneSourceError naming the faulty part.
    std::vector<uint8_t> compile(const nlohmann::json& document);

private:
    void writeSequences(const nlohmann::json& document);
    void writeNode(const nlohmann::json& node, const std::string& where, int depth);
    void writeTrack(const nlohmann::json& track, const std::string& where);
    void writeProperty(const nlohmann::json& property, const std::string& where);
    void writeValue(const reef::PropertyValue& value, std::span<const reef::ValueField> layout);
    void writeUInt(uint32_t value);
    void writeFloat(float value);
    void writeByte(uint8_t value) { body_.push_back(value); }
    void writeString(const std::string& text);
    int sequenceId(const nlohmann::json& name, const std::string& where) const;

    std::vector<uint8_t> body_;
    std::vector<std::string> strings_;
    std::map<std::string, uint32_t> stringIndex_;
    std::map<std::string, int> sequenceIds_;
};

}  // namespace scenec
