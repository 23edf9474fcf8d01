// The small language of recipe values: numbers may be arithmetic over named values
// ("W/2 - 3", "sin(i*36) * r", "rnd(i, 2)"), texts may embed values ("no{d}.PNG"),
// and "$name" stands for the value of a name, whatever its kind (a colour, a gradient).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Scope.h"

namespace artgen {

/// A JSON value with the scope its expressions are evaluated in.
struct ScopedValue {
    const nlohmann::json* value;
    const Scope* scope;
};

/// Follows "$name" references until a value that is not one. Throws ArtError for an unknown
/// name or a reference loop.
ScopedValue resolve(const nlohmann::json& value, const Scope& scope);

/// The value of an arithmetic expression: numbers, names, + - * / % ^, parentheses, and the
/// functions sin cos (degrees), sqrt abs floor ceil round min max clamp lerp and rnd (a
/// repeatable pseudo-random number in [0, 1) for its arguments). Throws ArtError.
double evaluate(const std::string& text, const Scope& scope);

/// The number a JSON value stands for: a number, an expression, or a "$name" of either.
double number(const nlohmann::json& value, const Scope& scope);

/// `text` with each "{...}" replaced by the text value of a name or else the value of the
/// expression inside (whole numbers without decimals); "{{" and "}}" stand for braces.
std::string interpolate(const std::string& text, const Scope& scope);

/// A number as recipes print it: whole numbers without decimals.
std::string formatNumber(double value);

}  // namespace artgen
