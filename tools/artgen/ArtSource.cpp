/*
 * Reads the JSON of an art source, checks it strictly and expands its pictures into jobs ready to
 * draw. Control runs from parse to readSettings, which takes the plain settings, merges the
 * included libraries and then hands each picture to expandPicture; that one calls addPicture for
 * every pairing of a variant with an "each" combination. The settings and libraries must be in
 * place before the first picture is expanded, since jobs take their defaults and values from them.
 * Helpers throw a plain ArtError with the problem alone, and the callers above them add the file
 * or picture.
 */
#include "ArtSource.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "ArtError.h"
#include "Expression.h"

namespace artgen {
namespace {

using nlohmann::json;

constexpr int kMaxPictureSide = 4096;

const std::set<std::string> kSourceKeys = {"note",    "output", "atlas",   "padding", "trim",
                                           "maxSize", "params", "recipes", "include", "pictures"};
const std::set<std::string> kLibraryKeys = {"note", "params", "recipes"};
const std::set<std::string> kPictureKeys = {"note",     "name", "size", "params",
                                            "variants", "each", "trim", "draw"};

// Refuses unknown keys, so a misspelt optional key is an error instead of silently leaving its
// default in force.
void checkKeys(const json& object, const std::set<std::string>& known, const std::string& what) {
    for (const auto& [key, value] : object.items()) {
        if (!known.count(key))
            throw ArtError("unknown key \"" + key + "\" in " + what);
    }
}

// Returns a reference into `parent` or to `fallback` itself, so a caller that keeps the result
// must keep both alive.
const json& objectOr(const json& parent, const char* key, const json& fallback) {
    auto found = parent.find(key);
    if (found == parent.end())
        return fallback;
    if (!found->is_object())
        throw ArtError(std::string("\"") + key + "\" must be an object");
    return *found;
}

int integerIn(const json& parent, const char* key, int fallback, int low, int high) {
    auto found = parent.find(key);
    if (found == parent.end())
        return fallback;
    // 2.0 is refused too, because JSON numbers with a fraction part are not integers here. The
    // range is tested on the JSON value, before get<int> could cut a large number down to one that
    // looks valid.
    if (!found->is_number_integer() || *found < low || *found > high)
        throw ArtError(std::string("\"") + key + "\" must be a whole number from " +
                       std::to_string(low) + " to " + std::to_string(high));
    return found->get<int>();
}

bool boolOr(const json& parent, const char* key, bool fallback) {
    auto found = parent.find(key);
    if (found == parent.end())
        return fallback;
    // A key that is present but null counts as a wrong type, not as a missing key.
    if (!found->is_boolean())
        throw ArtError(std::string("\"") + key + "\" must be true or false");
    return found->get<bool>();
}

std::string stringOr(const json& parent, const char* key, const std::string& fallback) {
    auto found = parent.find(key);
    if (found == parent.end())
        return fallback;
    if (!found->is_string())
        throw ArtError(std::string("\"") + key + "\" must be a text");
    return found->get<std::string>();
}

// Names become file names and index tokens: no spaces, no folders.
void checkFileName(const std::string& name, const std::string& what) {
    if (name.empty() || name == "." || name == "..")
        throw ArtError(what + " \"" + name + "\" is not a file name");
    for (char c : name) {
        // isspace is undefined for negative values, which a plain char may hold for bytes outside
        // ASCII; hence the cast.
        if (std::isspace(static_cast<unsigned char>(c)) || c == '/' || c == '\\')
            throw ArtError(what + " \"" + name + "\" may not contain spaces or slashes");
    }
}

void checkFolder(const std::string& folder) {
    if (!folder.empty() && folder.front() == '/')
        throw ArtError("\"output\" must be a folder under the output root, not \"" + folder + "\"");
    std::istringstream parts(folder);
    // Compares whole path parts: "a/../b" is refused while "a..b" passes. An empty folder has no
    // parts and means the output root itself.
    for (std::string part; std::getline(parts, part, '/');) {
        if (part == "..")
            throw ArtError("\"output\" may not leave the output root (\"..\")");
    }
}

// "0..9" stands for the list 0, 1, ..., 9.
json valuesOf(const json& values, const std::string& name) {
    if (values.is_array() && !values.empty())
        return values;
    if (values.is_string()) {
        const std::string& text = values.get_ref<const std::string&>();
        size_t dots = text.find("..");
        if (dots != std::string::npos) {
            // stoi throws when a side is not a number or does not fit an int. The empty handler
            // lets such text fall through to the error at the end, the same one that reversed
            // ranges and empty lists reach.
            try {
                int first = std::stoi(text.substr(0, dots));
                int last = std::stoi(text.substr(dots + 2));
                // Both ends belong to the range, so "5..5" gives one value, and a range holds at
                // most 10000 values.
                if (last >= first && last - first < 10000) {
                    json list = json::array();
                    for (int i = first; i <= last; ++i)
                        list.push_back(i);
                    return list;
                }
            } catch (const std::exception&) {
            }
        }
    }
    throw ArtError("\"each\" gives \"" + name +
                   "\" a non-empty list of values or a range such as \"0..9\", not " +
                   values.dump());
}

// Every combination of the "each" lists, the last name varying fastest.
std::vector<json> combinations(const json& each) {
    // Starting from one empty object makes a picture without "each" yield exactly one combination,
    // and so one picture.
    std::vector<json> result{json::object()};
    // The JSON object keeps its names sorted, so the order is alphabetical and not that of the
    // file. {"b": ["x", "y"], "a": [1, 2]} gives 1x, 1y, 2x, 2y.
    for (const auto& [name, values] : each.items()) {
        json list = valuesOf(values, name);
        std::vector<json> next;
        for (const auto& partial : result) {
            for (const auto& value : list) {
                json combined = partial;
                combined[name] = value;
                next.push_back(std::move(combined));
            }
        }
        result = std::move(next);
    }
    return result;
}

int pictureSide(const json& value, const Scope& scope, const char* what) {
    double side = number(value, scope);
    // All checks come before the cast to int. NaN fails the first comparison because it never
    // equals itself, and infinity fails the upper limit.
    if (side != std::floor(side) || side < 1 || side > kMaxPictureSide)
        throw ArtError(std::string("the ") + what + " must be a whole number from 1 to " +
                       std::to_string(kMaxPictureSide) + ", not " + formatNumber(side));
    return static_cast<int>(side);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ArtError(path + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ArtSource ArtSource::load(const std::string& path) {
    return parse(readFile(path), path);
}

ArtSource ArtSource::parse(const std::string& text, const std::string& path) {
    ArtSource source;
    source.path_ = path;
    try {
        // Allocated separately so that its address stays the same when the ArtSource is moved, as
        // the jobs' draw pointers require.
        source.document_ = std::make_unique<json>(json::parse(text));
    } catch (const json::parse_error& error) {
        throw ArtError(path + ": is not valid JSON: " + error.what());
    }
    try {
        source.readSettings();
    } catch (const PlacedArtError&) {
        // Errors from expandPicture already start with the path and the picture, so only the
        // others get the path below.
        throw;
    } catch (const ArtError& error) {
        throw PlacedArtError(path + ": " + error.what());
    }
    return source;
}

void ArtSource::readSettings() {
    const json& document = *document_;
    if (!document.is_object())
        throw ArtError("an art source is a JSON object");
    checkKeys(document, kSourceKeys, "the source");
    outputFolder_ = stringOr(document, "output", "");
    checkFolder(outputFolder_);
    atlasName_ = stringOr(document, "atlas", "");
    // Tests for the key, not for a non-empty name: "atlas": "" is an error, while a missing key
    // leaves the name empty and selects separate files.
    if (document.contains("atlas"))
        checkFileName(atlasName_, "the atlas name");
    // The member's initial value serves as the fallback, so the defaults live in the class alone.
    padding_ = integerIn(document, "padding", padding_, 0, 64);
    maxSize_ = integerIn(document, "maxSize", maxSize_, 16, 8192);
    trim_ = boolOr(document, "trim", trim_);
    // The source's own recipes go in before the libraries are read, because readIncludes adds only
    // names that are not there yet.
    recipes_ = objectOr(document, "recipes", json::object());
    readIncludes();
    auto pictures = document.find("pictures");
    if (pictures == document.end() || !pictures->is_array() || pictures->empty())
        throw ArtError("needs \"pictures\": a non-empty list");
    for (size_t i = 0; i < pictures->size(); ++i)
        expandPicture((*pictures)[i], i);
}

// A library lends its recipes and values to the sources that include it; the source's own
// recipes and values win over those of the same name.
void ArtSource::readIncludes() {
    auto includes = document_->find("include");
    if (includes == document_->end())
        return;
    if (!includes->is_array())
        throw ArtError("\"include\" must be a list of library files");
    // Must outlive the calls to objectOr: the loops below go on reading through the returned
    // reference, and a temporary passed as the fallback would be gone by then.
    static const json kNothing = json::object();
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    for (const auto& entry : *includes) {
        if (!entry.is_string())
            throw ArtError("\"include\" lists file names, not " + entry.dump());
        // Includes are relative to the folder of the source, not to the working directory:
        // "../lib.json" in "assets/art/ui/a.json" becomes "assets/art/lib.json".
        const std::string library = (folder / entry.get<std::string>()).lexically_normal().string();
        json document;
        try {
            document = json::parse(readFile(library));
        } catch (const json::parse_error& error) {
            throw ArtError("included " + library + " is not valid JSON: " + error.what());
        }
        if (!document.is_object())
            throw ArtError("included " + library + " is not a JSON object");
        // "include" is not among the library keys, so libraries cannot include others and no cycle
        // can arise.
        checkKeys(document, kLibraryKeys, "the library " + library);
        for (const auto& [name, recipe] : objectOr(document, "recipes", kNothing).items()) {
            // Among libraries the one listed first wins, since a later one finds the name taken.
            if (!recipes_.contains(name))
                recipes_[name] = recipe;
        }
        for (const auto& [name, value] : objectOr(document, "params", kNothing).items()) {
            // Kept apart from the source's own "params", which are not consulted here; the two
            // meet in addPicture, where the library values are set first.
            if (!libraryParams_.contains(name))
                libraryParams_[name] = value;
        }
        includes_.push_back(library);
    }
}

// Makes one job for each variant and "each" combination: 2 variants with a list of 3 values give 6
// pictures. They share the same picture object and index, so the final name is what tells them
// apart in messages.
void ArtSource::expandPicture(const json& picture, size_t index) {
    const std::string where = path_ + ": pictures[" + std::to_string(index) + "]";
    try {
        if (!picture.is_object())
            throw ArtError("a picture is a JSON object");
        checkKeys(picture, kPictureKeys, "a picture");
        static const json kNothing = json::object();
        const json& fileValues = objectOr(*document_, "params", kNothing);
        const json& pictureValues = objectOr(picture, "params", kNothing);
        // Without "variants" there is one empty variant, so the loop below still runs once.
        json variants = picture.value("variants", json::array({json::object()}));
        if (!variants.is_array() || variants.empty())
            throw ArtError("\"variants\" must be a non-empty list of objects");
        const std::vector<json> each = combinations(objectOr(picture, "each", kNothing));
        for (const auto& variant : variants) {
            if (!variant.is_object())
                throw ArtError("each variant is an object of values");
            // The layers go from the most general to the most specific. The combination must stay
            // last, because addPicture looks for object values in the last layer.
            for (const auto& combination : each)
                addPicture(picture, where,
                           {&libraryParams_, &fileValues, &pictureValues, &variant, &combination});
        }
    } catch (const PlacedArtError&) {
        throw;
    } catch (const ArtError& error) {
        throw PlacedArtError(where + ": " + error.what());
    }
}

void ArtSource::addPicture(const json& picture, const std::string& where,
                           const std::vector<const json*>& layers) {
    PictureJob job;
    job.scope = std::make_unique<Scope>();
    for (const json* layer : layers) {
        for (const auto& [name, value] : layer->items())
            job.scope->set(name, value);
    }
    // An "each" value that is an object also names its members: one list of frames can give
    // every frame its own several values.
    for (const auto& [name, value] : layers.back()->items()) {
        // For "each": {"frame": [{"n": 1, "dx": 4}]} the scope receives frame as the whole object,
        // and n = 1 and dx = 4 beside it.
        if (value.is_object()) {
            for (const auto& [member, memberValue] : value.items())
                job.scope->set(member, memberValue);
        }
    }
    auto name = picture.find("name");
    if (name == picture.end() || !name->is_string())
        throw ArtError("needs a \"name\" text");
    // The name and the size are worked out before W and H are set from the result, so neither can
    // be written in terms of the picture's own final sides; the draw steps can.
    job.name = interpolate(name->get<std::string>(), *job.scope);
    checkFileName(job.name, "the picture name");
    auto size = picture.find("size");
    if (size == picture.end() || !size->is_array() || size->size() != 2)
        throw ArtError("needs \"size\": [width, height]");
    job.width = pictureSide((*size)[0], *job.scope, "width");
    job.height = pictureSide((*size)[1], *job.scope, "height");
    job.scope->set("W", job.width);
    job.scope->set("H", job.height);
    // The picture's own "trim" wins over the source's setting, which readSettings has read by now.
    job.trim = boolOr(picture, "trim", trim_);
    auto draw = picture.find("draw");
    if (draw == picture.end() || !draw->is_array())
        throw ArtError("needs \"draw\": a list of steps");
    // Points into the source's JSON document, which must therefore not change once jobs exist.
    job.draw = &*draw;
    job.where = where + " \"" + job.name + "\"";
    for (const auto& other : pictures_) {
        // Names must be unique within the source, as they become file names or frame names. A
        // fixed name on a picture with two variants ends here. The substr drops the leading path
        // and ": " from the first picture's place, because the handler in expandPicture puts the
        // path before the whole message.
        if (other.name == job.name)
            throw ArtError("makes a second picture named \"" + job.name + "\" (the first is " +
                           other.where.substr(path_.size() + 2) + ")");
    }
    pictures_.push_back(std::move(job));
}

}  // namespace artgen
