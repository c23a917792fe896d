#pragma once

#include "InstanceLock.h"

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user, and so exactly one process that writes the history. The first
// start takes an exclusive lock beside the history and keeps it for its whole life; a later
// start that finds the lock taken passes its request on to the running one (by default: show
// yourself; a command line can ask for more) and quits, and quits
// anyway, with a one-line message, when the running one cannot be reached. The socket that
// carries the request lives in the user's private runtime folder, so other users cannot reach
// it. Failing to listen there costs only the hand-over, never the single writer.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        // This process runs: it holds the lock (or no lock can exist and nobody answered).
        Primary,
        // The request was passed on to the running instance.
        HandedOver,
        // Another process holds the lock but did not answer.
        Unreachable,
    };

    // request: one word, sent to the running instance when this process is not the primary.
    explicit SingleInstance(QString lockPath = defaultLockPath(),
                            QString socketPath = defaultSocketPath(),
                            QByteArray request = ReopenRequest, QObject *parent = nullptr);

    static constexpr const char *ReopenRequest = "reopen";

    static QString defaultLockPath();
    static QString defaultSocketPath();

    Outcome start();
    bool isListening() const;

    // The line printed when this process quits because the running one cannot be reached.
    QString unreachableMessage() const;
    // The line printed when no lock can be taken; empty when there was no such problem.
    QString lockProblem() const;

signals:
    // A later start passed this request on (one word, e.g. "reopen").
    void requestReceived(const QByteArray &request);

private:
    bool askRunningInstance() const;
    bool askRunningInstanceWhileItStarts() const;
    void listen();

    InstanceLock m_lock;
    QString m_socketPath;
    QByteArray m_request;
    QLocalServer *m_server = nullptr;
    bool m_lockUnavailable = false;
};
