#pragma once

#include "history/HistoryRow.h"

#include <QListView>
#include <QUuid>

class HistoryListModel;
class HistoryRowDelegate;
class HistoryRowStates;
class QMenu;

// The scrolling list of the history: rows are painted by the delegate only when they scroll
// into view, without scroll bars. Presses on a row's parts act; presses anywhere else are left
// to the panel, which moves by them.
class HistoryListView : public QListView {
    Q_OBJECT
public:
    HistoryListView(HistoryListModel &model, HistoryRowStates &states, QWidget *parent = nullptr);

    HistoryListModel &historyModel() const { return m_model; }
    HistoryRowDelegate *rowDelegate() const { return m_delegate; }

    // The measurement row at a viewport point, counting the hovered row's delete button, which
    // reaches above the row; an invalid index elsewhere.
    QModelIndex rowAt(const QPoint &point) const;
    HistoryRow::Part partAt(const QPoint &point) const;

    // What the row's parts and context menu do.
    void copyValue(const QModelIndex &index);
    void copyNote(const QModelIndex &index);
    void clearNote(const QModelIndex &index);
    void deleteRow(const QModelIndex &index);
    // Opens the note's line edit with the cursor at a viewport point (or at the end).
    void editNote(const QModelIndex &index, const QPoint &point = {});

    // The row's context menu: "Copy 240pt", "Copy note" when there is a note, "Delete".
    QMenu *contextMenuFor(const QModelIndex &index, QWidget *parent);

    // Repaints the row of a measurement (its view state changed).
    void updateRow(const QUuid &id);

signals:
    // A note is being typed (the panel must take the keyboard) or no longer.
    void noteEditingChanged(bool editing);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = {}) override;

private:
    void onPartClicked(HistoryRow::Part part, const QModelIndex &index);
    void updateHover(const QPoint &point);
    QUuid idAt(const QModelIndex &index) const;

    HistoryListModel &m_model;
    HistoryRowStates &m_states;
    HistoryRowDelegate *m_delegate;
    QPersistentModelIndex m_pressed;
};
