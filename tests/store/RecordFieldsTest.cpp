#include "store/RecordFields.h"
#include "store/Measurement.h"

#include <QThread>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// The compact fields must behave like the std::optional they replace: present or absent, the
// same value back, and equal exactly when the optional would be.
TEST(RecordFields, ReadBackWhatTheOptionalHeld)
{
    const std::optional<QString> units[] = {std::nullopt, QStringLiteral("pt"), QString(),
                                            QStringLiteral("chains")};
    for (const auto &unit : units) {
        const OptionalUnit field(unit);
        EXPECT_EQ(std::optional<QString>(field), unit);
        EXPECT_EQ(field.has_value(), unit.has_value());
        EXPECT_EQ(field.value_or(QStringLiteral("none")), unit.value_or(QStringLiteral("none")));
        for (const auto &other : units)
            EXPECT_EQ(field == OptionalUnit(other), unit == other);
    }

    const std::optional<RealLength> lengths[] = {
        std::nullopt, RealLength{63.5, QStringLiteral("mm")},
        RealLength{63.5, QStringLiteral("cubits")}, RealLength{0.1, QStringLiteral("mm")}};
    for (const auto &length : lengths) {
        const OptionalLength field(length);
        EXPECT_EQ(std::optional<RealLength>(field), length);
        if (length) {
            EXPECT_EQ(field->value, length->value);
            EXPECT_EQ(field->unit, length->unit);
        }
        for (const auto &other : lengths)
            EXPECT_EQ(field == OptionalLength(other), length == other);
    }

    // Every number a record can hold stays a number; only the stand-in for none is none.
    const std::optional<qint64> counts[] = {std::nullopt, 0, 1, -1,
                                            std::numeric_limits<qint64>::max()};
    for (const auto &count : counts) {
        const OptionalCount field(count);
        EXPECT_EQ(std::optional<qint64>(field), count);
        for (const auto &other : counts)
            EXPECT_EQ(field == OptionalCount(other), count == other);
    }
    const std::optional<double> angles[] = {std::nullopt, 0.0, -179.9, 180.0};
    for (const auto &angle : angles) {
        const OptionalAngle field(angle);
        EXPECT_EQ(std::optional<double>(field), angle);
        for (const auto &other : angles)
            EXPECT_EQ(field == OptionalAngle(other), angle == other);
    }
}

// Records read on the loader's thread and made on the interface thread share one copy of each
// unit name.
TEST(RecordFields, UnitNamesAreKeptOnceAcrossThreads)
{
    constexpr int Names = 50;
    std::vector<const QString *> found(Names);
    QThread *loader = QThread::create([&found] {
        for (int i = 0; i < Names; ++i)
            found[size_t(i)] = UnitNames::intern(QStringLiteral("unit %1").arg(i));
    });
    loader->start();
    std::vector<const QString *> here(Names);
    for (int i = Names - 1; i >= 0; --i)
        here[size_t(i)] = UnitNames::intern(QStringLiteral("unit %1").arg(i));
    loader->wait();
    delete loader;
    for (int i = 0; i < Names; ++i) {
        EXPECT_EQ(found[size_t(i)], here[size_t(i)]);
        EXPECT_EQ(*here[size_t(i)], QStringLiteral("unit %1").arg(i));
    }
}

// A long history holds a million of these: the optional parts must not grow back to
// std::optional's size (208 bytes before).
TEST(RecordFields, AMeasurementStaysCompact)
{
    EXPECT_LE(sizeof(Measurement), 120u);
}
