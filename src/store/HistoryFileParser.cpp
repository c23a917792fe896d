#include "store/HistoryFileParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace HistoryFileParser {

namespace {

constexpr int NestingLimit = 1024; // QJsonDocument's
// How deep a record's members and a length's members sit: the file's array is level 1.
constexpr int RecordLevel = 2;
constexpr int LengthLevel = 3;
constexpr qsizetype EstimatedRecordBytes = 190;
constexpr qsizetype MaxReserved = qsizetype(1) << 20;
// 2^63: the first double outside the signed 64-bit range.
constexpr double Int64Limit = 9223372036854775808.0;

// The last value seen for one of a record's keys.
struct Field {
    enum class Kind { Missing, String, Number, Null, Other };
    Kind kind = Kind::Missing;
    QString text;
    std::optional<qint64> integer; // numbers only: the value when it is a whole number in range
    double real = 0;               // numbers only
};

class Parser {
public:
    explicit Parser(const QByteArray &bytes)
        : m_p(bytes.constData())
        , m_end(bytes.constData() + bytes.size())
    {}

    std::optional<QList<Measurement>> run()
    {
        if (m_end - m_p >= 3 && std::string_view(m_p, 3) == "\xEF\xBB\xBF")
            m_p += 3;
        skipSpace();
        if (!eat('['))
            return std::nullopt;
        QList<Measurement> items;
        // About 190 bytes a record in the file as written; the estimate saves regrowing.
        items.reserve(std::min<qsizetype>((m_end - m_p) / EstimatedRecordBytes + 1, MaxReserved));
        skipSpace();
        if (!eat(']')) {
            do {
                skipSpace();
                std::optional<Measurement> m = record();
                if (!m)
                    return std::nullopt;
                items.append(std::move(*m));
                skipSpace();
            } while (eat(','));
            if (!eat(']'))
                return std::nullopt;
        }
        skipSpace();
        if (m_p != m_end)
            return std::nullopt;
        if (items.capacity() > items.size() + items.size() / 4)
            items.squeeze();
        return items;
    }

private:
    bool eat(char c)
    {
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    std::optional<Measurement> record()
    {
        if (!eat('{'))
            return std::nullopt;
        for (Field *field :
             {&m_id, &m_date, &m_axis, &m_value, &m_note, &m_unit, &m_height, &m_angle})
            field->kind = Field::Kind::Missing;
        m_length.reset();
        m_heightLength.reset();
        if (!members([this] { return memberValue(); }))
            return std::nullopt;
        std::optional<Measurement> m = measurement(m_id, m_date, m_axis, m_value, m_note, m_unit);
        if (m) {
            m->length = std::move(m_length);
            addShape(*m);
        }
        return m;
    }

    // A box's height or a free line's angle, as Measurement::fromJson reads them: a malformed one
    // is left out and the record stays.
    void addShape(Measurement &m)
    {
        using Kind = Field::Kind;
        if (m_height.kind == Kind::Number && m_height.integer && *m_height.integer > 0) {
            m.height = m_height.integer;
            m.heightLength = std::move(m_heightLength);
        } else if (m_angle.kind == Kind::Number) {
            m.angle = Measurement::normalizedAngle(m_angle.real);
        }
    }

    // The members of an object whose '{' was just read, through its '}': each key goes into
    // m_key, then value() reads what follows the ':'.
    template <typename Value> bool members(Value value)
    {
        skipSpace();
        if (eat('}'))
            return true;
        do {
            skipSpace();
            if (!string(m_key))
                return false;
            skipSpace();
            if (!eat(':'))
                return false;
            skipSpace();
            if (!value())
                return false;
            skipSpace();
        } while (eat(','));
        return eat('}');
    }

    // The value of the record member named m_key.
    bool memberValue()
    {
        if (m_key.size() == 6 && m_key == u"length")
            return lengthValue(m_length);
        if (m_key.size() == 12 && m_key == u"heightLength")
            return lengthValue(m_heightLength);
        Field *field = fieldFor(m_key);
        return field ? fieldValue(*field, RecordLevel) : skipValue(RecordLevel);
    }

    // The length in a unit of the world: an object with a number above 0 under "value" and a
    // unit name under "unit". Anything else (null, another kind of value, an object that lacks
    // either) leaves the record without a length, as Measurement::fromJson does; a later
    // "length" member replaces an earlier one.
    bool lengthValue(std::optional<RealLength> &target)
    {
        target.reset();
        if (m_p >= m_end || *m_p != '{')
            return skipValue(RecordLevel);
        ++m_p;
        m_lengthValue.kind = Field::Kind::Missing;
        m_lengthUnit.kind = Field::Kind::Missing;
        const bool read = members([this] {
            Field *field = m_key == u"value"  ? &m_lengthValue
                           : m_key == u"unit" ? &m_lengthUnit
                                              : nullptr;
            return field ? fieldValue(*field, LengthLevel) : skipValue(LengthLevel);
        });
        if (!read)
            return false;
        using Kind = Field::Kind;
        if (m_lengthValue.kind == Kind::Number && m_lengthValue.real > 0 &&
            m_lengthUnit.kind == Kind::String && !m_lengthUnit.text.isEmpty())
            target = RealLength{m_lengthValue.real,
                                Measurement::sharedUnit(exactCopy(m_lengthUnit.text))};
        return true;
    }

    Field *fieldFor(const QString &key)
    {
        switch (key.size()) {
        case 2:
            return key == u"id" ? &m_id : nullptr;
        case 4:
            return key == u"date"   ? &m_date
                   : key == u"axis" ? &m_axis
                   : key == u"note" ? &m_note
                   : key == u"unit" ? &m_unit
                                    : nullptr;
        case 5:
            return key == u"value" ? &m_value : key == u"angle" ? &m_angle : nullptr;
        case 6:
            return key == u"height" ? &m_height : nullptr;
        default:
            return nullptr;
        }
    }

    static std::optional<Measurement> measurement(const Field &id, const Field &date,
                                                  const Field &axis, const Field &value,
                                                  const Field &note, const Field &unit)
    {
        using Kind = Field::Kind;
        if (id.kind != Kind::String || date.kind != Kind::String || axis.kind != Kind::String ||
            note.kind != Kind::String || value.kind != Kind::Number || !value.integer)
            return std::nullopt;
        if (unit.kind != Kind::String && unit.kind != Kind::Null && unit.kind != Kind::Missing)
            return std::nullopt;
        const std::optional<QUuid> uuid = Measurement::parseId(id.text);
        const std::optional<QDateTime> moment = Measurement::parseDate(date.text);
        const std::optional<Axis> direction = axisFromRawValue(axis.text);
        if (!uuid || !moment || !direction)
            return std::nullopt;
        std::optional<QString> unitText;
        if (unit.kind == Kind::String)
            unitText = Measurement::sharedUnit(exactCopy(unit.text));
        return Measurement{*uuid,   *moment, *direction, *value.integer, exactCopy(note.text),
                           unitText};
    }

    // The parser reuses its buffers, so what a record keeps gets its own exact-size string
    // (and an empty one none at all).
    static QString exactCopy(const QString &text)
    {
        return text.isEmpty() ? QString() : QString(text.constData(), text.size());
    }

    // A member's value inside a container nested at the given level.
    bool fieldValue(Field &field, int level)
    {
        field.integer.reset();
        if (m_p >= m_end)
            return false;
        switch (*m_p) {
        case '"':
            field.kind = Field::Kind::String;
            return string(field.text);
        case 'n':
            field.kind = Field::Kind::Null;
            return literal("null");
        case '-':
        case '.':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            field.kind = Field::Kind::Number;
            return number(&field.integer, &field.real);
        default:
            field.kind = Field::Kind::Other;
            return skipValue(level);
        }
    }

    bool literal(std::string_view word)
    {
        if (m_end - m_p < qsizetype(word.size()) || std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        return true;
    }

    // A JSON value nested at the given level, read and dropped.
    bool skipValue(int level)
    {
        if (m_p >= m_end)
            return false;
        switch (*m_p) {
        case '"':
            return string(m_ignored);
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        case '[':
        case '{':
            return container(level + 1);
        default:
            return number(nullptr, nullptr);
        }
    }

    bool container(int level)
    {
        if (level > NestingLimit)
            return false;
        const bool object = *m_p == '{';
        const char close = object ? '}' : ']';
        ++m_p;
        skipSpace();
        if (eat(close))
            return true;
        do {
            skipSpace();
            if (object) {
                if (!string(m_ignored))
                    return false;
                skipSpace();
                if (!eat(':'))
                    return false;
                skipSpace();
            }
            if (!skipValue(level))
                return false;
            skipSpace();
        } while (eat(','));
        return eat(close);
    }

    // Number grammar as QJsonDocument reads it (which also takes "1."). Whole numbers that fit
    // 64 bits stay exact; others become doubles, and infinite ones are an error.
    bool number(std::optional<qint64> *integer, double *real)
    {
        const char *start = m_p;
        eat('-');
        if (eat('0')) {
        } else if (m_p < m_end && *m_p >= '1' && *m_p <= '9') {
            skipDigits();
        } else if (m_p >= m_end || *m_p != '.') {
            // QJsonDocument takes a number with no digits before its point (".0"): so do we.
            return false;
        }
        bool isDouble = false;
        if (eat('.')) {
            isDouble = true;
            skipDigits();
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            isDouble = true;
            ++m_p;
            if (!eat('+'))
                eat('-');
            if (m_p >= m_end || *m_p < '0' || *m_p > '9')
                return false;
            skipDigits();
        }
        if (!isDouble) {
            qint64 whole = 0;
            const auto [end, error] = std::from_chars(start, m_p, whole);
            if (error == std::errc() && end == m_p) {
                if (integer && double(whole) < Int64Limit && double(whole) >= -Int64Limit)
                    *integer = whole;
                if (real)
                    *real = double(whole);
                return true;
            }
        }
        double number = 0;
        const auto [end, error] = std::from_chars(start, m_p, number);
        // Out of range either way (to infinity or to zero) is an error, as in QJsonDocument.
        if (end != m_p || error != std::errc())
            return false;
        if (!std::isfinite(number))
            return false;
        if (integer && number == std::floor(number) && number < Int64Limit && number >= -Int64Limit)
            *integer = qint64(number);
        if (real)
            *real = number;
        return true;
    }

    void skipDigits()
    {
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A quoted string into out: valid UTF-8 only (no overlong forms, no encoded surrogates,
    // nothing past U+10FFFF); escapes become the UTF-16 units they name.
    bool string(QString &out)
    {
        if (!eat('"'))
            return false;
        // Plain ASCII without escapes, the usual case, in one go.
        const char *run = m_p;
        while (m_p < m_end && *m_p != '"' && *m_p != '\\' && uchar(*m_p) < 0x80)
            ++m_p;
        if (m_p < m_end && *m_p == '"') {
            // Into the buffer out already has: no allocation once it is large enough.
            out.resize(m_p - run);
            char16_t *to = reinterpret_cast<char16_t *>(out.data());
            for (const char *from = run; from < m_p; ++from)
                *to++ = char16_t(uchar(*from));
            ++m_p;
            return true;
        }
        std::u16string &units = m_units;
        units.assign(run, m_p);
        while (m_p < m_end) {
            const uchar c = uchar(*m_p++);
            if (c == '"') {
                // Copied, not fromUtf16(): that takes a leading U+FFFE for a byte order mark.
                out.resize(qsizetype(units.size()));
                std::copy(units.begin(), units.end(), reinterpret_cast<char16_t *>(out.data()));
                return true;
            }
            if (c == '\\') {
                if (!escape(units))
                    return false;
            } else if (c < 0x80) {
                units.push_back(c);
            } else if (!utf8(c, units)) {
                return false;
            }
        }
        return false;
    }

    bool escape(std::u16string &units)
    {
        if (m_p >= m_end)
            return false;
        const uchar c = uchar(*m_p++);
        switch (c) {
        case 'b':
            units.push_back(u'\b');
            return true;
        case 'f':
            units.push_back(u'\f');
            return true;
        case 'n':
            units.push_back(u'\n');
            return true;
        case 'r':
            units.push_back(u'\r');
            return true;
        case 't':
            units.push_back(u'\t');
            return true;
        case 'u': {
            if (m_end - m_p < 4)
                return false;
            char16_t unit = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexValue(m_p[i]);
                if (digit < 0)
                    return false;
                unit = char16_t(unit * 16 + digit);
            }
            m_p += 4;
            units.push_back(unit);
            return true;
        }
        default:
            // Any other escaped byte stands for itself, as a Latin-1 character.
            units.push_back(c);
            return true;
        }
    }

    bool utf8(uchar lead, std::u16string &units)
    {
        int extra = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, code = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, code = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (m_end - m_p < extra)
            return false;
        for (int i = 0; i < extra; ++i) {
            const uchar next = uchar(m_p[i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        m_p += extra;
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(char16_t(0xD800 + (code >> 10)));
            units.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(char16_t(code));
        }
        return true;
    }

    const char *m_p;
    const char *m_end;
    // Buffers reused from record to record.
    Field m_id, m_date, m_axis, m_value, m_note, m_unit, m_height, m_angle;
    Field m_lengthValue, m_lengthUnit;
    std::optional<RealLength> m_length, m_heightLength;
    QString m_key;
    QString m_ignored;
    std::u16string m_units;
};

} // namespace

std::optional<QList<Measurement>> parse(const QByteArray &bytes)
{
    return Parser(bytes).run();
}

} // namespace HistoryFileParser
