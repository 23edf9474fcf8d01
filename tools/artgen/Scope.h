// Named values a recipe can refer to: picture parameters, loop counters, recipe arguments.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace artgen {

class Scope {
public:
    /// A scope whose names fall back to `parent` (which must outlive it).
    explicit Scope(const Scope* parent = nullptr) : parent_(parent) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    /// Defines `name`. A text value is read as an expression when used as a number; it is
    /// evaluated in `evaluationScope` (this scope when null), where it was written.
    void set(const std::string& name, nlohmann::json value, const Scope* evaluationScope = nullptr);

    struct Entry {
        const nlohmann::json* value = nullptr;
        const Scope* evaluationScope = nullptr;
    };
    /// The nearest definition of `name`, or an entry with a null value.
    Entry find(const std::string& name) const;

private:
    struct Definition {
        nlohmann::json value;
        const Scope* evaluationScope;
    };
    const Scope* parent_;
    std::map<std::string, Definition> values_;
};

}  // namespace artgen
