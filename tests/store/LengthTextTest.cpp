/*
 * Pins how lengths become text: a fixed precision for each physical unit, about three significant
 * digits for other units, whole counts, and independence from the locale. It also covers the
 * choice between a record's screen value and its real length, and conversion among physical units
 * only. Each test feeds LengthText or converted a table of inputs and compares the resulting text
 * or length exactly.
 */
#include "store/LengthText.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Builds a measurement in which only value, unit and length matter; the identifier and time only
// fill the record. The length is set after construction.
Measurement record(qint64 value, std::optional<QString> unit, std::optional<RealLength> length)
{
    Measurement m{QUuid::createUuid(),
                  QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC),
                  Axis::Horizontal,
                  value,
                  {},
                  std::move(unit)};
    m.length = std::move(length);
    return m;
}

} // namespace

TEST(LengthText, EachUnitHasItsPrecision)
{
    // For example, 6.345 cm becomes 6.35cm and 9.95 mm becomes 10.0mm, while 1e21 mm is written
    // out in full with no exponent.
    const struct {
        double value;
        const char *unit;
        const char *text;
    } cases[] = {
        // Millimetres: one decimal, rounded half away from zero on the digits the value reads as.
        {63.5, "mm", "63.5mm"},
        {52.9219, "mm", "52.9mm"},
        {63.55, "mm", "63.6mm"},
        {9.95, "mm", "10.0mm"},
        {9.949, "mm", "9.9mm"},
        {0.05, "mm", "0.1mm"},
        {0.04, "mm", "0.0mm"},
        {0, "mm", "0.0mm"},
        {99999.95, "mm", "100000.0mm"},
        {1e21, "mm", "1000000000000000000000.0mm"},
        // Centimetres and inches: two.
        {6.35, "cm", "6.35cm"},
        {6.345, "cm", "6.35cm"},
        {0.004, "cm", "0.00cm"},
        {2.5, "in", "2.50in"},
        {2.005, "in", "2.01in"},
        {2.0049, "in", "2.00in"},
        {0.999, "in", "1.00in"},
        // Custom units: about three significant digits, never an exponent.
        {0.0352778, "m", "0.0353m"},
        {7.05556, "m", "7.06m"},
        {12.345, "m", "12.3m"},
        {1234.5, "m", "1235m"},
        {123456789.4, "m", "123456789m"},
        {1.5, "ft", "1.50ft"},
        {9.996, "m", "10.00m"},
        {1e-7, "km", "0.000000100km"},
        {1.23456e-9, "km", "0.00000000123km"},
        {0, "m", "0.00m"},
        // A custom unit named like no physical one is not converted or given its precision.
        {12.345, "MM", "12.3MM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LengthText::of({c.value, QString::fromUtf8(c.unit)}).text(),
                  QString::fromUtf8(c.text));
    }
}

TEST(LengthText, CountsAreWholeNumbersWithoutGrouping)
{
    // A count keeps the number and the unit as separate fields, and 12000 stays 12000 with no
    // group separator.
    EXPECT_EQ(LengthText::ofCount(12000, QStringLiteral("pt")),
              (LengthText{QStringLiteral("12000"), QStringLiteral("pt")}));
    EXPECT_EQ(LengthText::ofCount(240, QStringLiteral("px")).text(), QStringLiteral("240px"));
}

TEST(LengthText, IgnoresTheLocale)
{
    // The default locale is restored before the expectations run, so later tests never run under
    // the German locale. Under that locale a decimal comma or grouping would otherwise show in
    // 1234.6.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString length = LengthText::of({1234.56, QStringLiteral("mm")}).text();
    const QString count = LengthText::ofCount(12000, QStringLiteral("pt")).text();
    QLocale::setDefault(before);
    EXPECT_EQ(length, QStringLiteral("1234.6mm"));
    EXPECT_EQ(count, QStringLiteral("12000pt"));
}

// For example, 52.9219 mm in inches is 52.9219 / 25.4 ≈ 2.0835, which is shown as 2.08in.
TEST(LengthText, RecordsShowTheChosenUnitWhenTheyHaveALength)
{
    const RealLength millimetres{52.9219, QStringLiteral("mm")};
    const RealLength inches{2.5, QStringLiteral("in")};
    const RealLength metres{7.05556, QStringLiteral("m")};
    // With no chosen unit, the record's own value and unit are shown. A chosen physical unit
    // converts a physical length. Custom, or a length in a custom unit, leaves the length as
    // recorded. Without a length the record's value is shown, in pt when the record has no unit.
    const struct {
        const char *name;
        Measurement record;
        std::optional<RealUnit> chosen;
        const char *text;
    } cases[] = {
        {"points chosen", record(200, QStringLiteral("pt"), millimetres), std::nullopt, "200pt"},
        {"as recorded", record(200, QStringLiteral("pt"), millimetres), RealUnit::Millimetres,
         "52.9mm"},
        {"mm in inches", record(200, QStringLiteral("pt"), millimetres), RealUnit::Inches,
         "2.08in"},
        {"mm in cm", record(200, QStringLiteral("pt"), millimetres), RealUnit::Centimetres,
         "5.29cm"},
        {"inches in mm", record(240, QStringLiteral("px"), inches), RealUnit::Millimetres,
         "63.5mm"},
        {"inches in cm", record(240, QStringLiteral("px"), inches), RealUnit::Centimetres,
         "6.35cm"},
        {"custom while mm", record(200, QStringLiteral("pt"), metres), RealUnit::Millimetres,
         "7.06m"},
        {"mm while custom", record(200, QStringLiteral("pt"), millimetres), RealUnit::Custom,
         "52.9mm"},
        {"no length", record(120, QStringLiteral("px"), std::nullopt), RealUnit::Millimetres,
         "120px"},
        {"no length, no unit", record(120, std::nullopt, std::nullopt), RealUnit::Inches, "120pt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LengthText::ofRecord(c.record, c.chosen).text(), QString::fromUtf8(c.text));
    }
}

TEST(LengthText, ConvertsOnlyBetweenPhysicalUnits)
{
    // 25.4 mm converts to exactly 1 inch. An empty result marks a conversion that cannot be made,
    // whether from metres or into Custom.
    const std::optional<RealLength> inches =
        converted({25.4, QStringLiteral("mm")}, RealUnit::Inches);
    ASSERT_TRUE(inches);
    EXPECT_DOUBLE_EQ(inches->value, 1.0);
    EXPECT_EQ(inches->unit, QStringLiteral("in"));
    const RealLength same{6.35, QStringLiteral("cm")};
    EXPECT_EQ(converted(same, RealUnit::Centimetres), same) << "no round trip through mm";
    EXPECT_FALSE(converted({1, QStringLiteral("m")}, RealUnit::Millimetres));
    EXPECT_FALSE(converted({1, QStringLiteral("mm")}, RealUnit::Custom));
}
