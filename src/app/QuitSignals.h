#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into quitRequested() on the event loop, so a polite kill or Ctrl+C
// quits through the same path as the Quit item and the history is flushed. One instance at a
// time; the handlers go back to the defaults when it is destroyed.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

signals:
    void quitRequested();

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
};
