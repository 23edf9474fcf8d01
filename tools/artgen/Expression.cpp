/*
 * Computes the arithmetic of recipe values while reading it, without building a tree, and expands
 * texts that embed values. A JSON value first goes through resolve(), which follows references and
 * yields the scope to go on in; a string found there is handed to a Parser, and a name the Parser
 * meets leads back through numberAt() one level deeper. Values and scopes are pointed to, not
 * copied, so they must outlive the call. Failures surface as ArtError, which valueText() also uses
 * to tell a plain text from an expression.
 */
#include "Expression.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "ArtError.h"

namespace artgen {
namespace {

// Deeper than any sensible recipe: a name that refers to itself ends here.
constexpr int kMaxNesting = 64;

double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// SplitMix64 over the bits of every argument: the same arguments give the same number.
double hashToUnit(const std::vector<double>& arguments) {
    // Each argument is mixed into the state left by the one before, so order counts: rnd(1, 2) and
    // rnd(2, 1) are hashed differently.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (double argument : arguments) {
        state ^= std::bit_cast<uint64_t>(argument + 0.0);  // -0 and 0 alike
        state += 0x9E3779B97F4A7C15ull;
        state = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9ull;
        state = (state ^ (state >> 27)) * 0x94D049BB133111EBull;
        state ^= state >> 31;
    }
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is (2^53 -
    // 1) / 2^53 and 1 is never reached.
    return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
}

double numberAt(const nlohmann::json& value, const Scope& scope, int depth);

// Recursive descent with one method per precedence level, from parseSum() down to parsePrimary();
// each returns the value of what it consumed and leaves position_ just after it. The text and the
// scope are held by reference, so both must outlive the parser.
class Parser {
public:
    Parser(const std::string& text, const Scope& scope, int depth)
        : text_(text), scope_(scope), depth_(depth) {}

    double parseAll() {
        double value = parseSum();
        skipSpaces();
        // Without this check "2 3" would give 2 and the rest would go unnoticed.
        if (position_ != text_.size())
            fail("unexpected \"" + text_.substr(position_) + "\"");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& problem) const {
        throw ArtError("cannot read expression \"" + text_ + "\": " + problem);
    }

    void skipSpaces() {
        while (position_ < text_.size() &&
               std::isspace(static_cast<unsigned char>(text_[position_])))
            ++position_;
    }

    bool accept(char c) {
        skipSpaces();
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!accept(c))
            fail(std::string("expected \"") + c + "\"");
    }

    // Loops instead of recursing on the right, so operators of this level group from the left: "10
    // - 3 - 2" is 7 - 2 = 5.
    double parseSum() {
        double value = parseProduct();
        while (true) {
            if (accept('+'))
                value += parseProduct();
            else if (accept('-'))
                value -= parseProduct();
            else
                return value;
        }
    }

    double parseProduct() {
        double value = parseUnary();
        while (true) {
            if (accept('*')) {
                value *= parseUnary();
            } else if (accept('/')) {
                double divisor = parseUnary();
                if (divisor == 0)
                    fail("division by zero");
                value /= divisor;
            } else if (accept('%')) {
                double divisor = parseUnary();
                if (divisor == 0)
                    fail("division by zero");
                // fmod keeps the sign of the dividend: "-7 % 3" is -1, not 2.
                value = std::fmod(value, divisor);
            } else {
                return value;
            }
        }
    }

    // "^" binds tighter than a sign before it, and its exponent is again a unary: "-2^2" is -(2^2)
    // = -4, "2^-1" is 0.5, and "2^3^2" groups from the right as 2^9 = 512.
    double parseUnary() {
        if (accept('-'))
            return -parseUnary();
        if (accept('+'))
            return parseUnary();
        double base = parsePrimary();
        if (accept('^'))
            return std::pow(base, parseUnary());
        return base;
    }

    double parsePrimary() {
        skipSpaces();
        if (position_ >= text_.size())
            fail("ends too early");
        char c = text_[position_];
        if (accept('(')) {
            double value = parseSum();
            expect(')');
            return value;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
            return parseNumber();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::string name = parseName();
            if (accept('('))
                return call(name, parseArguments());
            return lookUp(name);
        }
        fail(std::string("unexpected \"") + c + "\"");
    }

    double parseNumber() {
        const char* start = text_.c_str() + position_;
        char* end = nullptr;
        double value = std::strtod(start, &end);
        if (end == start)
            fail("bad number");
        position_ += static_cast<size_t>(end - start);
        return value;
    }

    std::string parseName() {
        size_t start = position_;
        while (
            position_ < text_.size() &&
            (std::isalnum(static_cast<unsigned char>(text_[position_])) || text_[position_] == '_'))
            ++position_;
        return text_.substr(start, position_ - start);
    }

    std::vector<double> parseArguments() {
        std::vector<double> arguments;
        if (accept(')'))
            return arguments;
        do {
            arguments.push_back(parseSum());
        } while (accept(','));
        expect(')');
        return arguments;
    }

    double lookUp(const std::string& name) {
        // Checked before the scope, so a recipe value named "pi" cannot change it inside an
        // expression.
        if (name == "pi")
            return std::numbers::pi;
        Scope::Entry entry = scope_.find(name);
        if (!entry.value)
            fail("unknown name \"" + name + "\"");
        // The value is read in the scope found with it, which may differ from the one here. The
        // extra level is what stops an "a" defined as "a + 1": each round adds 1 until numberAt()
        // refuses.
        return numberAt(*entry.value, *entry.evaluationScope, depth_ + 1);
    }

    double call(const std::string& name, const std::vector<double>& a) {
        auto need = [&](size_t count) {
            if (a.size() != count)
                fail(name + "() takes " + std::to_string(count) + " argument(s), not " +
                     std::to_string(a.size()));
        };
        if (name == "rnd") {
            if (a.empty())
                fail("rnd() needs at least one argument");
            return hashToUnit(a);
        }
        if (name == "min" || name == "max") {
            if (a.empty())
                fail(name + "() needs at least one argument");
            return name == "min" ? *std::min_element(a.begin(), a.end())
                                 : *std::max_element(a.begin(), a.end());
        }
        if (name == "clamp") {
            need(3);
            // std::clamp is undefined when the lower bound exceeds the upper, so the bounds are
            // put in order first: clamp(12, 10, 0) works with 0 and 10 and gives 10.
            return std::clamp(a[0], std::min(a[1], a[2]), std::max(a[1], a[2]));
        }
        if (name == "lerp") {
            need(3);
            return a[0] + (a[1] - a[0]) * a[2];
        }
        need(1);
        if (name == "sin")
            return std::sin(toRadians(a[0]));
        if (name == "cos")
            return std::cos(toRadians(a[0]));
        if (name == "sqrt")
            return std::sqrt(std::max(0.0, a[0]));
        if (name == "abs")
            return std::fabs(a[0]);
        if (name == "floor")
            return std::floor(a[0]);
        if (name == "ceil")
            return std::ceil(a[0]);
        if (name == "round")
            return std::round(a[0]);
        fail("unknown function \"" + name + "\"");
    }

    const std::string& text_;
    const Scope& scope_;
    int depth_;
    size_t position_ = 0;
};

double numberAt(const nlohmann::json& value, const Scope& scope, int depth) {
    if (depth > kMaxNesting)
        throw ArtError("names refer to each other too deeply (does a name use itself?)");
    ScopedValue resolved = resolve(value, scope);
    const nlohmann::json& v = *resolved.value;
    if (v.is_number())
        return v.get<double>();
    if (v.is_boolean())
        return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_string())
        return Parser(v.get_ref<const std::string&>(), *resolved.scope, depth).parseAll();
    throw ArtError("expected a number or an expression, found " + v.dump());
}

bool isReference(const nlohmann::json& value) {
    if (!value.is_string())
        return false;
    const auto& text = value.get_ref<const std::string&>();
    return text.size() > 1 && text[0] == '$';
}

// A name of a text that is not an expression ("no", "#ffcc00") gives that text.
std::string valueText(const std::string& inside, const Scope& scope) {
    Scope::Entry entry = scope.find(inside);
    if (entry.value && entry.value->is_string() && !isReference(*entry.value)) {
        // An ArtError on the way means the text is not an expression: for a name holding "W/2"
        // with W = 10 the result is "5", while "#ffcc00" fails in the parser and is returned as it
        // stands. The depth starts at 1 because finding the name was already one step.
        try {
            return formatNumber(numberAt(*entry.value, *entry.evaluationScope, 1));
        } catch (const ArtError&) {
            return entry.value->get<std::string>();
        }
    }
    return formatNumber(evaluate(inside, scope));
}

}  // namespace

// Switches at each hop to the scope found with the value, so a further "$name" is looked up from
// there. When `value` is no reference the result points at `value` itself, so the result must not
// be kept longer than the argument lives.
ScopedValue resolve(const nlohmann::json& value, const Scope& scope) {
    ScopedValue current{&value, &scope};
    for (int step = 0; isReference(*current.value); ++step) {
        const std::string name = current.value->get<std::string>().substr(1);
        if (step > kMaxNesting)
            throw ArtError("\"$" + name + "\" refers to itself");
        Scope::Entry entry = current.scope->find(name);
        if (!entry.value)
            throw ArtError("unknown name \"$" + name + "\"");
        current = {entry.value, entry.evaluationScope};
    }
    return current;
}

double evaluate(const std::string& text, const Scope& scope) {
    return Parser(text, scope, 0).parseAll();
}

double number(const nlohmann::json& value, const Scope& scope) {
    return numberAt(value, scope, 0);
}

std::string formatNumber(double value) {
    char buffer[32];
    // Below 1e15 a whole double prints exactly and fits the buffer; adding 0.0 turns -0 into 0.
    // Other values get six significant digits, so 2.5 gives "2.5" and 1/3 gives "0.333333".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value + 0.0);
    else
        std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string interpolate(const std::string& text, const Scope& scope) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Doubled braces are tested first, so "{{d}}" gives "{d}" without a lookup; a single "}"
        // outside a value is copied as it is.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            result += c;
            ++i;
            continue;
        }
        if (c != '{') {
            result += c;
            continue;
        }
        size_t close = text.find('}', i);
        if (close == std::string::npos)
            throw ArtError("\"" + text + "\" has a \"{\" without \"}\"");
        std::string inside = text.substr(i + 1, close - i - 1);
        result += valueText(inside, scope);
        i = close;
    }
    return result;
}

}  // namespace artgen
