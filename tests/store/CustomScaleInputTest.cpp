/*
 * Tests CustomScaleInput::read, which turns typed number and unit-name text into a CustomScale or
 * reports a Problem. It also tests the hint texts and the round trip between numberText and
 * number. The table fixes the accepted forms: a point or a comma as the decimal mark, surrounding
 * spaces, exponents, a leading point, values from 0.000001 to 1000000, and names that are trimmed
 * and cut to eight characters.
 */
#include "store/CustomScaleInput.h"

#include <gtest/gtest.h>

using CustomScaleInput::Problem;

TEST(CustomScaleInput, ReadsANumberAboveZeroWithAPointOrAComma)
{
    // Each row holds the number text, the name text, and either the expected scale or the problem
    // that blocks it. A refused row carries no scale.
    const struct {
        const char *number;
        const char *name;
        std::optional<CustomScale> scale;
        Problem problem;
    } cases[] = {
        {"0.0353", "m", CustomScale{0.0353, "m"}, Problem::None},
        {" 0,0353 ", " m ", CustomScale{0.0353, "m"}, Problem::None},
        {"250", "ft", CustomScale{250, "ft"}, Problem::None},
        {"2.5e-3", "km", CustomScale{0.0025, "km"}, Problem::None},
        {".5", "in", CustomScale{0.5, "in"}, Problem::None},
        {"1,234.5", "m", std::nullopt, Problem::Number},
        {"0", "m", std::nullopt, Problem::Number},
        {"-1", "m", std::nullopt, Problem::Number},
        {"", "m", std::nullopt, Problem::Number},
        {"abc", "m", std::nullopt, Problem::Number},
        {"inf", "m", std::nullopt, Problem::Number},
        {"nan", "m", std::nullopt, Problem::Number},
        {"1e999", "m", std::nullopt, Problem::Number},
        // Lengths that would need hundreds of digits on a chip, or read as zero.
        {"1e300", "m", std::nullopt, Problem::Range},
        {"1e308", "m", std::nullopt, Problem::Range},
        {"1e-300", "m", std::nullopt, Problem::Range},
        {"1000000.5", "m", std::nullopt, Problem::Range},
        {"0.00000099", "m", std::nullopt, Problem::Range},
        {"1000000", "m", CustomScale{1e6, "m"}, Problem::None},
        {"0.000001", "um", CustomScale{1e-6, "um"}, Problem::None},
        {"1e300", "", std::nullopt, Problem::Range},
        {"0.0353", "", std::nullopt, Problem::Name},
        {"0.0353", "   ", std::nullopt, Problem::Name},
        {"", "", std::nullopt, Problem::Number},
        {"1", "furlongsss", CustomScale{1, "furlongs"}, Problem::None},
    };
    // The rows also show the order of checks. "1e300" with an empty name reports Range, so the
    // number is judged before the name. "1e999" overflows and counts as not a number rather than
    // out of range, and "1,234.5" mixes both marks and is refused.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.number) + " / " + c.name);
        const CustomScaleInput::Result result =
            CustomScaleInput::read(QString::fromUtf8(c.number), QString::fromUtf8(c.name));
        EXPECT_EQ(result.scale, c.scale);
        EXPECT_EQ(result.problem, c.problem);
        // Only Problem::None has an empty hint, so every refusal shows the user some text.
        EXPECT_EQ(CustomScaleInput::hint(result.problem).isEmpty(), c.problem == Problem::None);
    }
}

TEST(CustomScaleInput, TheRangeHintStatesTheRange)
{
    EXPECT_EQ(CustomScaleInput::hint(Problem::Range),
              QStringLiteral("Type a number from 0.000001 to 1000000"));
    EXPECT_EQ(CustomScaleInput::nameLimitHint(),
              QStringLiteral("Unit names take up to 8 characters"));
}

TEST(CustomScaleInput, ShowsTheNumberBackWithoutAnExponent)
{
    EXPECT_EQ(CustomScaleInput::numberText(0.0352778), QStringLiteral("0.0352778"));
    EXPECT_EQ(CustomScaleInput::numberText(1e-7), QStringLiteral("0.0000001"));
    EXPECT_EQ(CustomScaleInput::numberText(250), QStringLiteral("250"));
    // number must read numberText's output back to the same double, so the plain decimal text
    // loses no precision for these values, including 1e-7 written as 0.0000001.
    for (const double value : {0.0352778, 1e-7, 250.0, 12345.678})
        EXPECT_EQ(CustomScaleInput::number(CustomScaleInput::numberText(value)), value);
}
