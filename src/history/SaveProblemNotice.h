#pragma once

#include <QWidget>

class HistoryStore;
class Settings;

// A quiet one-line notice under the history panel's header while measurements or settings
// can't be saved ("Measurements can't be saved: disk full"), hidden again after the next
// successful save; and, after a history file that could not be read, where it was kept.
class SaveProblemNotice : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 24;

    SaveProblemNotice(HistoryStore &store, Settings &settings, QWidget *parent = nullptr);

    // The sentence shown; empty while there is nothing to tell.
    QString text() const { return m_text; }

    struct Facts {
        QString historyProblem;
        QString settingsProblem;
        // Set when the history file found at start could not be read.
        QString unreadableFileName;
        // The name it was kept under, once moved aside.
        QString keptAs;
    };
    static QString sentence(const Facts &facts);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    HistoryStore &m_store;
    Settings &m_settings;
    QString m_text;
};
