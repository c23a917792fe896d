// The line rewriter against QSettings' own reader, over every quoting oddity that reader takes:
// after a rewrite QSettings reads the new value, every other key as before, and rewriting again
// changes the key's line in place (the file never grows from writing the same key).
#include "store/IniText.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Parses the text with QSettings itself and returns every key it sees. The expectations therefore
// follow whatever QSettings makes of each oddity, not a hand-written answer. Keys outside the
// General section come back with their section prefix.
QHash<QString, QVariant> readByQSettings(const QByteArray &text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.conf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    // Closed before reading so that QSettings sees the whole text on disk.
    file.close();
    const QSettings reader(path, QSettings::IniFormat);
    QHash<QString, QVariant> values;
    for (const QString &key : reader.allKeys())
        values.insert(key, reader.value(key));
    return values;
}

struct Case {
    const char *name;
    QByteArray text;
};

// Each text exercises one way QSettings groups or ends lines. Examples are an unclosed quote that
// takes in the following lines, a backslash continuation, and lone carriage returns.
const Case Cases[] = {
    {"plain", "[General]\nholdKey=shift\ncaptureMode=once\n"},
    {"a quote that never closes", "[General]\nholdKey=\"\"\"\n"},
    {"a quote that never closes swallows later lines",
     "[General]\na=1\nholdKey=\"\"\"\ncaptureMode=once\nLinnaroHistory=x\n"},
    {"a quote that never closes, no section", "holdKey=\"abc\n"},
    {"an unclosed quote on a line that is no key", "[General]\na=1\n\"loose\n"},
    {"an unclosed quote in another section", "[General]\na=1\n[Other]\nk=\"x\nb=2\n"},
    {"a quoted value over two lines", "[General]\nholdKey=\"x\ny\"\nb=2\n"},
    {"semicolon and equals inside quotes, comment after",
     "[General]\nk = \" a ; b=c \" ; comment\nz=1\n"},
    {"an escaped quote inside quotes", "[General]\nk=\"a\\\"b\"\nz=1\n"},
    {"quotes in the middle of a value", "[General]\nk=a\"b;c\"d\nz=1\n"},
    {"a backslash continues the line", "[General]\nk=a\\\nb\nz=1\n"},
    {"a backslash before CRLF continues the line", "[General]\r\nk=a\\\r\nb\r\nz=1\r\n"},
    {"carriage returns alone end lines", "[General]\rk=1\rz=2\r"},
    {"blank and commented lines", "\n\n; note\n[General]\n\n;k=9\nk=1\n\n"},
    {"a comment after a quote that closes", "[General]\nk=\"x\";\"y\nz=1\n"},
    {"the key after an unclosed quote in a comment", "[General]\n; \"open\nholdKey=shift\n"},
    {"a key written twice", "[General]\nholdKey=a\nholdKey=b\n"},
    {"a lowercase general section and another", "[general]\nk=1\n[Other]\nholdKey=x\n"},
    {"no final line break", "[General]\nk=1"},
    {"an empty text", ""},
    {"a key with spaces around =", "[General]\n  holdKey  =  shift  \n"},
};

// holdKey appears in several cases and LinnaroHistory in only one, so the tests run both paths:
// rewriting an existing line and adding a new one.
const QString Keys[] = {QStringLiteral("holdKey"), QStringLiteral("LinnaroHistory")};

} // namespace

TEST(IniText, RewritesOnlyTheKeyAsQSettingsReadsTheText)
{
    for (const Case &c : Cases) {
        for (const QString &key : Keys) {
            SCOPED_TRACE(testing::Message() << c.name << ", key " << key.toStdString());
            // Read before the rewrite, so every other key's value becomes the baseline that the
            // rewritten text must keep.
            QHash<QString, QVariant> expected = readByQSettings(c.text);
            const QByteArray once = IniText::withValue(c.text, key, QStringLiteral("first"));
            expected.insert(key, QStringLiteral("first"));
            EXPECT_EQ(readByQSettings(once), expected) << once.toStdString();

            // A second, different value shows that a key added by the first call is found again
            // and not added twice.
            const QByteArray twice = IniText::withValue(once, key, QStringLiteral("again"));
            expected.insert(key, QStringLiteral("again"));
            EXPECT_EQ(readByQSettings(twice), expected) << twice.toStdString();
            // The values "first" and "again" both have five letters, so equal sizes mean the line
            // was replaced and not appended a second time.
            EXPECT_EQ(twice.size(), once.size()) << "the key's line changes in place";
            // Rewriting back must restore the first result byte for byte, so nothing of the
            // intermediate value may remain.
            EXPECT_EQ(IniText::withValue(twice, key, QStringLiteral("first")), once);
        }
    }
}
