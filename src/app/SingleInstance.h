#pragma once

#include "InstanceLock.h"

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user, and so exactly one process that writes the history. The first
// start takes an exclusive lock beside the history and keeps it for its whole life; a later
// start that finds the lock taken asks the running one to show itself and quits, and quits
// anyway, with a one-line message, when the running one cannot be reached. The socket that
// carries the request lives in the user's private runtime folder, so other users cannot reach
// it. Failing to listen there costs only the hand-over, never the single writer.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        // This process runs: it holds the lock (or no lock can exist and nobody answered).
        Primary,
        // The running instance was asked to show itself.
        HandedOver,
        // Another process holds the lock but did not answer.
        Unreachable,
    };

    explicit SingleInstance(QString lockPath = defaultLockPath(),
                            QString socketPath = defaultSocketPath(), QObject *parent = nullptr);

    static QString defaultLockPath();
    static QString defaultSocketPath();

    Outcome start();
    bool isListening() const;

    // The line printed when this process quits because the running one cannot be reached.
    QString unreachableMessage() const;
    // The line printed when no lock can be taken; empty when there was no such problem.
    QString lockProblem() const;
    // The line printed when the socket cannot be opened (later starts then cannot reach this
    // one); empty when it listens.
    QString socketProblem() const { return m_socketProblem; }

    // Asked before every save of the history: empty while this process still holds the lock at
    // its path (taking it again if the file was removed or replaced), else why it must not write.
    QString writeRefusal();

signals:
    void reopenRequested();

private:
    bool askRunningInstance() const;
    bool askRunningInstanceWhileItStarts() const;
    void listen();

    InstanceLock m_lock;
    QString m_socketPath;
    QLocalServer *m_server = nullptr;
    bool m_lockUnavailable = false;
    QString m_socketProblem;
};
