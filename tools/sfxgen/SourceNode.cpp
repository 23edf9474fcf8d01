/*
 * Reads JSON values so that the caller gets either a checked value or a SoundError naming the
 * place. Going down the tree through find, elements or members makes a new node with a longer
 * path, and the accessors that take a key build on find. Nodes point into the source and its JSON
 * without copying them, so the source must outlive every node.
 */
#include "SourceNode.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "SoundError.h"
#include "SourcePath.h"

namespace sfxgen {

namespace {

// Text over 40 characters is cut to 37 plus three dots, which makes 40 again.
std::string shortText(const nlohmann::json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string rangeText(double min, double max) {
    std::ostringstream text;
    text << "from " << min << " to " << max;
    return text.str();
}

}  // namespace

void SourceNode::fail(const std::string& problem) const {
    throw SoundError(source_->describeProblem(path_, problem));
}

// Answers false for a value that is not an object, where find would fail.
bool SourceNode::has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

SourceNode SourceNode::operator[](std::string_view key) const {
    std::optional<SourceNode> member = find(key);
    if (!member) {
        // Reported on this node, since an absent member has none, so the path shown is the
        // parent's.
        fail("\"" + std::string(key) + "\" is missing");
    }
    return *member;
}

std::optional<SourceNode> SourceNode::find(std::string_view key) const {
    if (!value_->is_object()) {
        fail("expected an object, got " + shortText(*value_));
    }
    auto found = value_->find(key);
    if (found == value_->end()) {
        return std::nullopt;
    }
    return SourceNode(*source_, *found, childPath(path_, key));
}

void SourceNode::allowKeys(std::initializer_list<std::string_view> known) const {
    if (!value_->is_object()) {
        fail("expected an object, got " + shortText(*value_));
    }
    for (const auto& [key, value] : value_->items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            std::string list;
            for (std::string_view name : known) {
                list.append(list.empty() ? "" : ", ").append(name);
            }
            fail("unknown key \"" + key + "\" (expected one of " + list + ")");
        }
    }
}

double SourceNode::number(double min, double max) const {
    if (!value_->is_number()) {
        fail("expected a number " + rangeText(min, max) + ", got " + shortText(*value_));
    }
    double number = value_->get<double>();
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(number >= min && number <= max)) {
        fail("expected a number " + rangeText(min, max) + ", got " + shortText(*value_));
    }
    return number;
}

// The fallback is returned without a range check, so a caller may pass one outside the range to
// mark an absent key.
double SourceNode::number(std::string_view key, double fallback, double min, double max) const {
    std::optional<SourceNode> member = find(key);
    return member ? member->number(min, max) : fallback;
}

int SourceNode::integer(std::string_view key, int fallback, int min, int max) const {
    std::optional<SourceNode> member = find(key);
    if (!member) {
        return fallback;
    }
    // Read as a double first, so 4.0 is accepted as 4 while 4.5 fails. The bounds are ints, so the
    // cast below cannot overflow.
    double number = member->number(min, max);
    if (number != std::floor(number)) {
        member->fail("expected a whole number " + rangeText(min, max) + ", got " +
                     shortText(member->value()));
    }
    return static_cast<int>(number);
}

std::string SourceNode::text() const {
    if (!value_->is_string()) {
        fail("expected a text, got " + shortText(*value_));
    }
    return value_->get<std::string>();
}

std::vector<SourceNode> SourceNode::elements(size_t minimum) const {
    if (!value_->is_array() || value_->size() < minimum) {
        fail("expected a list of at least " + std::to_string(minimum) + ", got " +
             shortText(*value_));
    }
    std::vector<SourceNode> result;
    for (size_t i = 0; i < value_->size(); ++i) {
        // The index becomes part of the path, so a problem in the third element of `layers` is
        // reported at `layers[2]`.
        result.emplace_back(*source_, (*value_)[i], elementPath(path_, i));
    }
    return result;
}

std::vector<std::pair<std::string, SourceNode>> SourceNode::members() const {
    if (!value_->is_object()) {
        fail("expected an object, got " + shortText(*value_));
    }
    std::vector<std::pair<std::string, SourceNode>> result;
    for (const auto& [key, value] : value_->items()) {
        result.emplace_back(key, SourceNode(*source_, value, childPath(path_, key)));
    }
    return result;
}

}  // namespace sfxgen
