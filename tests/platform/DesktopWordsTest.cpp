/*
 * Checks DesktopWords, which turns the program's macOS wording into Linux desktop wording.
 * Modifier glyphs become Ctrl, Alt, Super and Shift joined by '+', and titles that name a modifier
 * twice collapse to one name. Dock, Mac and menu bar become taskbar, computer and tray menu.
 * display() applies this only off macOS. With a translator installed under the DesktopWords
 * context, the words to find and their replacements come from that translation, and removing the
 * translator brings back the English ones.
 */
#include "platform/DesktopWords.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(DesktopWords, RendersMacWordingInLinuxWords)
{
    struct Case {
        QString mac;
        QString desktop;
    };
    // Each case is rendered on its own. ↩ has no Linux name, so it stays a glyph but still joins
    // the chord with '+'. An empty input gives an empty result.
    const Case cases[] = {
        // Shortcuts and chords inside texts.
        {QStringLiteral("⌃⌥M"), QStringLiteral("Ctrl+Alt+M")},
        {QStringLiteral("⌥⌘M"), QStringLiteral("Alt+Super+M")},
        {QStringLiteral("⌃⇧"), QStringLiteral("Ctrl+Shift")},
        {QStringLiteral("⌘"), QStringLiteral("Super")},
        {QStringLiteral("⌃Space"), QStringLiteral("Ctrl+Space")},
        {QStringLiteral("⌘↩"), QStringLiteral("Super+↩")},
        {QStringLiteral("⌃⌥/"), QStringLiteral("Ctrl+Alt+/")},
        {QStringLiteral("Pause / resume: ⌃⌥M"), QStringLiteral("Pause / resume: Ctrl+Alt+M")},
        {QStringLiteral("Hold ⌃⇧ (click through otherwise)"),
         QStringLiteral("Hold Ctrl+Shift (click through otherwise)")},
        {QStringLiteral("Hold ⌥⇧ and drag across or down. Otherwise clicks pass through."),
         QStringLiteral("Hold Alt+Shift and drag across or down. Otherwise clicks pass through.")},
        {QStringLiteral("Quit Linnaro (⌘Q)"), QStringLiteral("Quit Linnaro (Super+Q)")},
        // Hold-key titles and key caps say each modifier once.
        {QStringLiteral("⌃⇧  Control + Shift"), QStringLiteral("Ctrl+Shift")},
        {QStringLiteral("⌥⇧  Option + Shift"), QStringLiteral("Alt+Shift")},
        {QStringLiteral("⌃⌥  Control + Option"), QStringLiteral("Ctrl+Alt")},
        {QStringLiteral("⌥  Option"), QStringLiteral("Alt")},
        {QStringLiteral("⇧  Shift"), QStringLiteral("Shift")},
        {QStringLiteral("Ctrl ⌃"), QStringLiteral("Ctrl")},
        {QStringLiteral("Option ⌥"), QStringLiteral("Alt")},
        {QStringLiteral("Shift ⇧"), QStringLiteral("Shift")},
        {QStringLiteral("Ctrl + Option"), QStringLiteral("Ctrl+Alt")},
        // Glyphs and words that do not say the same thing both stay.
        {QStringLiteral("⌃  Shift"), QStringLiteral("Ctrl  Shift")},
        // Places and the machine.
        {QStringLiteral("Show in Dock"), QStringLiteral("Show in taskbar")},
        {QStringLiteral("Dock icon"), QStringLiteral("Taskbar icon")},
        {QStringLiteral("Your Mac works normally until you hold Ctrl + Shift."),
         QStringLiteral("Your computer works normally until you hold Ctrl+Shift.")},
        {QStringLiteral("Pick your defaults now — you can change these anytime from the gear "
                        "icon or top menu bar."),
         QStringLiteral("Pick your defaults now — you can change these anytime from the gear "
                        "icon or tray menu.")},
        // Only whole words change.
        {QStringLiteral("showInDock Options Docked"), QStringLiteral("showInDock Options Docked")},
        {QStringLiteral("Launch at login"), QStringLiteral("Launch at login")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        // The trace names the failing input, since one test body loops over every case.
        SCOPED_TRACE(c.mac.toStdString());
        EXPECT_EQ(DesktopWords::forLinux(c.mac), c.desktop);
    }
}

TEST(DesktopWords, DisplayUsesTheRunningDesktopsWords)
{
    const QString mac = QStringLiteral("⌃⇧  Control + Shift");
#ifdef Q_OS_MACOS
    // On macOS the text is already the desktop's own wording and passes through unchanged;
    // elsewhere it gets the same rewrite that forLinux gives.
    EXPECT_EQ(DesktopWords::display(mac), mac);
#else
    EXPECT_EQ(DesktopWords::display(mac), QStringLiteral("Ctrl+Shift"));
#endif
}

namespace {

// A translation's glossary: it writes the macOS places with the grammar its texts need.
class GermanGlossary final : public QTranslator {
public:
    // Answers only for the DesktopWords context. The source is one of the English desktop words,
    // and the answer is the phrase that German texts contain, which forLinux then searches for and
    // replaces.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        static const QHash<QString, QString> words = {
            {QStringLiteral("Dock"), QStringLiteral("im Dock")},
            {QStringLiteral("taskbar"), QStringLiteral("in der Taskleiste")},
            {QStringLiteral("your Mac"), QStringLiteral("Ihr Mac")},
            {QStringLiteral("your computer"), QStringLiteral("Ihr Computer")},
            {QStringLiteral("Ctrl"), QStringLiteral("Strg")},
        };
        // A null QString tells Qt this translator has nothing for that context, so other texts
        // fall back to their source.
        if (qstrcmp(context, "DesktopWords") != 0)
            return {};
        return words.value(QString::fromUtf8(source));
    }
    // Reports holding translations even though no file was loaded into this translator.
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(DesktopWords, TranslatedTextsGetTheTranslatedDesktopWords)
{
    struct Case {
        QString mac;
        QString desktop;
    };
    // The replacement keeps the case of the text: 'Im Dock' at the start of a sentence matches the
    // glossary's 'im Dock' and becomes 'In der Taskleiste'.
    const Case cases[] = {
        {QStringLiteral("Im Dock anzeigen"), QStringLiteral("In der Taskleiste anzeigen")},
        {QStringLiteral("Das Symbol im Dock"), QStringLiteral("Das Symbol in der Taskleiste")},
        {QStringLiteral("Ihr Mac arbeitet normal, bis Sie ⌃⇧ halten."),
         QStringLiteral("Ihr Computer arbeitet normal, bis Sie Strg+Shift halten.")},
        // Key names as the language's keyboards print them, however the text named them.
        {QStringLiteral("⌃⇧  Control + Shift"), QStringLiteral("Strg+Shift")},
        {QStringLiteral("Ctrl ⌃"), QStringLiteral("Strg")},
        {QStringLiteral("Pause / Fortsetzen: ⌃⌥M"),
         QStringLiteral("Pause / Fortsetzen: Strg+Alt+M")},
        // The English phrases are not the glossary's any more.
        {QStringLiteral("Show in Dock"), QStringLiteral("Show in Dock")},
    };
    GermanGlossary glossary;
    // Installing the translator is what switches forLinux to the German glossary, so the glossary
    // object must outlive its installation.
    ASSERT_TRUE(QCoreApplication::installTranslator(&glossary));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mac.toStdString());
        EXPECT_EQ(DesktopWords::forLinux(c.mac), c.desktop);
    }
    // Back in English, the English glossary holds again.
    QCoreApplication::removeTranslator(&glossary);
    // This passes only if forLinux reads the glossary on each call rather than keeping the German
    // one after the translator is removed.
    EXPECT_EQ(DesktopWords::forLinux(QStringLiteral("Show in Dock")),
              QStringLiteral("Show in taskbar"));
}
