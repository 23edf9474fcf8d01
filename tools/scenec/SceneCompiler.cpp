/*
 * Checks a JSON scene document and encodes it as a binary scene file. compile writes the
 * sequences, then walks the node tree from the root; the write methods append to one body buffer
 * and swap strings for indices into a shared table. That table precedes the body in the file but
 * is complete only once the body is done, so the file is put together last. Bytes go out in the
 * order of the write calls, so swapping two calls changes the format.
 */
#include "SceneCompiler.h"

#include <bit>

#include "SceneSourceError.h"
#include "ValueText.h"
#include "reef/action/Easing.h"

namespace scenec {
namespace {

using Json = nlohmann::json;

// Turns a misspelt optional key into an error: "nxt" for "next" would otherwise compile as a
// sequence with no successor. It also ensures a JSON object, which the later value() calls with
// defaults need.
void checkKeys(const Json& object, std::initializer_list<const char*> allowed,
               const std::string& where) {
    if (!object.is_object())
        throw SceneSourceError(where + ": expected an object");
    for (auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* name : allowed)
            known = known || key == name;
        if (!known)
            throw SceneSourceError(where + ": unknown key \"" + key + "\"");
    }
}

// The result refers into object, so object must outlive it. find() gives end() on a non-object
// too, so such a value is reported as a missing key.
const Json& required(const Json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end())
        throw SceneSourceError(where + ": missing \"" + key + "\"");
    return *found;
}

std::string stringOf(const Json& value, const std::string& where) {
    if (!value.is_string())
        throw SceneSourceError(where + ": expected a string");
    return value.get<std::string>();
}

reef::PropertyType typeOf(const Json& object, const std::string& where) {
    std::string name = stringOf(required(object, "type", where), where + ".type");
    auto type = reef::propertyTypeFromName(name);
    if (!type)
        throw SceneSourceError(where + ": unknown property type \"" + name + "\"");
    return *type;
}

// Lowest byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
void appendUInt(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

std::vector<uint8_t> SceneCompiler::compile(const Json& document) {
    // State from an earlier run, even one that threw halfway, would add stray bytes and shift the
    // string indices.
    body_.clear();
    strings_.clear();
    stringIndex_.clear();
    sequenceIds_.clear();
    checkKeys(document, {"reef-scene", "sequences", "root"}, "document");
    // A missing version counts as 1, so leaving it out passes only while kSceneFileVersion is 1.
    if (document.value("reef-scene", Json(1)) != Json(reef::kSceneFileVersion)) {
        throw SceneSourceError("document: \"reef-scene\" must be " +
                               std::to_string(reef::kSceneFileVersion));
    }
    writeSequences(document);
    writeNode(required(document, "root", "document"), "root", 1);

    std::vector<uint8_t> file(std::begin(reef::kSceneFileMagic), std::end(reef::kSceneFileMagic));
    appendUInt(file, reef::kSceneFileVersion);
    appendUInt(file, static_cast<uint32_t>(strings_.size()));
    for (const std::string& text : strings_) {
        appendUInt(file, static_cast<uint32_t>(text.size()));
        file.insert(file.end(), text.begin(), text.end());
    }
    file.insert(file.end(), body_.begin(), body_.end());
    if (file.size() > reef::kMaxSceneFileSize) {
        throw SceneSourceError("document: the compiled file is over the size limit");
    }
    return file;
}

// The first pass gives each name its position as id before anything is written, so "next" can
// point forward: with sequences A and B, A may name B and gets 1.
void SceneCompiler::writeSequences(const Json& document) {
    Json sequences = document.value("sequences", Json::array());
    if (!sequences.is_array())
        throw SceneSourceError("sequences: expected an array");
    for (size_t i = 0; i < sequences.size(); ++i) {
        std::string where = "sequences[" + std::to_string(i) + "]";
        std::string name = stringOf(required(sequences[i], "name", where), where + ".name");
        if (!sequenceIds_.emplace(name, static_cast<int>(i)).second) {
            throw SceneSourceError(where + ": a second sequence named \"" + name + "\"");
        }
    }
    int autoPlay = -1;
    writeUInt(static_cast<uint32_t>(sequences.size()));
    for (size_t i = 0; i < sequences.size(); ++i) {
        const Json& sequence = sequences[i];
        std::string where = "sequences[" + std::to_string(i) + "]";
        checkKeys(sequence, {"name", "duration", "next", "autoPlay"}, where);
        writeString(sequence["name"].get<std::string>());
        float duration = floatFromJson(required(sequence, "duration", where), where + ".duration");
        if (duration < 0)
            throw SceneSourceError(where + ": a negative duration");
        writeFloat(duration);
        Json next = sequence.value("next", Json());
        // No successor goes out as -1 cast to unsigned, 0xFFFFFFFF, because 0 is the id of the
        // first sequence. An explicit null counts as absent.
        writeUInt(static_cast<uint32_t>(next.is_null() ? -1 : sequenceId(next, where + ".next")));
        if (sequence.value("autoPlay", false)) {
            if (autoPlay >= 0)
                throw SceneSourceError(where + ": a second auto-played sequence");
            autoPlay = static_cast<int>(i);
        }
    }
    writeUInt(static_cast<uint32_t>(autoPlay));
}

// Needs sequenceIds_ filled by writeSequences, which is why compile writes the sequences ahead of
// the nodes and their tracks.
int SceneCompiler::sequenceId(const Json& name, const std::string& where) const {
    auto found = sequenceIds_.find(stringOf(name, where));
    if (found == sequenceIds_.end()) {
        throw SceneSourceError(where + ": no sequence named " + name.dump());
    }
    return found->second;
}

// Each list goes out behind its count, and children follow their parent depth first. The root has
// depth 1, so a chain of exactly kMaxSceneNodeDepth nodes still passes.
void SceneCompiler::writeNode(const Json& node, const std::string& where, int depth) {
    if (depth > reef::kMaxSceneNodeDepth) {
        throw SceneSourceError(where + ": nodes nested deeper than " +
                               std::to_string(reef::kMaxSceneNodeDepth));
    }
    checkKeys(node, {"class", "member", "animations", "properties", "children"}, where);
    writeString(stringOf(required(node, "class", where), where + ".class"));
    if (node.contains("member")) {
        const Json& member = node["member"];
        checkKeys(member, {"target", "name"}, where + ".member");
        std::string target = stringOf(required(member, "target", where), where + ".member.target");
        auto code = reef::enumFieldFromName(reef::ValueField::MemberTarget, target);
        // Code 0 is what a node without a member gets below, where no name follows it; accepting
        // it here would put a name behind a 0.
        if (!code || *code == 0) {
            throw SceneSourceError(where + ".member.target: \"root\" or \"owner\", not \"" +
                                   target + "\"");
        }
        writeUInt(*code);
        writeString(stringOf(required(member, "name", where), where + ".member.name"));
    } else {
        writeUInt(0);
    }
    // Writes the array's length at once, so each call must come right before the loop that writes
    // its items. A missing key gives an empty array and a count of 0.
    auto list = [&](const char* key) {
        Json items = node.value(key, Json::array());
        if (!items.is_array())
            throw SceneSourceError(where + "." + key + ": expected an array");
        writeUInt(static_cast<uint32_t>(items.size()));
        return items;
    };
    Json animations = list("animations");
    for (size_t i = 0; i < animations.size(); ++i) {
        writeTrack(animations[i], where + ".animations[" + std::to_string(i) + "]");
    }
    Json properties = list("properties");
    for (size_t i = 0; i < properties.size(); ++i) {
        writeProperty(properties[i], where + ".properties[" + std::to_string(i) + "]");
    }
    Json children = list("children");
    for (size_t i = 0; i < children.size(); ++i) {
        writeNode(children[i], where + ".children[" + std::to_string(i) + "]", depth + 1);
    }
}

void SceneCompiler::writeTrack(const Json& track, const std::string& where) {
    checkKeys(track, {"sequence", "property", "type", "keyframes"}, where);
    writeUInt(static_cast<uint32_t>(sequenceId(required(track, "sequence", where), where)));
    writeString(stringOf(required(track, "property", where), where + ".property"));
    reef::PropertyType type = typeOf(track, where);
    // One layout drives both valueFromJson and writeValue below, which keeps the parsed items in
    // step with the fields written.
    auto layout = reef::keyframeLayout(type);
    if (layout.empty())
        throw SceneSourceError(where + ": this type cannot be animated");
    writeUInt(static_cast<uint32_t>(type));
    const Json& keyframes = required(track, "keyframes", where);
    if (!keyframes.is_array())
        throw SceneSourceError(where + ".keyframes: expected an array");
    writeUInt(static_cast<uint32_t>(keyframes.size()));
    // Starting at 0 also rejects a negative first time. Equal times pass: 0, 0.5, 0.5 is accepted,
    // while 0.5 then 0.2 throws.
    float previous = 0;
    for (size_t i = 0; i < keyframes.size(); ++i) {
        const Json& keyframe = keyframes[i];
        std::string at = where + ".keyframes[" + std::to_string(i) + "]";
        checkKeys(keyframe, {"time", "value", "easing", "easingParameter"}, at);
        float time = floatFromJson(required(keyframe, "time", at), at + ".time");
        if (time < previous)
            throw SceneSourceError(at + ": keyframes must be in time order");
        previous = time;
        std::string easingName = keyframe.value("easing", std::string("linear"));
        auto easing = reef::easeKindFromName(easingName);
        if (!easing)
            throw SceneSourceError(at + ": unknown easing \"" + easingName + "\"");
        writeFloat(time);
        writeUInt(static_cast<uint32_t>(*easing));
        writeFloat(floatFromJson(keyframe.value("easingParameter", Json(0)), at));
        writeValue(valueFromJson(required(keyframe, "value", at), layout, at + ".value"), layout);
    }
}

void SceneCompiler::writeProperty(const Json& property, const std::string& where) {
    checkKeys(property, {"name", "type", "value", "platform"}, where);
    reef::PropertyType type = typeOf(property, where);
    std::string platformName = property.value("platform", std::string("all"));
    auto platform = reef::platformFromName(platformName);
    if (!platform)
        throw SceneSourceError(where + ": unknown platform \"" + platformName + "\"");
    writeUInt(static_cast<uint32_t>(type));
    writeString(stringOf(required(property, "name", where), where + ".name"));
    writeByte(static_cast<uint8_t>(*platform));
    auto layout = reef::propertyLayout(type);
    writeValue(valueFromJson(required(property, "value", where), layout, where + ".value"), layout);
}

// value must hold one item per layout field, in the same order and of the matching type, or
// std::get throws. A layout of Float then Bool gives 4 bytes and then 1.
void SceneCompiler::writeValue(const reef::PropertyValue& value,
                               std::span<const reef::ValueField> layout) {
    for (size_t i = 0; i < layout.size(); ++i) {
        const reef::ValueItem& item = value[i];
        switch (layout[i]) {
            case reef::ValueField::Float:
                writeFloat(std::get<float>(item));
                break;
            case reef::ValueField::Bool:
                writeByte(std::get<bool>(item) ? 1 : 0);
                break;
            case reef::ValueField::Byte:
                writeByte(static_cast<uint8_t>(std::get<int64_t>(item)));
                break;
            case reef::ValueField::String:
                writeString(std::get<std::string>(item));
                break;
            // The remaining field kinds are held as int64_t; the cast keeps the low 32 bits, so -1
            // becomes 0xFFFFFFFF.
            default:
                writeUInt(static_cast<uint32_t>(std::get<int64_t>(item)));
                break;
        }
    }
}

void SceneCompiler::writeUInt(uint32_t value) {
    appendUInt(body_, value);
}

// Stores the bit pattern, so the value, negative zero included, survives exactly: 1.0 is
// 0x3F800000, written 00 00 80 3F.
void SceneCompiler::writeFloat(float value) {
    writeUInt(std::bit_cast<uint32_t>(value));
}

// emplace takes the next free index only for a new text, so writing "a", "b", "a" gives 0, 1, 0
// and two table entries. stringIndex_ and strings_ must grow together, or indices point at the
// wrong text.
void SceneCompiler::writeString(const std::string& text) {
    auto [found, added] = stringIndex_.emplace(text, static_cast<uint32_t>(strings_.size()));
    if (added)
        strings_.push_back(text);
    writeUInt(found->second);
}

}  // namespace scenec
