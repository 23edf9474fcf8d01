// The one walker of the binary scene format. It checks every length, count,
// index, code and nesting depth before it uses them, so a truncated, oversized
// or hostile file ends in an error message, never in a read out of bounds.
// The reader builds nodes from its callbacks; the scene compiler's dump prints them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "reef/ccb/PropertyValue.h"
#include "reef/ccb/SceneFileCursor.h"
#include "reef/ccb/SceneFileVisitor.h"
#include "reef/ccb/SceneFormat.h"
#include "reef/ccb/TimelineData.h"

namespace reef {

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
