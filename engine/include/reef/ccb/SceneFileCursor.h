// Reads the little-endian fields of a scene file from a byte range, never
// past its end.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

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

}  // namespace reef
