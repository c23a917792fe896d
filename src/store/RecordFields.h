#pragma once

#include "store/RealLength.h"
#include "store/UnitNames.h"

#include <QString>
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <optional>

// The optional parts of a saved measurement, each as small as it can be: a long history holds a
// million of them. They read like std::optional (test, *, ->, value_or, reset, comparisons) and
// convert to and from it, so code written against std::optional keeps working.

// An optional unit name: a pointer to the program's one copy of the name (8 bytes, not 32).
class OptionalUnit {
public:
    OptionalUnit() = default;
    OptionalUnit(std::nullopt_t) {}
    OptionalUnit(const QString &name)
        : m_name(UnitNames::intern(name))
    {}
    OptionalUnit(const std::optional<QString> &name)
        : m_name(name ? UnitNames::intern(*name) : nullptr)
    {}

    bool has_value() const { return m_name != nullptr; }
    explicit operator bool() const { return has_value(); }
    const QString &operator*() const { return *m_name; }
    const QString *operator->() const { return m_name; }
    const QString &value() const { return *m_name; }
    QString value_or(const QString &fallback) const { return m_name ? *m_name : fallback; }
    void reset() { m_name = nullptr; }
    operator std::optional<QString>() const
    {
        return m_name ? std::optional<QString>(*m_name) : std::nullopt;
    }

    // Names are kept once, so equal names are the same pointer.
    friend bool operator==(const OptionalUnit &, const OptionalUnit &) = default;
    friend bool operator==(const OptionalUnit &a, const QString &b) { return a && *a == b; }
    friend bool operator==(const OptionalUnit &a, QLatin1StringView b) { return a && *a == b; }
    friend bool operator==(const OptionalUnit &a, const std::optional<QString> &b)
    {
        return a == OptionalUnit(b);
    }
    friend bool operator==(const OptionalUnit &a, std::nullopt_t) { return !a; }

private:
    const QString *m_name = nullptr;
};

// An optional length in a unit of the world: the number and a kept unit name (16 bytes, not 40).
class OptionalLength {
public:
    // What -> reads: a length made for the expression, as the field holds none itself.
    struct Arrow {
        RealLength length;
        const RealLength *operator->() const { return &length; }
    };

    OptionalLength() = default;
    OptionalLength(std::nullopt_t) {}
    OptionalLength(const RealLength &length)
        : m_value(length.value)
        , m_unit(UnitNames::intern(length.unit))
    {}
    OptionalLength(const std::optional<RealLength> &length)
        : OptionalLength(length ? OptionalLength(*length) : OptionalLength())
    {}

    bool has_value() const { return m_unit != nullptr; }
    explicit operator bool() const { return has_value(); }
    RealLength operator*() const { return {m_value, *m_unit}; }
    Arrow operator->() const { return {**this}; }
    RealLength value() const { return **this; }
    void reset() { *this = OptionalLength(); }
    operator std::optional<RealLength>() const
    {
        return has_value() ? std::optional<RealLength>(**this) : std::nullopt;
    }

    friend bool operator==(const OptionalLength &, const OptionalLength &) = default;
    friend bool operator==(const OptionalLength &a, const RealLength &b)
    {
        return a && a.m_value == b.value && *a.m_unit == b.unit;
    }
    friend bool operator==(const OptionalLength &a, const std::optional<RealLength> &b)
    {
        return b ? a == *b : !a;
    }
    friend bool operator==(const OptionalLength &a, std::nullopt_t) { return !a; }

private:
    double m_value = 0;
    const QString *m_unit = nullptr;
};

// An optional number kept in the number itself, with one value that no record can hold standing
// for none (8 bytes, not 16).
template <typename T, typename None> class OptionalNumber {
public:
    OptionalNumber() = default;
    OptionalNumber(std::nullopt_t) {}
    OptionalNumber(T number)
        : m_number(number)
    {}
    OptionalNumber(const std::optional<T> &number)
        : m_number(number ? *number : None::value())
    {}

    bool has_value() const { return !None::is(m_number); }
    explicit operator bool() const { return has_value(); }
    T operator*() const { return m_number; }
    T value() const { return m_number; }
    T value_or(T fallback) const { return has_value() ? m_number : fallback; }
    void reset() { m_number = None::value(); }
    operator std::optional<T>() const
    {
        return has_value() ? std::optional<T>(m_number) : std::nullopt;
    }

    friend bool operator==(const OptionalNumber &a, const OptionalNumber &b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || a.m_number == b.m_number);
    }
    friend bool operator==(const OptionalNumber &a, T b)
    {
        return a.has_value() && a.m_number == b;
    }
    friend bool operator==(const OptionalNumber &a, const std::optional<T> &b)
    {
        return a == OptionalNumber(b);
    }
    friend bool operator==(const OptionalNumber &a, std::nullopt_t) { return !a; }

private:
    T m_number = None::value();
};

// A box's height is a whole number above 0 when read; the smallest integer is never one.
struct NoCount {
    static constexpr qint64 value() { return std::numeric_limits<qint64>::min(); }
    static constexpr bool is(qint64 number) { return number == value(); }
};
using OptionalCount = OptionalNumber<qint64, NoCount>;

// An angle is always finite.
struct NoAngle {
    static constexpr double value() { return std::numeric_limits<double>::quiet_NaN(); }
    static bool is(double number) { return std::isnan(number); }
};
using OptionalAngle = OptionalNumber<double, NoAngle>;
