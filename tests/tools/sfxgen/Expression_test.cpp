/*
 * Runs evaluateExpression over two parameterised tables. The first pairs a text with its value,
 * and the same two parameters are passed for each row. The second pairs a faulty text with words
 * that the thrown SoundError has to contain. A new case is just another row, since the two test
 * bodies read what they need from GetParam.
 */
#include "Expression.h"

#include <gtest/gtest.h>

#include "SoundError.h"

namespace sfxgen {
namespace {

struct ExpressionCase {
    const char* text;
    double value;
};

class ExpressionValue : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionValue, Evaluates) {
    // The underscore and digit in size_2 show that a name is read to its end. In -$size_2 + 1 the
    // minus belongs to the parameter alone: -3 + 1 is -2, while -(3 + 1) would be -4.
    Parameters parameters = {{"pitch", 440}, {"size_2", 3}};
    EXPECT_DOUBLE_EQ(evaluateExpression(GetParam().text, parameters), GetParam().value);
}

// Some rows fix the grouping of equal operators. 10 - 4 - 3 goes from the left and gives 3, not 9;
// 2 ^ 3 ^ 2 goes from the right and gives 2 ^ 9 = 512, not 8 ^ 2 = 64.
INSTANTIATE_TEST_SUITE_P(
    Expression, ExpressionValue,
    ::testing::Values(ExpressionCase{"$pitch", 440}, ExpressionCase{"$pitch * 3 / 2", 660},
                      ExpressionCase{"1 + 2 * 3", 7}, ExpressionCase{"(1 + 2) * 3", 9},
                      ExpressionCase{"10 - 4 - 3", 3}, ExpressionCase{"2 ^ 3 ^ 2", 512},
                      ExpressionCase{"-$size_2 + 1", -2},
                      ExpressionCase{"$pitch * 2 ^ (12 / 12)", 880},
                      ExpressionCase{"0.5*$size_2", 1.5}));

struct ExpressionFault {
    const char* text;
    const char* problem;
};

class ExpressionError : public ::testing::TestWithParam<ExpressionFault> {};

TEST_P(ExpressionError, NamesTheProblem) {
    try {
        evaluateExpression(GetParam().text, {{"pitch", 440}});
        FAIL() << "no error for " << GetParam().text;
    } catch (const SoundError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().problem), std::string::npos)
            << error.what();
        // The message has to quote the whole expression as well as the problem.
        EXPECT_NE(std::string(error.what()).find(GetParam().text), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Expression, ExpressionError,
                         ::testing::Values(ExpressionFault{"$pich * 2", "unknown parameter $pich"},
                                           ExpressionFault{"$pitch *", "unexpected end"},
                                           ExpressionFault{"($pitch + 1", "missing ')'"},
                                           ExpressionFault{"$pitch 2", "unexpected '2'"},
                                           ExpressionFault{"$ + 1", "parameter name"},
                                           ExpressionFault{"$pitch / 0", "not a finite number"}));

}  // namespace
}  // namespace sfxgen
