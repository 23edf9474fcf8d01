// Arithmetic in sound sources, so that a template's numbers follow its parameters.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sfxgen {

/// Named numbers a template offers to the expressions in its body.
using Parameters = std::map<std::string, double, std::less<>>;

/// Evaluates `text`: numbers, `$name` parameters, + - * / ^ (power) and parentheses.
/// Throws SoundError with a message that quotes the text and says what is wrong.
double evaluateExpression(std::string_view text, const Parameters& parameters);

}  // namespace sfxgen
