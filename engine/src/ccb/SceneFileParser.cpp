/*
 * Reads a binary scene file front to back, checks it and reports its contents to a visitor as it
 * goes. The order is fixed: header, string table, sequences, then the node tree, because later
 * parts refer to strings and sequences by index. Read steps return false on the first problem and
 * leave a message in error_, which ends the parse. The visitor may therefore have received part of
 * a scene before parse fails. With a null visitor the same checks run and nothing is reported.
 */
#include "reef/ccb/SceneFileParser.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace reef {
namespace {

// The smallest a node can be: class, member target, and three counts.
constexpr size_t kMinNodeSize = 5 * 4;
// Name index, duration and chained sequence, 4 bytes each.
constexpr size_t kSequenceSize = 3 * 4;
// Sequence index, property name, type and keyframe count.
constexpr size_t kTrackHeaderSize = 4 * 4;
// Time, easing code and easing parameter; the value follows and its size depends on the track's
// type.
constexpr size_t kKeyframeHeaderSize = 3 * 4;
// Type and name index of 4 bytes each, plus one byte for the platform filter. These sizes must
// follow any change to the matching read functions, since readCount relies on them.
constexpr size_t kPropertyHeaderSize = 2 * 4 + 1;

std::string at(size_t offset) {
    return " at byte " + std::to_string(offset);
}

}  // namespace

// Returns false so that a caller can record the message and leave in one statement.
bool SceneFileParser::fail(const std::string& what) {
    error_ = what;
    return false;
}

// Rejects a count that the rest of the file cannot hold, before anyone reserves memory or loops by
// it. With 100 bytes left and 12 bytes per entry, 8 passes and 9 fails. Dividing avoids the
// overflow that count * bytesEach could cause; bytesEach must not be zero.
bool SceneFileParser::readCount(uint32_t& count, size_t bytesEach, const char* what) {
    size_t offset = cursor_.offset();
    count = cursor_.readUInt();
    if (cursor_.failed())
        return fail(std::string("truncated before the ") + what + " count" + at(offset));
    if (count > cursor_.remaining() / bytesEach) {
        return fail(std::string(what) + " count " + std::to_string(count) + " exceeds the file" +
                    at(offset));
    }
    return true;
}

// State of an earlier run is cleared first, so a parser can be used again. The cursors given to
// the visitor look into data, which must outlive them.
bool SceneFileParser::parse(std::span<const uint8_t> data, SceneFileVisitor* visitor) {
    cursor_ = SceneFileCursor(data.data(), data.size());
    visitor_ = visitor;
    strings_.clear();
    sequences_.clear();
    error_.clear();
    if (data.size() > kMaxSceneFileSize) {
        return fail("file of " + std::to_string(data.size()) + " bytes is over the limit of " +
                    std::to_string(kMaxSceneFileSize));
    }
    // The short-circuit keeps the order and stops at the first failure, whose message is already
    // set. The root node has depth 1.
    if (!readHeader() || !readStrings() || !readSequences() || !readNode(1))
        return false;
    // Leftover bytes count as an error, although the visitor has seen the whole tree by now.
    if (cursor_.remaining() != 0) {
        return fail(std::to_string(cursor_.remaining()) + " stray bytes after the node tree" +
                    at(cursor_.offset()));
    }
    return true;
}

bool SceneFileParser::readHeader() {
    uint8_t magic[4];
    for (uint8_t& byte : magic)
        byte = cursor_.readByte();
    if (cursor_.failed() || std::memcmp(magic, kSceneFileMagic, 4) != 0) {
        return fail("not a scene file (no RSCN header)");
    }
    uint32_t version = cursor_.readUInt();
    if (cursor_.failed())
        return fail("truncated header");
    if (version != kSceneFileVersion) {
        return fail("format version " + std::to_string(version) + " is not " +
                    std::to_string(kSceneFileVersion));
    }
    return true;
}

bool SceneFileParser::readStrings() {
    uint32_t count = 0;
    // 4 bytes is the least a string takes: its length, with no text.
    if (!readCount(count, 4, "string"))
        return false;
    strings_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = cursor_.readUInt();
        // The length is tried on the cursor, and the failure checked, before a string of that
        // length is allocated.
        SceneFileCursor bytes = cursor_.take(length);
        if (cursor_.failed()) {
            return fail("string " + std::to_string(i) + " of " + std::to_string(length) +
                        " bytes runs past the end" + at(cursor_.offset()));
        }
        std::string& text = strings_.emplace_back(length, '\0');
        for (char& c : text)
            c = static_cast<char>(bytes.readByte());
    }
    return true;
}

// Yields a pointer into strings_, not a copy. It stays valid for the rest of the parse because the
// table does not change after readStrings. On failure out is left as it was.
bool SceneFileParser::readString(const std::string*& out) {
    size_t offset = cursor_.offset();
    uint32_t index = cursor_.readUInt();
    if (cursor_.failed())
        return fail("truncated string index" + at(offset));
    if (index >= strings_.size()) {
        return fail("string index " + std::to_string(index) + " out of range" + at(offset));
    }
    out = &strings_[index];
    return true;
}

bool SceneFileParser::readSequences() {
    uint32_t count = 0;
    if (!readCount(count, kSequenceSize, "sequence"))
        return false;
    // readCount has made sure of 12 bytes per entry, which is exactly what one round reads, so the
    // cursor's failure is not tested until after the loop.
    for (uint32_t i = 0; i < count; ++i) {
        const std::string* name = nullptr;
        if (!readString(name))
            return false;
        // Braces evaluate their items from left to right, so the duration is read before the
        // chained sequence, as the file stores them. A sequence's id is its position in the list.
        TimelineSequence sequence{*name, static_cast<int>(i), cursor_.readFloat(),
                                  cursor_.readInt()};
        if (!std::isfinite(sequence.duration) || sequence.duration < 0) {
            return fail("sequence '" + *name + "' has a bad duration");
        }
        // Compared with the full count, not with the entries read so far, so a sequence may chain
        // to a later one. With 3 sequences, -1 to 2 are accepted.
        if (sequence.chainedSequenceId < -1 ||
            sequence.chainedSequenceId >= static_cast<int>(count)) {
            return fail("sequence '" + *name + "' chains to a missing sequence");
        }
        sequences_.push_back(std::move(sequence));
    }
    int autoPlay = cursor_.readInt();
    if (cursor_.failed())
        return fail("truncated sequence list");
    // -1 is accepted here too, and is the only value possible when there are no sequences.
    if (autoPlay < -1 || autoPlay >= static_cast<int>(count)) {
        return fail("auto-played sequence " + std::to_string(autoPlay) + " does not exist");
    }
    if (visitor_)
        visitor_->onSequences(sequences_, autoPlay);
    return true;
}

// Reports a node in the order begin, tracks, properties, children, end. Children are read by
// recursion, and the depth limit keeps a deeply nested file from exhausting the stack. A failure
// inside leaves the open nodes without their onNodeEnd.
bool SceneFileParser::readNode(int depth) {
    if (depth > kMaxSceneNodeDepth) {
        return fail("nodes nested deeper than " + std::to_string(kMaxSceneNodeDepth));
    }
    // Covers the class and target read below, so the target needs no failure test of its own.
    if (cursor_.remaining() < kMinNodeSize)
        return fail("truncated node" + at(cursor_.offset()));
    const std::string* className = nullptr;
    if (!readString(className))
        return false;
    uint32_t target = cursor_.readUInt();
    if (target > static_cast<uint32_t>(MemberTarget::Owner)) {
        return fail("bad member target " + std::to_string(target) + " on a '" + *className +
                    "' node");
    }
    static const std::string kNoName;
    // A target of 0 has no name in the file, so the visitor gets this shared empty string and no
    // index is read.
    const std::string* memberName = &kNoName;
    if (target != 0 && !readString(memberName))
        return false;
    if (visitor_)
        visitor_->onNodeBegin(*className, static_cast<MemberTarget>(target), *memberName);

    uint32_t tracks = 0;
    if (!readCount(tracks, kTrackHeaderSize, "track"))
        return false;
    for (uint32_t i = 0; i < tracks; ++i) {
        if (!readTrack())
            return false;
    }
    uint32_t properties = 0;
    if (!readCount(properties, kPropertyHeaderSize, "property"))
        return false;
    for (uint32_t i = 0; i < properties; ++i) {
        if (!readProperty())
            return false;
    }
    uint32_t children = 0;
    if (!readCount(children, kMinNodeSize, "child"))
        return false;
    // Called even when there are no children, so a visitor can rely on it to mark the end of the
    // tracks and properties.
    if (visitor_)
        visitor_->onChildrenBegin();
    for (uint32_t i = 0; i < children; ++i) {
        if (!readNode(depth + 1))
            return false;
    }
    if (visitor_)
        visitor_->onNodeEnd();
    return true;
}

bool SceneFileParser::readTrack() {
    TimelineTrack track;
    uint32_t sequence = cursor_.readUInt();
    // The index is unsigned, so a stored -1 becomes a huge number and is refused as well.
    if (sequence >= sequences_.size()) {
        return fail("track of missing sequence " + std::to_string(sequence) + at(cursor_.offset()));
    }
    track.sequenceId = static_cast<int>(sequence);
    const std::string* property = nullptr;
    if (!readString(property))
        return false;
    track.property = *property;
    uint32_t type = cursor_.readUInt();
    // The range test must come before the cast and the layout lookup. An empty layout marks a type
    // that has no keyframes.
    if (type >= kPropertyTypeCount || keyframeLayout(static_cast<PropertyType>(type)).empty()) {
        return fail("track '" + *property + "' has a type that cannot be animated");
    }
    track.type = static_cast<PropertyType>(type);
    auto layout = keyframeLayout(track.type);
    uint32_t count = 0;
    // If the value takes 4 bytes, a keyframe takes 16, so 100 remaining bytes allow at most 6.
    if (!readCount(count, kKeyframeHeaderSize + layoutSize(layout), "keyframe"))
        return false;
    track.keyframes.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Keyframe& keyframe = track.keyframes.emplace_back();
        keyframe.time = cursor_.readFloat();
        std::optional<EaseKind> easing = easeKindFromCode(cursor_.readUInt());
        keyframe.easingParameter = cursor_.readFloat();
        // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.4 fails. The test for i == 0
        // avoids looking before the first keyframe.
        bool ordered = i == 0 || keyframe.time >= track.keyframes[i - 1].time;
        if (!std::isfinite(keyframe.time) || keyframe.time < 0 || !ordered) {
            return fail("keyframe times of track '" + *property + "' are out of order");
        }
        if (!easing || !std::isfinite(keyframe.easingParameter)) {
            return fail("bad easing in track '" + *property + "'");
        }
        keyframe.easing = *easing;
        // Decodes straight from the main cursor, which is how it moves on to the next keyframe.
        if (!readValue(cursor_, layout, strings_, &keyframe.value, error_))
            return false;
    }
    if (visitor_)
        visitor_->onTrack(std::move(track));
    return true;
}

bool SceneFileParser::readProperty() {
    uint32_t type = cursor_.readUInt();
    const std::string* name = nullptr;
    if (!readString(name))
        return false;
    // Checked after the name is read so that the message can include it, but before the type is
    // used to find a layout.
    if (type >= kPropertyTypeCount) {
        return fail("property '" + *name + "' has unknown type " + std::to_string(type));
    }
    uint8_t platform = cursor_.readByte();
    if (platform > static_cast<uint8_t>(PlatformFilter::Desktop)) {
        return fail("property '" + *name + "' has a bad platform filter");
    }
    auto layout = propertyLayout(static_cast<PropertyType>(type));
    // readCount allowed for the headers alone, so a value can still run past the end and is
    // checked here.
    SceneFileCursor value = cursor_.take(layoutSize(layout));
    if (cursor_.failed())
        return fail("property '" + *name + "' runs past the end");
    // The check consumes a copy, so the visitor receives a cursor still at the start of a value
    // that has passed readValue.
    SceneFileCursor check = value;
    if (!readValue(check, layout, strings_, nullptr, error_)) {
        // readValue has written its own message to error_, which is now prefixed with the
        // property's name.
        error_ = "property '" + *name + "': " + error_;
        return false;
    }
    if (visitor_) {
        visitor_->onProperty(static_cast<PropertyType>(type), *name,
                             static_cast<PlatformFilter>(platform), value);
    }
    return true;
}

// Decodes the fields in layout order and appends them to out, or merely validates them when out is
// null. Strings and error are passed in so that it can work on a cursor other than the parser's.
// After a failure, out may hold part of a value.
bool SceneFileParser::readValue(SceneFileCursor& cursor, std::span<const ValueField> layout,
                                const std::vector<std::string>& strings, PropertyValue* out,
                                std::string& error) {
    for (ValueField field : layout) {
        size_t offset = cursor.offset();
        switch (field) {
            case ValueField::Float: {
                float number = cursor.readFloat();
                if (!std::isfinite(number)) {
                    error = "a number that is not finite" + at(offset);
                    return false;
                }
                if (out)
                    out->emplace_back(number);
                break;
            }
            case ValueField::Int:
                if (out)
                    out->emplace_back(int64_t{cursor.readInt()});
                else
                    cursor.readInt();
                break;
            case ValueField::Bool: {
                uint8_t flag = cursor.readByte();
                if (flag > 1) {
                    error = "a flag that is neither 0 nor 1" + at(offset);
                    return false;
                }
                if (out)
                    out->emplace_back(flag == 1);
                break;
            }
            case ValueField::Byte:
                if (out)
                    out->emplace_back(int64_t{cursor.readByte()});
                else
                    cursor.readByte();
                break;
            case ValueField::String: {
                uint32_t index = cursor.readUInt();
                if (index >= strings.size()) {
                    error = "string index " + std::to_string(index) + " out of range" + at(offset);
                    return false;
                }
                if (out)
                    out->emplace_back(strings[index]);
                break;
            }
            // Other kinds are 4-byte codes. Where a maximum is defined the code may equal it but
            // not exceed it; without one, any code passes. They are widened to int64_t, the type
            // valueFitsLayout expects for them.
            default: {
                uint32_t code = cursor.readUInt();
                auto maximum = valueFieldMaximum(field);
                if (maximum && code > *maximum) {
                    error = "code " + std::to_string(code) + " out of range" + at(offset);
                    return false;
                }
                if (out)
                    out->emplace_back(int64_t{code});
                break;
            }
        }
        // Tested after each field, so a short value is reported with the offset of the field where
        // it ended.
        if (cursor.failed()) {
            error = "value runs past the end" + at(offset);
            return false;
        }
    }
    return true;
}

}  // namespace reef
