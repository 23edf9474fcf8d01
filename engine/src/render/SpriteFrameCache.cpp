/*
 * Keeps sprite frames by name, reads them from text indexes that list a picture and its frames,
 * and lets go of whole atlases that nothing uses. Adding an index resolves its name to a path, and
 * readIndex fills frames_ for lookups and atlases_ to remember which index gave which frame.
 * removeUnusedSpriteFrames moves the names of an idle atlas to released_, from where
 * spriteFrameByName reads the index again on demand. indexesRead_ and namesRead_ only save
 * repeated work, so they must forget an index whenever its frames are let go, or adding it again
 * would do nothing.
 */
#include "reef/render/SpriteFrameCache.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"
#include "reef/render/TextureCache.h"

namespace reef {

namespace {

constexpr const char* kIndexHeader = "reef-atlas 1";

// Gives at least one token, even for an empty line, so tokens[0] can be read unchecked. Two spaces
// in a row make an empty token between them, which shifts the fields after it. At the last token
// end is npos, and substr then takes all that is left.
std::vector<std::string> splitOnSpaces(const std::string& line) {
    std::vector<std::string> tokens;
    size_t start = 0;
    while (true) {
        size_t end = line.find(' ', start);
        tokens.push_back(line.substr(start, end - start));
        if (end == std::string::npos)
            return tokens;
        start = end + 1;
    }
}

// The whole token has to be the number: "12px" stops before the end and is refused.
std::optional<float> parseNumber(const std::string& token) {
    float value = 0;
    const char* end = token.data() + token.size();
    auto [stop, error] = std::from_chars(token.data(), end, value);
    // from_chars takes "nan" and "inf", which would slip past every range check after it.
    if (token.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Keeps the slash, so that a file name can be appended directly: "ui/hero.txt" gives "ui/", and a
// path without a folder gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// A frame record's fields after "frame <name>", or an explanation of what is wrong.
struct FrameRecord {
    Rect rect;
    bool rotated = false;
    Point offset;
    Size originalSize;
};

std::optional<FrameRecord> parseFrame(const std::vector<std::string>& tokens, std::string& error) {
    if (tokens.size() != 11) {
        error = "a frame record has 11 fields, this one has " + std::to_string(tokens.size());
        return std::nullopt;
    }
    // numbers[i] comes from tokens[i + 2], after "frame" and the name: 0 to 3 are the rectangle, 4
    // the rotated flag, 5 and 6 the offset, 7 and 8 the original size.
    float numbers[9];
    for (int i = 0; i < 9; ++i) {
        auto number = parseNumber(tokens[i + 2]);
        if (!number) {
            error = "'" + tokens[i + 2] + "' is not a number";
            return std::nullopt;
        }
        numbers[i] = *number;
    }
    // Compared as text, so "1.0" is refused although it parses as a number. numbers[4] is not used
    // any further.
    if (tokens[6] != "0" && tokens[6] != "1") {
        error = "rotated must be 0 or 1, not '" + tokens[6] + "'";
        return std::nullopt;
    }
    FrameRecord record{{numbers[0], numbers[1], numbers[2], numbers[3]},
                       tokens[6] == "1",
                       {numbers[5], numbers[6]},
                       {numbers[7], numbers[8]}};
    // The offset is left out of this test: it may be negative.
    if (record.rect.origin.x < 0 || record.rect.origin.y < 0 || record.rect.size.width < 0 ||
        record.rect.size.height < 0 || record.originalSize.width < 0 ||
        record.originalSize.height < 0) {
        error = "negative position or size";
        return std::nullopt;
    }
    return record;
}

bool fitsInTexture(const Rect& rect, const Texture2D& texture) {
    // The near sides need no test here, since parseFrame has refused negative positions and sizes.
    return rect.getMaxX() <= texture.getPixelsWide() && rect.getMaxY() <= texture.getPixelsHigh();
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& indexName) {
    // Scene files name their atlas in every sprite, and the battle builds sprites all the
    // time: a name already read costs no file lookup.
    if (wasNameRead(indexName))
        return true;
    std::string path = FileUtils::getInstance()->fullPathForFilename(indexName);
    if (path.empty()) {
        log("SpriteFrameCache: atlas index '%s' not found; no frames added", indexName.c_str());
        return false;
    }
    // A path already read is not read again, which covers two names that lead to one file. An
    // index that fails is recorded in neither set, so the next call tries it again.
    bool complete = indexesRead_.count(path) > 0 ||
                    readIndex(path, FileUtils::getInstance()->getStringFromFile(path));
    if (complete) {
        indexesRead_.insert(path);
        namesRead_.insert(indexName);
    }
    return complete;
}

bool SpriteFrameCache::wasNameRead(const std::string& indexName) {
    const uint64_t lookup = FileUtils::getInstance()->getLookupVersion();
    // After a change of the lookup version a name may lead to another file, so the names are
    // resolved afresh. indexesRead_ holds full paths and stays valid.
    if (lookup != namesLookupVersion_) {
        namesRead_.clear();
        namesLookupVersion_ = lookup;
    }
    return namesRead_.count(indexName) > 0;
}

// Stops at the first bad record and returns false, but the frames read before it stay in frames_
// and atlases_. Recording the path as read is left to the caller.
bool SpriteFrameCache::readIndex(const std::string& path, const std::string& text) {
    // The frames read now are this index's, whatever an earlier read left.
    atlases_.erase(path);
    std::erase_if(released_, [&path](const auto& entry) { return entry.second == path; });
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    // The picture that the following frame records cut from; a further texture record switches to
    // another one.
    RefPtr<Texture2D> texture;
    // Returns false so that a caller can log and leave in one statement. It sees lineNumber by
    // reference and so names the line being read.
    auto fail = [&](const std::string& why) {
        log("SpriteFrameCache: %s:%d: %s; frames after this line are skipped", path.c_str(),
            lineNumber, why.c_str());
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline leaves the carriage return of a Windows line ending, which would spoil the
        // header comparison and the last number of a frame.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (lineNumber == 1) {
            if (line != kIndexHeader)
                return fail(std::string("the first line must be '") + kIndexHeader + "'");
            continue;
        }
        if (line.empty())
            continue;
        std::vector<std::string> tokens = splitOnSpaces(line);
        if (tokens[0] == "texture") {
            if (tokens.size() != 2 || tokens[1].empty())
                return fail("a texture record is 'texture <file name>'");
            // The file system would stop at a NUL and open another name than the one cached.
            if (tokens[1].find('\0') != std::string::npos)
                return fail("the picture's name holds a NUL byte");
            // The picture's name is taken relative to the index's own folder.
            texture.reset(TextureCache::getInstance()->addImage(folderOf(path) + tokens[1]));
            if (!texture)
                return fail("picture '" + tokens[1] + "' cannot be loaded");
        } else if (tokens[0] == "frame") {
            if (!texture)
                return fail("a frame record comes before any texture record");
            std::string error;
            auto record = parseFrame(tokens, error);
            if (!record)
                return fail(error);
            if (!fitsInTexture(record->rect, *texture))
                return fail("frame '" + tokens[1] + "' reaches outside the picture");
            SpriteFrame* frame = SpriteFrame::create(texture.get(), record->rect, record->rotated,
                                                     record->offset, record->originalSize);
            addSpriteFrame(frame, tokens[1]);
            // This pointer owns nothing; the reference is the one in frames_. It may be followed
            // only after checking that frames_ still holds the same frame under this name.
            atlases_[path].emplace_back(tokens[1], frame);
        } else {
            return fail("unknown record '" + tokens[0] + "'");
        }
    }
    if (lineNumber == 0)
        return fail("the index is empty");
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: no frame given for '%s'; nothing kept", name.c_str());
        return;
    }
    frames_[name].reset(frame);
    // A frame given anew takes the place of a released one, whose old index must no longer be read
    // for this name.
    released_.erase(name);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        auto released = released_.find(name);
        if (released != released_.end()) {
            // Passes a copy, because readIndex erases the released_ entry that holds the path
            // while still using it. One missing name brings back the whole atlas, so frames_ has
            // to be searched again afterwards.
            readReleasedIndex(std::string(released->second));
            it = frames_.find(name);
        }
    }
    if (it == frames_.end()) {
        log("SpriteFrameCache: no frame named '%s'", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::readReleasedIndex(const std::string& path) {
    if (readIndex(path, FileUtils::getInstance()->getStringFromFile(path)))
        indexesRead_.insert(path);
    // Whatever the read gave, its names are not looked for again: a frame it could not give
    // is missing like any other.
    std::erase_if(released_, [&path](const auto& entry) { return entry.second == path; });
}

// Dropping the name from released_ as well keeps a later lookup from reading it back out of its
// index.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    released_.erase(name);
}

// Nothing is put in released_, so lookups find no frame until an index or a frame is added again;
// forgetting the read indexes is what lets them be read anew.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    atlases_.clear();
    released_.clear();
    indexesRead_.clear();
    namesRead_.clear();
}

bool SpriteFrameCache::isAtlasUnused(
    const std::vector<std::pair<std::string, const SpriteFrame*>>& frames) const {
    // Each picture is held once by the texture cache and once by each frame kept here.
    std::unordered_map<const Texture2D*, unsigned> framesOfPicture;
    for (const auto& [name, frame] : frames) {
        auto kept = frames_.find(name);
        if (kept == frames_.end() || kept->second.get() != frame)
            continue;  // replaced or removed since: not this atlas's any more
        // The one reference is that of frames_; a second means a sprite or other code still holds
        // the frame.
        if (frame->getReferenceCount() > 1)
            return false;
        ++framesOfPicture[frame->getTexture()];
    }
    if (framesOfPicture.empty())
        return false;  // nothing of it is kept to let go of
    for (const auto& [texture, count] : framesOfPicture) {
        // With three frames kept, four references are expected: theirs and the texture cache's. A
        // fifth belongs to someone else, possibly the frames of another atlas on the same picture,
        // and then this atlas stays.
        if (texture->getReferenceCount() > count + 1)
            return false;
    }
    return true;
}

// Lets go of an atlas whole or not at all, and returns how many went. The texture cache's own
// reference to the picture is not touched here.
size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    size_t released = 0;
    for (auto atlas = atlases_.begin(); atlas != atlases_.end();) {
        if (!isAtlasUnused(atlas->second)) {
            ++atlas;
            continue;
        }
        for (const auto& [name, frame] : atlas->second) {
            auto kept = frames_.find(name);
            // The name may by now belong to a frame from another index, which has to stay.
            if (kept == frames_.end() || kept->second.get() != frame)
                continue;
            frames_.erase(kept);
            released_[name] = atlas->first;
        }
        // Without this, adding the index again would count as done and bring no frames. It has to
        // come before the erase below, which destroys the path in atlas->first.
        indexesRead_.erase(atlas->first);
        atlas = atlases_.erase(atlas);
        ++released;
    }
    // namesRead_ does not record which path a name led to, so all names go. Those of atlases still
    // kept cost one file lookup and are then found in indexesRead_.
    if (released > 0)
        namesRead_.clear();  // index names are read again, now that some are forgotten
    return released;
}

}  // namespace reef
