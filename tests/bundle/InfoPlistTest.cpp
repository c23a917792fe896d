/*
 * Reads the built Info.plist's top-level dictionary with a small XML walk and checks it. The
 * minimum system version must equal the build's deployment target, the program must start without
 * a Dock icon, and every placeholder must have been replaced by a real value. The fixture parses
 * the file before each test and stops the test if it cannot be opened or parsed.
 */
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The top-level dictionary of a property list: each key with its value's element name and text
// ("string" and "13.0", "true" and "").
struct PlistValue {
    QString kind;
    QString text;
};

// Counts open elements so that only children of the top dict, at depth 3, are recorded, and each
// key's text names the value that follows it. If the file cannot be opened, problem is set and the
// map is empty. On an XML error, the entries read so far are returned with problem set.
QMap<QString, PlistValue> readTopDictionary(const QString &path, QString *problem)
{
    QMap<QString, PlistValue> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot open ") + path;
        return entries;
    }
    QXmlStreamReader xml(&file);
    int depth = 0;
    QString key;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            // plist > dict > (key, value) pairs
            if (depth == 3 && xml.name() == QLatin1String("key")) {
                // readElementText consumes the end tag, so no end element will arrive to lower the
                // depth; it is lowered here instead.
                key = xml.readElementText();
                --depth;
            } else if (depth == 3) {
                const QString kind = xml.name().toString();
                // A nested dict or array is stored with empty text and left open. Its own elements
                // then sit deeper than 3 and are skipped until its end tag brings the depth back.
                const bool simple = kind != QLatin1String("dict") && kind != QLatin1String("array");
                entries.insert(key, {kind, simple ? xml.readElementText() : QString()});
                if (simple)
                    --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    if (xml.hasError())
        *problem = xml.errorString();
    return entries;
}

class InfoPlist : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString problem;
        entries = readTopDictionary(QStringLiteral(LINNARO_INFO_PLIST), &problem);
        // A fatal assertion in SetUp keeps the test body from running, so no test reads a
        // half-filled map.
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    QMap<QString, PlistValue> entries;
};

TEST(InfoPlistDeploymentTarget, IsMacOs13ToMatchHomebrewQt)
{
    EXPECT_STREQ(LINNARO_DEPLOYMENT_TARGET, "13.0");
}

TEST_F(InfoPlist, MinimumSystemVersionIsTheDeploymentTarget)
{
    ASSERT_TRUE(entries.contains("LSMinimumSystemVersion"));
    EXPECT_EQ(entries["LSMinimumSystemVersion"].kind, "string");
    EXPECT_EQ(entries["LSMinimumSystemVersion"].text, QLatin1String(LINNARO_DEPLOYMENT_TARGET));
}

TEST_F(InfoPlist, StartsWithoutADockIcon)
{
    // The program switches to a Dock icon itself when "Show in Dock" is on.
    ASSERT_TRUE(entries.contains("LSUIElement"));
    // A boolean is an empty element such as <true/>, so the element name carries the value and the
    // text is empty.
    EXPECT_EQ(entries["LSUIElement"].kind, "true");
}

TEST_F(InfoPlist, EveryPlaceholderIsFilledIn)
{
    struct Expected {
        const char *key;
        const char *value;
    };
    const Expected expected[] = {
        {"CFBundleExecutable", "Linnaro"}, {"CFBundleIdentifier", "com.linnaro.Linnaro"},
        {"CFBundleName", "Linnaro"},       {"CFBundleIconFile", "Linnaro.icns"},
        {"CFBundlePackageType", "APPL"},
    };
    for (const Expected &entry : expected) {
        SCOPED_TRACE(entry.key);
        ASSERT_TRUE(entries.contains(entry.key));
        EXPECT_EQ(entries[entry.key].text, QLatin1String(entry.value));
    }
    // Text still containing ${ is a placeholder the build left unexpanded.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        EXPECT_FALSE(it.value().text.contains(QLatin1String("${"))) << it.key().toStdString();
    // QMap's non-const operator[] inserts an empty value for a missing key, so a missing version
    // also fails here.
    EXPECT_FALSE(entries["CFBundleShortVersionString"].text.isEmpty());
}

} // namespace
