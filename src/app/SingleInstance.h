#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user. A second start asks the running one to show itself and exits.
// The socket lives in the user's private runtime folder, so other users cannot reach it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject *parent = nullptr);

    static QString defaultSocketPath();

    // True when this process is now the only instance. False when another instance answered;
    // it has been asked to show itself.
    bool becomePrimary();

signals:
    void reopenRequested();

private:
    bool askRunningInstance();

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
};
