#include "platform/DesktopWords.h"

#include <QCoreApplication>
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
    const char *mac;
    const char *desktop;
};

// The macOS places the texts name and the desktop's words for them, translated with the texts: a
// translation writes the macOS phrase in its own words where the English does, and says here what
// replaces it, so the sentence still reads right. Only the first letter's case may differ.
constexpr std::array<Phrase, 3> Glossary = {{
    //: The macOS phrase as the translated texts write it, replaced on Linux by "your computer".
    {QT_TRANSLATE_NOOP("DesktopWords", "your Mac"),
     //: Replaces "your Mac" in the texts on Linux.
     QT_TRANSLATE_NOOP("DesktopWords", "your computer")},
    //: The macOS phrase as the translated texts write it, replaced on Linux by "tray menu".
    {QT_TRANSLATE_NOOP("DesktopWords", "top menu bar"),
     //: Replaces "top menu bar" in the texts on Linux.
     QT_TRANSLATE_NOOP("DesktopWords", "tray menu")},
    //: The macOS Dock as the translated texts write it (with its article or preposition where
    //: the grammar needs them), replaced on Linux by "taskbar".
    {QT_TRANSLATE_NOOP("DesktopWords", "Dock"),
     //: Replaces "Dock" in the texts on Linux.
     QT_TRANSLATE_NOOP("DesktopWords", "taskbar")},
}};

// Key names, the same in every language.
const std::array<std::pair<QLatin1String, QLatin1String>, 3> KeyNames = {{
    {QLatin1String("Option"), QLatin1String("Alt")},
    {QLatin1String("Control"), QLatin1String("Ctrl")},
    {QLatin1String("Command"), QLatin1String("Super")},
}};

struct PhrasePattern {
    QRegularExpression pattern;
    QString desktop;
    // A match whose first letter is a capital where the phrase's is not starts the replacement
    // with a capital too ("Your Mac" -> "Your computer").
    bool followsCase = false;
};

// "your Mac" matches "your Mac" and "Your Mac".
QString phrasePattern(const QString &phrase)
{
    QString first = QRegularExpression::escape(phrase.left(1));
    if (phrase.at(0).isLetter() && phrase.at(0).toUpper() != phrase.at(0).toLower())
        first = QStringLiteral("[%1%2]").arg(phrase.at(0).toUpper(), phrase.at(0).toLower());
    return QLatin1String("\\b") + first + QRegularExpression::escape(phrase.mid(1)) +
           QLatin1String("\\b");
}

QList<PhrasePattern> buildPatterns(const QList<std::pair<QString, QString>> &glossary)
{
    QList<PhrasePattern> list;
    for (const auto &[mac, desktop] : glossary) {
        if (mac.isEmpty())
            continue;
        list.append({QRegularExpression(phrasePattern(mac)), desktop, mac.at(0).isLower()});
    }
    for (const auto &[mac, desktop] : KeyNames) {
        list.append({QRegularExpression(QLatin1String("\\b") + mac + QLatin1String("\\b")), desktop,
                     false});
    }
    return list;
}

// Built again when the language changes, which is when the glossary's translation does.
const QList<PhrasePattern> &phrasePatterns()
{
    static QList<std::pair<QString, QString>> builtFor;
    static QList<PhrasePattern> patterns;
    QList<std::pair<QString, QString>> glossary;
    for (const Phrase &phrase : Glossary) {
        glossary.append({QCoreApplication::translate("DesktopWords", phrase.mac),
                         QCoreApplication::translate("DesktopWords", phrase.desktop)});
    }
    if (patterns.isEmpty() || glossary != builtFor) {
        patterns = buildPatterns(glossary);
        builtFor = glossary;
    }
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
            const bool capital = phrase.followsCase && match.captured().at(0).isUpper();
            if (capital || startsSentence(text, match.capturedStart()))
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

// The modifiers' names as the language's keyboards print them ("Strg" in German), once the
// chord is spelled out in the desktop's names.
QString inLanguageKeyNames(const QString &text)
{
    struct KeyName {
        const char *name;
        QRegularExpression pattern;
    };
    static const std::array<KeyName, 4> names = [] {
        //: The Ctrl key as keyboards in this language print it (German: Strg).
        const char *ctrl = QT_TRANSLATE_NOOP("DesktopWords", "Ctrl");
        //: The Alt key as keyboards in this language print it.
        const char *alt = QT_TRANSLATE_NOOP("DesktopWords", "Alt");
        //: The Shift key as keyboards in this language print it (French: Maj).
        const char *shift = QT_TRANSLATE_NOOP("DesktopWords", "Shift");
        //: The Super (logo) key as this language names it.
        const char *super = QT_TRANSLATE_NOOP("DesktopWords", "Super");
        std::array<KeyName, 4> list;
        const char *all[] = {ctrl, alt, shift, super};
        for (int i = 0; i < 4; ++i) {
            list[i] = {all[i], QRegularExpression(QLatin1String("\\b") + QLatin1String(all[i]) +
                                                  QLatin1String("\\b"))};
        }
        return list;
    }();
    QString result = text;
    for (const KeyName &key : names) {
        const QString translated = QCoreApplication::translate("DesktopWords", key.name);
        if (translated != QLatin1String(key.name))
            result.replace(key.pattern, translated);
    }
    return result;
}

} // namespace

namespace DesktopWords {

QString forLinux(const QString &macText)
{
    QString text = dropGlyphsBeforeWords(macText);
    text = dropGlyphsAfterWords(text);
    text = spellOutGlyphRuns(text);
    return inLanguageKeyNames(joinChords(replacePhrases(text)));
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
