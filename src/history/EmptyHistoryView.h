#pragma once

#include <QWidget>

class QLabel;
class Settings;

// What the history card shows with no measurements: a scope, "No measurements yet" and how to
// measure with the current settings, which follows every change of them.
class EmptyHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit EmptyHistoryView(Settings &settings, QWidget *parent = nullptr);

    // The explanation as shown (in the desktop's words).
    QString howToText() const;
    // Why the hold keys do nothing over other programs' windows; empty where they work.
    QString sessionNoteText() const;

private:
    void refresh();

    Settings &m_settings;
    QLabel *m_howTo;
    QLabel *m_sessionNote = nullptr;
};
