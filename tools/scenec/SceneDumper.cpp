/*
 * Rebuilds the JSON source of a binary scene from the callbacks of SceneFileParser. dumpScene runs
 * the parser with a visitor that keeps the open nodes on a stack: tracks and properties go to the
 * node on top, and a finished node moves into its parent or becomes the root. Values the compiler
 * fills in by default are mostly left out, as long as compiling the result still gives the same
 * bytes.
 */
#include "SceneDumper.h"

#include <vector>

#include "SceneSourceError.h"
#include "ValueText.h"
#include "reef/action/Easing.h"
#include "reef/ccb/SceneFileParser.h"

namespace scenec {
namespace {

using Json = nlohmann::ordered_json;

class DumpVisitor : public reef::SceneFileVisitor {
public:
    explicit DumpVisitor(const reef::SceneFileParser& parser) : parser_(parser) {}

    Json document{{"reef-scene", reef::kSceneFileVersion}};

    void onSequences(const std::vector<reef::TimelineSequence>& sequences,
                     int autoPlaySequenceId) override {
        // Kept because tracks arrive later with only a sequence id, which onTrack uses as an index
        // here to find the name.
        sequences_ = sequences;
        // Leaves the "sequences" key out; the compiler reads a missing key as an empty array.
        if (sequences.empty())
            return;
        Json& list = document["sequences"] = Json::array();
        for (const auto& sequence : sequences) {
            Json entry{{"name", sequence.name}, {"duration", floatToJson(sequence.duration)}};
            if (sequence.chainedSequenceId >= 0) {
                entry["next"] = sequences[static_cast<size_t>(sequence.chainedSequenceId)].name;
            }
            if (sequence.id == autoPlaySequenceId)
                entry["autoPlay"] = true;
            list.push_back(std::move(entry));
        }
    }

    void onNodeBegin(const std::string& className, reef::MemberTarget memberTarget,
                     const std::string& memberName) override {
        Json node{{"class", className}};
        if (memberTarget != reef::MemberTarget::None) {
            node["member"] = {{"target", reef::enumFieldName(reef::ValueField::MemberTarget,
                                                             static_cast<uint32_t>(memberTarget))},
                              {"name", memberName}};
        }
        stack_.push_back(std::move(node));
    }

    void onTrack(reef::TimelineTrack track) override {
        Json keyframes = Json::array();
        auto layout = reef::keyframeLayout(track.type);
        for (const auto& keyframe : track.keyframes) {
            Json entry{{"time", floatToJson(keyframe.time)},
                       {"value", valueToJson(keyframe.value, layout)},
                       {"easing", reef::easeCurve(keyframe.easing).name}};
            // Negative zero compares equal to 0, so without the signbit test it would be dropped
            // and compile back as plain 0, with a different sign bit.
            if (keyframe.easingParameter != 0 || std::signbit(keyframe.easingParameter)) {
                entry["easingParameter"] = floatToJson(keyframe.easingParameter);
            }
            keyframes.push_back(std::move(entry));
        }
        stack_.back()["animations"].push_back(
            {{"sequence", sequences_[static_cast<size_t>(track.sequenceId)].name},
             {"property", track.property},
             {"type", reef::propertyTypeName(track.type)},
             {"keyframes", std::move(keyframes)}});
    }

    void onProperty(reef::PropertyType type, const std::string& name, reef::PlatformFilter platform,
                    reef::SceneFileCursor& value) override {
        auto layout = reef::propertyLayout(type);
        reef::PropertyValue items;
        std::string error;
        reef::SceneFileParser::readValue(value, layout, parser_.getStrings(), &items, error);
        Json entry{{"name", name},
                   {"type", reef::propertyTypeName(type)},
                   {"value", valueToJson(items, layout)}};
        // The compiler assumes "all" when the key is missing.
        if (platform != reef::PlatformFilter::All)
            entry["platform"] = reef::platformName(platform);
        stack_.back()["properties"].push_back(std::move(entry));
    }

    // Nothing to prepare: onNodeEnd creates the "children" array when it pushes the first child,
    // so a node without children gets no such key.
    void onChildrenBegin() override {}

    // For a root A with child B, B ends first and joins A's children; then A ends, leaves the
    // stack empty and becomes "root".
    void onNodeEnd() override {
        Json node = std::move(stack_.back());
        stack_.pop_back();
        if (stack_.empty()) {
            document["root"] = std::move(node);
        } else {
            stack_.back()["children"].push_back(std::move(node));
        }
    }

private:
    const reef::SceneFileParser& parser_;
    std::vector<reef::TimelineSequence> sequences_;
    std::vector<Json> stack_;
};

}  // namespace

Json dumpScene(std::span<const uint8_t> file) {
    reef::SceneFileParser parser;
    DumpVisitor visitor(parser);
    if (!parser.parse(file, &visitor))
        throw SceneSourceError(parser.getError());
    // A member of a local object is not moved implicitly, so without std::move the whole document
    // would be copied.
    return std::move(visitor.document);
}

}  // namespace scenec
