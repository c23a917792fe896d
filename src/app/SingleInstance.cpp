#include "SingleInstance.h"

#include "store/HistoryStore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
constexpr int ConnectTimeoutMs = 1000;
constexpr int WriteTimeoutMs = 1000;
// How long a second start waits for the lock's holder to open its socket: the holder opens it
// right after taking the lock, so this covers only a start-up on a very busy machine.
constexpr int StartingHolderWaitMs = 5000;
constexpr int RetryIntervalMs = 50;
constexpr qint64 MaxRequestLength = 64;

// A folder only this user can enter: the runtime folder, or a private one under the temp folder.
QString privateFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    const QString fallback =
        QDir::temp().filePath(QStringLiteral("linnaro-%1").arg(qEnvironmentVariable("USER")));
    QDir().mkpath(fallback);
    QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return fallback;
}
} // namespace

SingleInstance::SingleInstance(QString lockPath, QString socketPath, QByteArray request,
                               QObject *parent)
    : QObject(parent)
    , m_lock(std::move(lockPath))
    , m_socketPath(std::move(socketPath))
    , m_request(std::move(request))
{}

QString SingleInstance::defaultLockPath()
{
    // Beside the history it guards, so every process that could write it meets the same lock.
    return QFileInfo(HistoryStore::defaultFilePath())
        .dir()
        .filePath(QStringLiteral("history.lock"));
}

QString SingleInstance::defaultSocketPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("linnaro-") + qEnvironmentVariable("USERNAME");
#else
    return QDir(privateFolder()).filePath(QStringLiteral("linnaro.socket"));
#endif
}

SingleInstance::Outcome SingleInstance::start()
{
    switch (m_lock.tryAcquire()) {
    case InstanceLock::Result::Acquired:
        listen();
        return Outcome::Primary;
    case InstanceLock::Result::HeldElsewhere:
        return askRunningInstanceWhileItStarts() ? Outcome::HandedOver : Outcome::Unreachable;
    case InstanceLock::Result::Unavailable:
        // No process can create the lock here, and none can save the history beside it either;
        // the socket is the only guard left.
        m_lockUnavailable = true;
        if (askRunningInstance())
            return Outcome::HandedOver;
        listen();
        return Outcome::Primary;
    }
    return Outcome::Unreachable;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

QString SingleInstance::unreachableMessage() const
{
    return QStringLiteral("Linnaro is already running but does not answer; "
                          "quitting so that only one copy saves measurements (%1 is locked).")
        .arg(QDir::toNativeSeparators(m_lock.path()));
}

QString SingleInstance::lockProblem() const
{
    if (!m_lockUnavailable)
        return {};
    return QStringLiteral("cannot lock %1 (%2)")
        .arg(QDir::toNativeSeparators(m_lock.path()), m_lock.error());
}

bool SingleInstance::askRunningInstance() const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(m_request + '\n');
    socket.waitForBytesWritten(WriteTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::askRunningInstanceWhileItStarts() const
{
    const QDeadlineTimer deadline(StartingHolderWaitMs);
    while (!askRunningInstance()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(RetryIntervalMs);
    }
    return true;
}

void SingleInstance::listen()
{
    // Holding the lock (or with no lock possible and nobody answering), a socket file left at
    // the path is stale.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath))
        return; // still the only writer; a later start quits with a message instead
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // One word a line; a line longer than any request is not one.
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine(MaxRequestLength).trimmed();
                    if (!line.isEmpty())
                        emit requestReceived(line);
                }
                if (socket->bytesAvailable() > MaxRequestLength)
                    socket->abort();
            });
        }
    });
}
