#pragma once

#include "history/HistoryRow.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QUuid>

class HistoryRowStates;
class QLineEdit;

// Paints the history list's rows (day titles and measurements) and turns presses on the parts of
// a measurement row into signals. The note is typed in a real line edit laid over the note
// field; every keystroke is written through the model at once.
class HistoryRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The list's padding around all rows and the spacing between consecutive rows.
    static constexpr qreal ListPadding = 10;
    static constexpr qreal RowSpacing = 4;

    explicit HistoryRowDelegate(HistoryRowStates &states, QObject *parent = nullptr);

    // An item's height in the list: a day title or a measurement, with the padding above the
    // first and below the last. Every title is as tall as every other, and every measurement
    // row too, so the list places its rows without asking each one.
    static int itemHeight(bool title, bool first, bool last);
    // The row's own rectangle inside its item (without spacing and padding).
    static QRectF rowRect(const QRect &itemRect, const QModelIndex &index);
    // The row as painted now, from the model and the row's view state.
    HistoryRow rowFor(const QModelIndex &index) const;
    HistoryRow::Part partAt(const QRect &itemRect, const QModelIndex &index,
                            const QPointF &point) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The id whose note is being typed, or a null id.
    QUuid editingId() const { return m_editingId; }
    QLineEdit *noteEditor() const;
    // Follows the row's note highlight while it is being typed in.
    void updateEditorLook() const;

signals:
    // A click (press and release on the same part) on a part of the row at index.
    void partClicked(HistoryRow::Part part, const QModelIndex &index);
    // A press in the note field: editing starts there.
    void noteFieldPressed(const QModelIndex &index, const QPoint &position);
    void noteEditingStarted();
    void noteEditingEnded();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void paintDayTitle(QPainter &painter, const QRect &itemRect, const QModelIndex &index) const;

    HistoryRowStates &m_states;
    QPersistentModelIndex m_pressedIndex;
    HistoryRow::Part m_pressedPart = HistoryRow::Part::None;
    mutable QUuid m_editingId;
    mutable QLineEdit *m_editor = nullptr;
};
