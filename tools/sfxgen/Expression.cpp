/*
 * Computes an arithmetic expression while reading it, without building a syntax tree. Each parser
 * method consumes its part of the text by moving position_ and returns the value; sum calls
 * product, then power, unary and primary, so the deeper a method is, the tighter its operator
 * binds. Parentheses lead from primary back to sum. Errors throw SoundError with the whole
 * expression quoted.
 */
#include "Expression.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "SoundError.h"

namespace sfxgen {
namespace {

// Recursive descent, one method per precedence level.
class ExpressionParser {
public:
    ExpressionParser(std::string_view text, const Parameters& parameters)
        : text_(text), parameters_(parameters) {}

    double parse() {
        double value = sum();
        skipSpaces();
        // Anything left over is an error: "2 3" stops after the 2 and reports the '3'.
        if (position_ < text_.size()) {
            fail("unexpected '" + std::string(1, text_[position_]) + "'");
        }
        // Division has no check of its own, so 1/0 becomes infinity and is refused here.
        if (!std::isfinite(value)) {
            fail("the result is not a finite number");
        }
        return value;
    }

private:
    // The loop groups from the left: 8 - 3 - 2 is 3, not 7.
    double sum() {
        double value = product();
        while (true) {
            if (accept('+')) {
                value += product();
            } else if (accept('-')) {
                value -= product();
            } else {
                return value;
            }
        }
    }

    double product() {
        double value = power();
        while (true) {
            if (accept('*')) {
                value *= power();
            } else if (accept('/')) {
                value /= power();
            } else {
                return value;
            }
        }
    }

    // The exponent recurses into power, grouping from the right: 2^3^2 is 2^9, or 512. The base
    // comes from unary, so a leading minus belongs to it and -2^2 is 4. A signed exponent works
    // too: 2^-1 is 0.5.
    double power() {
        double base = unary();
        return accept('^') ? std::pow(base, power()) : base;
    }

    double unary() { return accept('-') ? -unary() : primary(); }

    double primary() {
        if (accept('(')) {
            double value = sum();
            if (!accept(')')) {
                fail("missing ')'");
            }
            return value;
        }
        if (accept('$')) {
            return parameter();
        }
        return number();
    }

    double parameter() {
        // No spaces are skipped here, so "$ gain" has an empty name and fails.
        size_t begin = position_;
        while (position_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[position_])) ||
                text_[position_] == '_')) {
            ++position_;
        }
        std::string_view name = text_.substr(begin, position_ - begin);
        if (name.empty()) {
            fail("'$' must be followed by a parameter name");
        }
        auto found = parameters_.find(name);
        if (found == parameters_.end()) {
            fail("unknown parameter $" + std::string(name));
        }
        return found->second;
    }

    double number() {
        skipSpaces();
        double value = 0;
        // Reads a number the same way under any locale, and stops at the first character that does
        // not belong to it.
        auto [end, error] =
            std::from_chars(text_.data() + position_, text_.data() + text_.size(), value);
        if (error != std::errc()) {
            fail(position_ < text_.size() ? "unexpected '" + std::string(1, text_[position_]) + "'"
                                          : "unexpected end");
        }
        position_ = static_cast<size_t>(end - text_.data());
        return value;
    }

    // Skips spaces even when the symbol does not match, which is harmless because spaces carry no
    // meaning between tokens.
    bool peek(char symbol) {
        skipSpaces();
        return position_ < text_.size() && text_[position_] == symbol;
    }

    bool accept(char symbol) {
        if (!peek(symbol)) {
            return false;
        }
        ++position_;
        return true;
    }

    void skipSpaces() {
        while (position_ < text_.size() && text_[position_] == ' ') {
            ++position_;
        }
    }

    [[noreturn]] void fail(const std::string& problem) const {
        throw SoundError("expression \"" + std::string(text_) + "\": " + problem);
    }

    // The text and the parameters are borrowed, so both must outlive the parser;
    // evaluateExpression uses it up within one call.
    std::string_view text_;
    const Parameters& parameters_;
    size_t position_ = 0;
};

}  // namespace

double evaluateExpression(std::string_view text, const Parameters& parameters) {
    return ExpressionParser(text, parameters).parse();
}

}  // namespace sfxgen
