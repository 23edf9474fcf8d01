/*
 * Stores each value with the scope its text is to be evaluated in, and looks names up from the
 * innermost scope outwards, so an inner definition hides an outer one.
 */
#include "Scope.h"

namespace artgen {

void Scope::set(const std::string& name, nlohmann::json value, const Scope* evaluationScope) {
    values_[name] = Definition{std::move(value), evaluationScope ? evaluationScope : this};
}

Scope::Entry Scope::find(const std::string& name) const {
    for (const Scope* scope = this; scope; scope = scope->parent_) {
        auto found = scope->values_.find(name);
        if (found != scope->values_.end())
            return {&found->second.value, found->second.evaluationScope};
    }
    return {};
}

}  // namespace artgen
