#include "platform/FileChooserPortal.h"

#include "PortalTestBus.h"

#include <gtest/gtest.h>

// Export asks the desktop's file chooser through the portal where one runs: against a stand-in
// portal (a python3 script) on a private session bus each case starts.
namespace {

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
        const PortalTestBus::Started started = m_portalBus.startBus(LINNARO_SESSION_BUS_CONFIG);
        if (started == PortalTestBus::Started::NoDaemon)
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_EQ(started, PortalTestBus::Started::Yes) << "a private session bus";
    }

    void TearDown() override { m_portalBus.stop(); }

    void startPortal(const QStringList &options)
    {
        const PortalTestBus::Started started =
            m_portalBus.startPortal(QStringLiteral(LINNARO_PYTHON3),
                                    QStringLiteral(LINNARO_STAND_IN_FILE_CHOOSER), options);
        if (started == PortalTestBus::Started::NoPythonDBus)
            GTEST_SKIP() << "python3-dbus or python3-gi is not installed";
        ASSERT_EQ(started, PortalTestBus::Started::Yes) << "stand-in portal";
    }

    PortalTestBus m_portalBus;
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
