/*
 * Checks the small expression language of the art sources: arithmetic, names looked up in a Scope,
 * random numbers, texts with braces, and the errors. The Values fixture fills a scope with a
 * number, an expression, a plain word and a reference, and the tests evaluate texts against it.
 * Names are resolved while an expression is evaluated, so a value may depend on other names, and
 * the last test makes sure that such a chain cannot run in a circle.
 */
#include "Expression.h"

#include <gtest/gtest.h>

#include <string>

#include "ArtError.h"

using artgen::ArtError;
using artgen::Scope;

namespace {

struct ExpressionCase {
    const char* text;
    double value;
};

class Values : public ::testing::Test {
protected:
    // W is 128, so half comes to 64, and alias reaches the same 64 through a "$" reference.
    // "clown" is fine as a text but is not a number or a known name, which the error cases rely
    // on.
    void SetUp() override {
        scope_.set("W", 128);
        scope_.set("half", "W / 2");  // a text is an expression where a number is wanted
        scope_.set("kind", "clown");
        scope_.set("alias", "$half");
    }
    Scope scope_;
};

}  // namespace

TEST_F(Values, EvaluatesArithmeticWithNamesAndFunctions) {
    // Some results fix a choice that could go either way. Powers group from the right, so 2 ^ 3 ^
    // 2 is 2 ^ 9 = 512 and not 64; angles are in degrees; round takes halves away from zero, so
    // -2.5 becomes -3.
    const ExpressionCase cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"-W / 4", -32},
        {"2 ^ 3 ^ 2", 512},
        {"7 % 4", 3},
        {"half + 1", 65},
        {"alias * 2", 128},
        {"sin(90)", 1},
        {"cos(180)", -1},
        {"min(3, 1, 2)", 1},
        {"max(3, 1, 2)", 3},
        {"clamp(9, 0, 5)", 5},
        {"lerp(10, 20, 0.25)", 12.5},
        {"floor(2.7) + ceil(2.2)", 5},
        {"round(-2.5)", -3},
        {"sqrt(16) + abs(-1)", 5},
        {"2 * pi", 6.283185307179586},
        {".5 + 1e1", 10.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(artgen::evaluate(c.text, scope_), c.value, 1e-9) << c.text;
}

// The arguments alone decide the value, so equal calls are compared exactly, and swapping two
// arguments counts as a different call.
TEST_F(Values, RandomNumbersRepeatForTheSameArguments) {
    const double first = artgen::evaluate("rnd(3, 7)", scope_);
    EXPECT_EQ(artgen::evaluate("rnd(3, 7)", scope_), first);
    EXPECT_NE(artgen::evaluate("rnd(3, 8)", scope_), first);
    EXPECT_NE(artgen::evaluate("rnd(7, 3)", scope_), first);
    // The limits start at the wrong ends so that the values drawn pull them apart.
    double low = 1, high = 0;
    for (int i = 0; i < 1000; ++i) {
        // A scope for one turn that sees the fixture's names through its parent, so setting i
        // leaves scope_ unchanged.
        Scope loop(&scope_);
        loop.set("i", i);
        const double r = artgen::evaluate("rnd(i)", loop);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_GE(low, 0.0);
    EXPECT_LT(high, 1.0);
    // Among a thousand evenly spread values about ten fall in the lowest hundredth, and as many in
    // the highest, so missing either end would mean a skewed spread.
    EXPECT_LT(low, 0.01);  // spread over the whole range
    EXPECT_GT(high, 0.99);
}

TEST_F(Values, InterpolatesTextsAndNumbers) {
    EXPECT_EQ(artgen::interpolate("fish_{kind}.png", scope_), "fish_clown.png");
    EXPECT_EQ(artgen::interpolate("M {half} {W*0.25}", scope_), "M 64 32");
    // A number that is not whole is written with six significant digits: 128 / 3 becomes 42.6667.
    EXPECT_EQ(artgen::interpolate("{W/3}", scope_), "42.6667");
    // Doubled braces stand for plain ones and their content is not evaluated.
    EXPECT_EQ(artgen::interpolate("{{literal}}", scope_), "{literal}");
}

TEST_F(Values, ExplainsWhatIsWrong) {
    struct BadCase {
        const char* text;
        const char* problem;
    };
    // "kind * 2" complains about "clown", not "kind": the name is found, but its text is then read
    // as an expression and fails there. W - 128 is zero because the fixture sets W to 128.
    const BadCase cases[] = {
        {"W +", "ends too early"},
        {"W * size", "unknown name \"size\""},
        {"wobble(1)", "unknown function \"wobble\""},
        {"sin(1, 2)", "sin() takes 1 argument(s), not 2"},
        {"1 / (W - 128)", "division by zero"},
        {"(1 + 2", "expected \")\""},
        {"kind * 2", "unknown name \"clown\""},
    };
    for (const auto& c : cases) {
        try {
            artgen::evaluate(c.text, scope_);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ArtError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos)
                << c.text << ": " << error.what();
        }
    }
}

TEST_F(Values, StopsNamesThatReferToThemselves) {
    // Two circles of different kinds: a and b refer to each other inside expressions, c and d
    // through "$" references. Both must end in an ArtError instead of endless recursion.
    Scope loop;
    loop.set("a", "b + 1");
    loop.set("b", "a + 1");
    loop.set("c", "$d");
    loop.set("d", "$c");
    EXPECT_THROW(artgen::evaluate("a", loop), ArtError);
    EXPECT_THROW(artgen::number("$c", loop), ArtError);
}
