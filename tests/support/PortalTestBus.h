#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>

// A session bus of a test's own with a stand-in portal (a python3 script) owning the portal's
// name on it. The bus starts no services: an installed portal would otherwise be activated by
// the first call and take the stand-in's name. Everything started stops with the object.
class PortalTestBus {
public:
    static constexpr int DeadlineMs = 10000;
    enum class Started { Yes, NoDaemon, NoPythonDBus, Failed };

    ~PortalTestBus() { stop(); }

    Started startBus(const QString &config)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return Started::NoDaemon;
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config,
                                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!QTest::qWaitFor([this] { return m_daemon.canReadLine(); }, DeadlineMs))
            return Started::Failed;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("linnaro-test")));
        return m_bus->isConnected() ? Started::Yes : Started::Failed;
    }

    // Starts the script and waits until it owns the portal's name; a script that exits with 77
    // lacks python3-dbus or python3-gi.
    Started startPortal(const QString &python, const QString &script, const QStringList &options)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_portal.setProcessEnvironment(env);
        m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_portal.start(python, QStringList{script} + options);
        const bool owned = QTest::qWaitFor(
            [this] { return m_portal.state() == QProcess::NotRunning || portalOnBus(); },
            DeadlineMs);
        if (m_portal.state() == QProcess::NotRunning && m_portal.exitCode() == 77)
            return Started::NoPythonDBus;
        return owned && m_portal.state() == QProcess::Running ? Started::Yes : Started::Failed;
    }

    // Stops the stand-in and waits until its name has left the bus.
    void stopPortal()
    {
        if (m_portal.state() == QProcess::NotRunning)
            return;
        m_portal.terminate();
        m_portal.waitForFinished();
        if (m_bus)
            QTest::qWaitFor([this] { return !portalOnBus(); }, DeadlineMs);
    }

    void stop()
    {
        stopPortal();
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

    QDBusConnection &bus() { return *m_bus; }

private:
    bool portalOnBus()
    {
        return m_bus->interface()
            ->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"))
            .value();
    }

    QProcess m_daemon;
    QProcess m_portal;
    QString m_address;
    std::unique_ptr<QDBusConnection> m_bus;
};
