#pragma once

#include <QAbstractButton>
#include <optional>

class IconButton;
class HistoryStore;
class Scheduler;

// The header's clear-all control: a trash button that turns into a red "Clear?" for three
// seconds; pressing "Clear?" empties the history. Shown only while there is something to clear.
class ClearAllButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int ConfirmMs = 3000;

    ClearAllButton(HistoryStore &store, Scheduler &scheduler, QWidget *parent = nullptr);

    bool confirming() const { return m_confirming; }
    // The trash button's action: ask for confirmation.
    void requestConfirmation();
    // The "Clear?" button's action.
    void confirm();

    QAbstractButton *trashButton() const;
    QAbstractButton *confirmButton() const { return m_confirmButton; }

    QSize sizeHint() const override;

signals:
    void confirmingChanged(bool confirming);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setConfirming(bool confirming);
    void refresh();

    HistoryStore &m_store;
    Scheduler &m_scheduler;
    IconButton *m_trash;
    QAbstractButton *m_confirmButton;
    bool m_confirming = false;
    struct Shown {
        bool visible;
        bool confirming;
        bool operator==(const Shown &) const = default;
    };
    std::optional<Shown> m_shown;
    // Each confirmation's own timeout; one from an earlier confirmation does nothing.
    quint64 m_confirmation = 0;
};
