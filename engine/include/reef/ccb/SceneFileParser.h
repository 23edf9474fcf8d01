// The one walker of the binary scene format. It checks every length, count,
// index, code and nesting depth before it uses them, so a truncated, oversized
// or hostile file ends in an error message, never in a read out of bounds.
// The reader builds nodes from its callbacks; the scene compiler's dump prints them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "reef/ccb/PropertyValue.h"
#include "reef/ccb/SceneFormat.h"
#include "reef/ccb/TimelineData.h"

namespace reef {

/// Little-endian fields from a byte range. Reading past the end gives zeros
/// and marks the cursor failed; callers check failed() where it matters.
class SceneFileCursor {
public:
    SceneFileCursor() = default;
    SceneFileCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t readByte() { return has(1) ? data_[offset_++] : 0; }
    uint32_t readUInt() {
        if (!has(4))
            return 0;
        const uint8_t* p = data_ + offset_;
        offset_ += 4;
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    int32_t readInt() { return static_cast<int32_t>(readUInt()); }
    float readFloat() { return std::bit_cast<float>(readUInt()); }
    bool readBool() { return readByte() != 0; }
    /// The next `count` bytes as a cursor of their own, or an empty failed cursor.
    SceneFileCursor take(size_t count);

    size_t remaining() const { return size_ - offset_; }
    size_t offset() const { return offset_; }
    bool failed() const { return failed_; }

private:
    bool has(size_t count) {
        if (failed_ || count > size_ - offset_) {
            failed_ = true;
            return false;
        }
        return true;
    }

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t offset_ = 0;
    bool failed_ = false;
};

/// Receives the parts of a file in file order. Per node: onNodeBegin, its
/// tracks, its properties, onChildrenBegin, its children, onNodeEnd.
class SceneFileVisitor {
public:
    virtual ~SceneFileVisitor() = default;
    virtual void onSequences(const std::vector<TimelineSequence>& sequences,
                             int autoPlaySequenceId) = 0;
    virtual void onNodeBegin(const std::string& className, MemberTarget memberTarget,
                             const std::string& memberName) = 0;
    virtual void onTrack(TimelineTrack track) = 0;
    /// `value` holds exactly the property's bytes, already checked against its layout.
    virtual void onProperty(PropertyType type, const std::string& name, PlatformFilter platform,
                            SceneFileCursor& value) = 0;
    virtual void onChildrenBegin() = 0;
    virtual void onNodeEnd() = 0;
};

class SceneFileParser {
public:
    /// Walks a whole file; the visitor (may be null, to only check) hears of each part.
    /// False at the first fault, with getError() saying what and where.
    bool parse(std::span<const uint8_t> data, SceneFileVisitor* visitor);
    const std::string& getError() const { return error_; }
    /// The string table of the file last parsed.
    const std::vector<std::string>& getStrings() const { return strings_; }

    /// Checks one value against `layout`, reading it from `cursor`; appends the
    /// items to `out` when given. Strings are looked up in `strings`.
    static bool readValue(SceneFileCursor& cursor, std::span<const ValueField> layout,
                          const std::vector<std::string>& strings, PropertyValue* out,
                          std::string& error);

private:
    bool fail(const std::string& what);
    /// A count of items at least `bytesEach` long, refused when the rest of the file is shorter.
    bool readCount(uint32_t& count, size_t bytesEach, const char* what);
    bool readHeader();
    bool readStrings();
    bool readString(const std::string*& out);
    bool readSequences();
    bool readNode(int depth);
    bool readTrack();
    bool readProperty();

    SceneFileCursor cursor_;
    SceneFileVisitor* visitor_ = nullptr;
    std::vector<std::string> strings_;
    std::vector<TimelineSequence> sequences_;
    std::string error_;
};

}  // namespace reef
