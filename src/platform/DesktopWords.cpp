#include "platform/DesktopWords.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <optional>

namespace {

struct Modifier {
    QChar glyph;
    QString name;
    // Words the macOS texts use for this modifier, the Linux name among them.
    QStringList words;
};

const std::array<Modifier, 4> &modifiers()
{
    static const std::array<Modifier, 4> table = {{
        {QChar(0x2303),
         QStringLiteral("Ctrl"),
         {QStringLiteral("Control"), QStringLiteral("Ctrl")}},
        {QChar(0x2325), QStringLiteral("Alt"), {QStringLiteral("Option"), QStringLiteral("Alt")}},
        {QChar(0x21E7), QStringLiteral("Shift"), {QStringLiteral("Shift")}},
        {QChar(0x2318),
         QStringLiteral("Super"),
         {QStringLiteral("Command"), QStringLiteral("Cmd"), QStringLiteral("Super")}},
    }};
    return table;
}

struct Phrase {
    QString mac;
    QString desktop;
};

// Whole words or phrases, replaced in this order.
const std::array<Phrase, 7> PhraseTable = {{
    {QStringLiteral("your Mac"), QStringLiteral("your computer")},
    {QStringLiteral("Your Mac"), QStringLiteral("Your computer")},
    {QStringLiteral("top menu bar"), QStringLiteral("tray menu")},
    {QStringLiteral("Dock"), QStringLiteral("taskbar")},
    {QStringLiteral("Option"), QStringLiteral("Alt")},
    {QStringLiteral("Control"), QStringLiteral("Ctrl")},
    {QStringLiteral("Command"), QStringLiteral("Super")},
}};

struct PhrasePattern {
    QRegularExpression pattern;
    QString desktop;
};

const QList<PhrasePattern> &phrasePatterns()
{
    static const QList<PhrasePattern> patterns = [] {
        QList<PhrasePattern> list;
        for (const Phrase &phrase : PhraseTable) {
            list.append(
                {QRegularExpression(QLatin1String("\\b") + QRegularExpression::escape(phrase.mac) +
                                    QLatin1String("\\b")),
                 phrase.desktop});
        }
        return list;
    }();
    return patterns;
}

std::optional<int> modifierForGlyph(QChar c)
{
    for (int i = 0; i < int(modifiers().size()); ++i) {
        if (modifiers()[i].glyph == c)
            return i;
    }
    return std::nullopt;
}

std::optional<int> modifierForWord(const QString &word)
{
    for (int i = 0; i < int(modifiers().size()); ++i) {
        if (modifiers()[i].words.contains(word))
            return i;
    }
    return std::nullopt;
}

QString glyphClass()
{
    QString chars;
    for (const Modifier &m : modifiers())
        chars += m.glyph;
    return QLatin1Char('[') + chars + QLatin1Char(']');
}

QString wordAlternatives()
{
    QStringList words;
    for (const Modifier &m : modifiers())
        words += m.words;
    return QLatin1String("(?:") + words.join(QLatin1Char('|')) + QLatin1Char(')');
}

// The set of modifiers (bit per table row) named by a run of glyphs.
unsigned glyphSet(QStringView glyphs)
{
    unsigned set = 0;
    for (QChar c : glyphs) {
        if (auto index = modifierForGlyph(c))
            set |= 1u << *index;
    }
    return set;
}

// "⌃⇧  Control + Shift" says the chord twice: keep the words.
QString dropGlyphsBeforeWords(const QString &text)
{
    static const QRegularExpression pattern(
        QLatin1Char('(') + glyphClass() + QLatin1String("+)\\s+(") + wordAlternatives() +
        QLatin1String("(?:\\s*\\+\\s*") + wordAlternatives() + QLatin1String(")*)\\b"));
    static const QRegularExpression plus(QStringLiteral("\\s*\\+\\s*"));
    QString result;
    qsizetype last = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        unsigned words = 0;
        for (const QString &word : match.captured(2).split(plus))
            words |= 1u << modifierForWord(word).value_or(0);
        if (words != glyphSet(match.capturedView(1)))
            continue;
        result += QStringView(text).mid(last, match.capturedStart() - last);
        result += match.captured(2);
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

// A key cap "Ctrl ⌃" says its modifier twice: keep the word.
QString dropGlyphsAfterWords(const QString &text)
{
    static const QRegularExpression pattern(QLatin1String("\\b(") + wordAlternatives() +
                                            QLatin1String(") (") + glyphClass() +
                                            QLatin1String(")(?!\\w)"));
    QString result;
    qsizetype last = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (modifierForWord(match.captured(1)) != modifierForGlyph(match.captured(2).at(0)))
            continue;
        result += QStringView(text).mid(last, match.capturedStart() - last);
        result += match.captured(1);
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

bool isClosingPunctuation(QChar c)
{
    return QStringLiteral(")]}\"'\u201D\u2019").contains(c);
}

// "⌃⌥M" -> "Ctrl+Alt+M", "⌃⇧" -> "Ctrl+Shift": a glyph run and the key label right after it.
QString spellOutGlyphRuns(const QString &text)
{
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!modifierForGlyph(text.at(i))) {
            result += text.at(i++);
            continue;
        }
        QStringList pieces;
        for (; i < text.size(); ++i) {
            const std::optional<int> index = modifierForGlyph(text.at(i));
            if (!index)
                break;
            pieces += modifiers()[*index].name;
        }
        qsizetype end = i;
        if (end < text.size() && text.at(end).isLetterOrNumber()) {
            while (end < text.size() && text.at(end).isLetterOrNumber())
                ++end;
        } else if (end < text.size() && !text.at(end).isSpace() &&
                   !isClosingPunctuation(text.at(end))) {
            ++end;
        }
        if (end > i)
            pieces += text.mid(i, end - i);
        result += pieces.join(QLatin1Char('+'));
        i = end;
    }
    return result;
}

bool startsSentence(const QString &text, qsizetype position)
{
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?]\\s+$"));
    return position == 0 || sentenceEnd.match(text.left(position)).hasMatch();
}

QString replacePhrases(QString text)
{
    for (const PhrasePattern &phrase : phrasePatterns()) {
        QString result;
        qsizetype last = 0;
        for (auto it = phrase.pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            QString replacement = phrase.desktop;
            if (startsSentence(text, match.capturedStart()))
                replacement[0] = replacement.at(0).toUpper();
            result += QStringView(text).mid(last, match.capturedStart() - last);
            result += replacement;
            last = match.capturedEnd();
        }
        result += QStringView(text).mid(last);
        text = result;
    }
    return text;
}

// "Ctrl + Shift" -> "Ctrl+Shift": the desktop writes a chord without spaces, in every text alike.
QString joinChords(const QString &text)
{
    QStringList names;
    for (const Modifier &m : modifiers())
        names += m.name;
    static const QRegularExpression pattern(QLatin1String("\\b(") + names.join(QLatin1Char('|')) +
                                            QLatin1String(") \\+ (?=\\S)"));
    return QString(text).replace(pattern, QStringLiteral("\\1+"));
}

} // namespace

namespace DesktopWords {

QString forLinux(const QString &macText)
{
    QString text = dropGlyphsBeforeWords(macText);
    text = dropGlyphsAfterWords(text);
    text = spellOutGlyphRuns(text);
    return joinChords(replacePhrases(text));
}

QString compactKey(const QString &macKey)
{
#ifdef Q_OS_MACOS
    return macKey;
#else
    static const QHash<QChar, QString> symbols = {
        {QChar(0x2303), QStringLiteral("^")},
        {QChar(0x2325), QStringLiteral("\u2387")},
        {QChar(0x21E7), QStringLiteral("\u21E7")},
        {QChar(0x2318), QStringLiteral("\u2756")},
    };
    if (macKey.size() == 1 && symbols.contains(macKey.at(0)))
        return symbols.value(macKey.at(0));
    return forLinux(macKey);
#endif
}

QString display(const QString &macText)
{
#ifdef Q_OS_MACOS
    return macText;
#else
    return forLinux(macText);
#endif
}

} // namespace DesktopWords
