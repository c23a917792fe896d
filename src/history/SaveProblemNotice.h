#pragma once

#include <QWidget>

class HistoryStore;

// A quiet one-line notice under the history panel's header while measurements can't be saved
// ("Measurements can't be saved: disk full"). Hidden again after the next successful save.
class SaveProblemNotice : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 24;

    explicit SaveProblemNotice(HistoryStore &store, QWidget *parent = nullptr);

    // The sentence shown; empty while saves succeed.
    QString text() const { return m_text; }

    static QString sentence(const QString &problem);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showProblem(const QString &problem);

    QString m_text;
};
