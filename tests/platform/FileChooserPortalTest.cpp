#include "platform/FileChooserPortal.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Export asks the desktop's file chooser through the portal where one runs: against a stand-in
// portal (a python3 script) on a private session bus each case starts.
namespace {

constexpr int DeadlineMs = 10000;
constexpr int SkipExitCode = 77;
using Outcome = FileChooser::SaveAnswer::Outcome;

const FileChooser::SaveRequest Request{
    QStringLiteral("Export History"),
    QStringLiteral("/home/ana/My Documents/Linnaro History.csv"),
    {{QStringLiteral("CSV (*.csv)"), {QStringLiteral("*.csv")}},
     {QStringLiteral("JSON (*.json)"), {QStringLiteral("*.json")}}},
    QStringLiteral("CSV (*.csv)"),
};

class FileChooserPortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        // A bus that starts no services, so an installed portal cannot answer in the stand-in's
        // place.
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + LINNARO_SESSION_BUS_CONFIG,
                                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_daemon.canReadLine(); }, DeadlineMs));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("linnaro-test")));
        ASSERT_TRUE(m_bus->isConnected());
    }

    void TearDown() override
    {
        if (m_portal.state() != QProcess::NotRunning) {
            m_portal.terminate();
            m_portal.waitForFinished();
        }
        if (m_bus) {
            const QString name = m_bus->name();
            m_bus.reset();
            QDBusConnection::disconnectFromBus(name);
        }
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished();
        }
    }

    void startPortal(const QStringList &options)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_portal.setProcessEnvironment(env);
        m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_portal.start(QStringLiteral(LINNARO_PYTHON3),
                       QStringList{QStringLiteral(LINNARO_STAND_IN_FILE_CHOOSER)} + options);
        const bool owned = QTest::qWaitFor(
            [this] {
                return m_portal.state() == QProcess::NotRunning ||
                       m_bus->interface()
                           ->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"))
                           .value();
            },
            DeadlineMs);
        if (m_portal.state() == QProcess::NotRunning && m_portal.exitCode() == SkipExitCode)
            GTEST_SKIP() << "python3-dbus or python3-gi is not installed";
        ASSERT_TRUE(owned && m_portal.state() == QProcess::Running) << "stand-in portal";
    }

    QProcess m_daemon;
    QProcess m_portal;
    QString m_address;
    std::unique_ptr<QDBusConnection> m_bus;
};

} // namespace

// The chooser's answer, and where there is none to ask the program's own dialog takes over.
TEST_F(FileChooserPortalTest, AnswersAsThePortalDoes)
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
            FileChooser::askPortalWhereToSave(*m_bus, nullptr, Request);
        EXPECT_EQ(answer.outcome, c.outcome);
        if (c.outcome == Outcome::Chosen) {
            // The suggested folder and name, and the filters, arrived whole.
            EXPECT_EQ(answer.path, Request.suggestedPath);
            EXPECT_EQ(answer.filter, QStringLiteral("JSON (*.json)"));
        }
        if (m_portal.state() != QProcess::NotRunning) {
            m_portal.terminate();
            m_portal.waitForFinished();
            QTest::qWaitFor(
                [this] {
                    return !m_bus->interface()
                                ->isServiceRegistered(
                                    QStringLiteral("org.freedesktop.portal.Desktop"))
                                .value();
                },
                DeadlineMs);
        }
    }
}
