// Starts real processes of a small program that takes the same single-instance decision as
// Linnaro at start-up, and checks that exactly one of them ever becomes the writer.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Upper bound for waiting on any one probe line or exit, generous so slow process start-up does
// not fail a test.
constexpr int DeadlineMs = 20000;

// One started probe and everything it said.
class Probe {
public:
    // Passes the lock path, socket path and an optional request word as arguments; the probe
    // reports its decision as lines on stdout.
    Probe(const QString &lockPath, const QString &socketPath, const QString &request = {})
    {
        QStringList arguments{lockPath, socketPath};
        if (!request.isEmpty())
            arguments << request;
        m_process.start(QStringLiteral(SINGLE_INSTANCE_PROBE), arguments);
    }
    // Kills a probe still running, so no listener outlives its test holding the socket or lock.
    ~Probe()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // The next line on stdout, or an empty string when none came before the deadline.
    QString nextLine()
    {
        const QDeadlineTimer deadline(DeadlineMs);
        // Loops while no whole line is buffered; it stops early only when a wait fails and the
        // process has already exited.
        while (!m_process.canReadLine() && !deadline.hasExpired()) {
            if (!m_process.waitForReadyRead(int(deadline.remainingTime())) &&
                m_process.state() == QProcess::NotRunning)
                break;
        }
        // trimmed drops the newline, so callers compare bare words and an empty result means
        // nothing was said.
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    bool finished()
    {
        // Checks the state first, because waitForFinished returns false for a process that has
        // already ended.
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(DeadlineMs);
    }
    int exitCode() const { return m_process.exitCode(); }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }
    bool running() const { return m_process.state() == QProcess::Running; }
    // Used mid-test, so the next probe starts only after the holder is gone.
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    // ASSERT in SetUp ends the test when the temporary folder could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(SingleInstanceTest, SecondStartHandsOverToTheFirst)
{
    // Both probes share the lock and socket paths; the one that takes them reports primary
    // listening.
    Probe first(path("history.lock"), path("linnaro.socket"));
    ASSERT_EQ(first.nextLine(), "primary listening");

    Probe second(path("history.lock"), path("linnaro.socket"));
    EXPECT_EQ(second.nextLine(), "handed-over");
    ASSERT_TRUE(second.finished());
    EXPECT_EQ(second.exitCode(), 0);
    // A start with no request word reaches the first probe as reopen.
    EXPECT_EQ(first.nextLine(), "reopen");
    EXPECT_TRUE(first.running());
}

// A command line's request reaches the running instance word for word, one per start.
TEST_F(SingleInstanceTest, LaterStartsPassTheirRequestsOn)
{
    Probe first(path("history.lock"), path("linnaro.socket"));
    ASSERT_EQ(first.nextLine(), "primary listening");
    // Each later start exits 0 after handing over, and the first prints the very word it received.
    for (const char *request : {"toggle", "show-history", "stop"}) {
        Probe later(path("history.lock"), path("linnaro.socket"), QString::fromLatin1(request));
        EXPECT_EQ(later.nextLine(), "handed-over");
        ASSERT_TRUE(later.finished());
        EXPECT_EQ(later.exitCode(), 0);
        EXPECT_EQ(first.nextLine(), request);
    }
}

TEST_F(SingleInstanceTest, UnusableSocketLocationsStillLeaveOneWriter)
{
    // Root ignores folder permissions, so the read-only case needs an ordinary user.
    auto readOnlyFolder = [this]() -> QString {
        QDir().mkpath(path("read-only"));
        QFile::setPermissions(path("read-only"), QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(path("read-only/probe"));
        // If the folder is still writable, an empty path marks this case as skipped below.
        if (probe.open(QIODevice::WriteOnly))
            return {};
        return path("read-only/linnaro.socket");
    };
    // Each case yields a socket path that cannot be bound; the first probe is expected to become
    // primary without a listening socket and report primary deaf.
    const struct {
        const char *name;
        std::function<QString()> socketPath;
    } cases[] = {
        {"read-only runtime folder", readOnlyFolder},
        {"a folder at the socket's place",
         [this] {
             QDir().mkpath(path("socket-is-a-folder"));
             return path("socket-is-a-folder");
         }},
        {"runtime folder that is a file",
         [this] {
             QFile file(path("plain-file"));
             file.open(QIODevice::WriteOnly);
             return path("plain-file/linnaro.socket");
         }},
        {"path too long for a socket",
         [this] {
             // A 100-character folder plus a 100-character name is longer than a Unix-domain
             // socket address can hold.
             QDir().mkpath(path(QString(100, u'd')));
             return path(QString(100, u'd') + u'/' + QString(100, u's'));
         }},
    };

    struct Run {
        const char *name;
        std::unique_ptr<Probe> first;
        std::unique_ptr<Probe> second;
    };
    std::vector<Run> runs;
    for (const auto &c : cases) {
        const QString socket = c.socketPath();
        if (socket.isEmpty()) {
            std::printf("skipped \"%s\": this user can write into read-only folders\n", c.name);
            continue;
        }
        // Each run gets its own lock file named by run index, so runs kept alive together do not
        // contend with each other.
        const QString lock = path(QStringLiteral("%1.lock").arg(runs.size()));
        runs.push_back({c.name, std::make_unique<Probe>(lock, socket), nullptr});
        ASSERT_EQ(runs.back().first->nextLine(), "primary deaf") << c.name;
        runs.back().second = std::make_unique<Probe>(lock, socket);
    }
    // The second starts wait a moment for a holder still starting up, so they run side by side.
    for (Run &run : runs) {
        SCOPED_TRACE(run.name);
        // With no socket to hand over to, the second start prints nothing on stdout, exits 1 and
        // writes one already running line to stderr, while the first keeps running.
        EXPECT_EQ(run.second->nextLine(), "") << "the second start must not run";
        ASSERT_TRUE(run.second->finished());
        EXPECT_EQ(run.second->exitCode(), 1);
        const QString message = run.second->errors();
        EXPECT_TRUE(message.contains("already running")) << message.toStdString();
        EXPECT_EQ(message.count(u'\n'), 1) << "one line";
        EXPECT_TRUE(run.first->running());
    }
}

TEST_F(SingleInstanceTest, StartsRacingEachOtherLeaveExactlyOneWriter)
{
    // Five probes start back to back without waiting, so they contend for the lock at once.
    constexpr int Starts = 5;
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < Starts; ++i)
        probes.push_back(std::make_unique<Probe>(path("history.lock"), path("linnaro.socket")));

    int primaries = 0;
    Probe *primary = nullptr;
    // Lines are read in start order; whichever says primary must say primary listening, and each
    // other must say handed-over.
    for (auto &probe : probes) {
        const QString line = probe->nextLine();
        if (line.startsWith("primary")) {
            ++primaries;
            primary = probe.get();
            EXPECT_EQ(line, "primary listening");
        } else {
            EXPECT_EQ(line, "handed-over");
        }
    }
    ASSERT_EQ(primaries, 1);
    // Each of the four handed-over starts delivers one reopen to the primary.
    for (int i = 1; i < Starts; ++i)
        EXPECT_EQ(primary->nextLine(), "reopen");
}

TEST_F(SingleInstanceTest, CrashedHolderLeavesNothingThatBlocksTheNextStart)
{
    {
        Probe crashed(path("history.lock"), path("linnaro.socket"));
        ASSERT_EQ(crashed.nextLine(), "primary listening");
        crashed.crash(); // the lock file and the socket file stay behind
    }
    // The stale socket file is still there, and the next start is expected to become primary
    // despite it.
    ASSERT_TRUE(QFile::exists(path("linnaro.socket")));
    Probe next(path("history.lock"), path("linnaro.socket"));
    EXPECT_EQ(next.nextLine(), "primary listening");
    // A further start hands over, showing the new primary listens on the same path.
    Probe after(path("history.lock"), path("linnaro.socket"));
    EXPECT_EQ(after.nextLine(), "handed-over");
}

TEST_F(SingleInstanceTest, WithoutAPlaceForTheLockTheSocketStillKeepsOneInstance)
{
    // A plain file where the lock's folder should be makes the lock impossible to create, so only
    // the socket decides which start stays.
    QFile file(path("data-is-a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString lock = path("data-is-a-file/history.lock");

    Probe first(lock, path("linnaro.socket"));
    ASSERT_EQ(first.nextLine(), "primary listening");
    Probe second(lock, path("linnaro.socket"));
    EXPECT_EQ(second.nextLine(), "handed-over");
    EXPECT_EQ(first.nextLine(), "reopen");
}

} // namespace
