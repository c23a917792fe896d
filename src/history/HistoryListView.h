#pragma once

#include "history/HistoryRow.h"
#include "theme/PaintedControls.h"

#include <QAbstractItemView>
#include <QUuid>

class HistoryListModel;
class HistoryRowDelegate;
class HistoryRowStates;
class QMenu;

// The scrolling list of the history: rows are painted by the delegate only when they scroll
// into view, without scroll bars. Rows are placed by arithmetic (every day title is as tall as
// every other, and every measurement row too), so a list of a million rows is laid out in the
// time of a few. Presses on a row's parts act; presses anywhere else are left
// to the panel, which moves by them. Once the panel has the keyboard, Tab reaches each part of
// each row in turn (arrows move between rows) and Space or Return presses it; a click never
// gives the list the focus. The rows on screen and their parts are described to assistive
// technology as painted controls.
class HistoryListView : public QAbstractItemView, public PaintedControls {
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

    // The part the keyboard is on (a row and one of its parts), or none.
    QModelIndex keyRow() const { return m_keyRow; }
    HistoryRow::Part keyPart() const { return m_keyPart; }

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    // The height of all rows with their padding.
    int contentHeight() const;

    QList<PaintedControl> paintedControls() const override;
    void pressPaintedControl(const QList<int> &path) override;

signals:
    // A note is being typed (the panel must take the keyboard) or no longer.
    void noteEditingChanged(bool editing);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection &) const override { return {}; }
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = {}) override;

private:
    // Where a row starts, counted from the top of the first, and its height.
    int rowTop(int row) const;
    int rowHeight(int row) const;
    // The row whose item holds the content's y, or -1.
    int rowAtY(int y) const;
    void onPartClicked(HistoryRow::Part part, const QModelIndex &index);
    void updateHover(const QPoint &point);
    QUuid idAt(const QModelIndex &index) const;
    QList<QModelIndex> rowsOnScreen() const;
    QModelIndex measurementRow(int from, int step) const;
    void pressPart(HistoryRow::Part part, const QModelIndex &index);
    // Moves the keyboard to a row's part (scrolling it into view), or clears it.
    void setKeyPart(const QModelIndex &index, HistoryRow::Part part);
    bool stepKeyPart(bool next);
    QRectF partRect(const QModelIndex &index, HistoryRow::Part part) const;

    HistoryListModel &m_model;
    HistoryRowStates &m_states;
    HistoryRowDelegate *m_delegate;
    QPersistentModelIndex m_pressed;
    QPersistentModelIndex m_keyRow;
    HistoryRow::Part m_keyPart = HistoryRow::Part::None;
};
