// Reading checked values out of an expanded sound source.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ExpandedSource.h"

namespace sfxgen {

/// A value of an expanded source with the path that names it. Every accessor checks type and
/// range and throws SoundError with the file, the path and what was expected.
class SourceNode {
public:
    SourceNode(const ExpandedSource& source, const nlohmann::json& value, std::string path)
        : source_(&source), value_(&value), path_(std::move(path)) {}

    /// The whole source.
    explicit SourceNode(const ExpandedSource& source) : SourceNode(source, source.tree(), "") {}

    [[noreturn]] void fail(const std::string& problem) const;

    const nlohmann::json& value() const { return *value_; }
    const std::string& path() const { return path_; }

    bool has(std::string_view key) const;
    /// The member `key`, which must be there.
    SourceNode operator[](std::string_view key) const;
    std::optional<SourceNode> find(std::string_view key) const;

    /// Fails on any key not in `known`, so that a misspelt key is not silently ignored.
    void allowKeys(std::initializer_list<std::string_view> known) const;

    double number(double min, double max) const;
    /// The member `key` as a number from `min` to `max`, or `fallback` when it is absent.
    double number(std::string_view key, double fallback, double min, double max) const;
    int integer(std::string_view key, int fallback, int min, int max) const;
    std::string text() const;

    /// The elements of an array; `minimum` of them at least.
    std::vector<SourceNode> elements(size_t minimum) const;
    /// The members of an object, sorted by key.
    std::vector<std::pair<std::string, SourceNode>> members() const;

private:
    const ExpandedSource* source_;
    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace sfxgen
