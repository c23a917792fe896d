#include "platform/FileChooserPortal.h"
#include "platform/ScreenshotPortal.h"

#include "PortalTestBus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <utime.h>

// Export asks the desktop's file chooser through the portal where one runs, and the edge tools
// its screenshots where the compositor copies nothing: against a stand-in portal (a python3
// script) on a private session bus each case starts.
namespace {

using Outcome = FileChooser::SaveAnswer::Outcome;

const FileChooser::SaveRequest Request{
    QStringLiteral("Export History"),
    QStringLiteral("/home/ana/My Documents/Linnaro History.csv"),
    {{QStringLiteral("CSV (*.csv)"), {QStringLiteral("*.csv")}},
     {QStringLiteral("JSON (*.json)"), {QStringLiteral("*.json")}}},
    QStringLiteral("CSV (*.csv)"),
};

class DesktopPortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const PortalTestBus::Started started = m_portalBus.startBus(LINNARO_SESSION_BUS_CONFIG);
        if (started == PortalTestBus::Started::NoDaemon)
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_EQ(started, PortalTestBus::Started::Yes) << "a private session bus";
    }

    void TearDown() override { m_portalBus.stop(); }

    void startPortal(const QStringList &options)
    {
        const PortalTestBus::Started started = m_portalBus.startPortal(
            QStringLiteral(LINNARO_PYTHON3), QStringLiteral(LINNARO_STAND_IN_PORTAL), options);
        if (started == PortalTestBus::Started::NoPythonDBus)
            GTEST_SKIP() << "python3-dbus or python3-gi is not installed";
        ASSERT_EQ(started, PortalTestBus::Started::Yes) << "stand-in portal";
    }

    PortalTestBus m_portalBus;
};

} // namespace

// The chooser's answer, and where there is none to ask the program's own dialog takes over.
TEST_F(DesktopPortalTest, AnswersAsThePortalDoes)
{
    const struct {
        const char *what;
        QStringList options; // the stand-in's; none started for "no portal"
        bool portal;
        Outcome outcome;
    } cases[] = {
        {"no portal on the bus", {}, false, Outcome::Unavailable},
        {"a file chosen", {}, true, Outcome::Chosen},
        {"the chooser closed", {QStringLiteral("--cancel")}, true, Outcome::Cancelled},
        {"a portal without a file chooser", {QStringLiteral("--fail")}, true, Outcome::Unavailable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.portal) {
            startPortal(c.options);
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        const FileChooser::SaveAnswer answer =
            FileChooser::askPortalWhereToSave(m_portalBus.bus(), nullptr, Request);
        EXPECT_EQ(answer.outcome, c.outcome);
        if (c.outcome == Outcome::Chosen) {
            // The suggested folder and name, and the filters, arrived whole.
            EXPECT_EQ(answer.path, Request.suggestedPath);
            EXPECT_EQ(answer.filter, QStringLiteral("JSON (*.json)"));
        }
        m_portalBus.stopPortal();
    }
}

// The portal's screenshot is read and the file it wrote for the request removed; anything else it
// might name is neither trusted nor touched.
TEST_F(DesktopPortalTest, AScreenshotIsReadOnceAndItsFileRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage written(40, 30, QImage::Format_RGB32);
    written.fill(QColor(12, 200, 90));
    const QString fresh = dir.filePath(QStringLiteral("Screenshot 1.png"));
    const QString stale = dir.filePath(QStringLiteral("Screenshot 0.png"));
    ASSERT_TRUE(written.save(fresh) && written.save(stale));
    const utimbuf lastYear{::time(nullptr) - 365 * 86400, ::time(nullptr) - 365 * 86400};
    ::utime(QFile::encodeName(stale).constData(), &lastYear);
    const QString linked = dir.filePath(QStringLiteral("link.png"));
    QFile::link(fresh, linked);

    const struct {
        const char *what;
        QStringList options; // the stand-in's; none started for "no portal"
        bool portal;
        QString file; // the file answered, which must be gone afterwards when read
        bool read;
    } cases[] = {
        {"no portal on the bus", {}, false, {}, false},
        {"a file too old to be this request's", {}, true, stale, false},
        {"a link", {}, true, linked, false},
        {"a picture elsewhere",
         {QStringLiteral("--picture=https://example.invalid/a.png")},
         true,
         {},
         false},
        {"the desktop refused", {QStringLiteral("--cancel")}, true, fresh, false},
        {"a portal without screenshots", {QStringLiteral("--fail")}, true, fresh, false},
        {"the picture written for this request", {}, true, fresh, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.portal) {
            QStringList options = c.options;
            if (!c.file.isEmpty())
                options << QStringLiteral("--picture=") + QUrl::fromLocalFile(c.file).toString();
            startPortal(options);
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        const QImage picture = ScreenshotPortal::captureDesktop(m_portalBus.bus(), 10000);
        EXPECT_EQ(picture.isNull(), !c.read);
        if (c.read) {
            EXPECT_EQ(picture.size(), written.size());
            EXPECT_EQ(picture.pixel(5, 5), written.pixel(5, 5));
            EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        }
        if (!c.file.isEmpty())
            EXPECT_EQ(QFileInfo::exists(c.file), !c.read);
        m_portalBus.stopPortal();
    }
    EXPECT_TRUE(QFileInfo::exists(stale)) << "only the file made for the request goes";
}
