/*
 * Draws HistoryListModel's rows through HistoryRowDelegate in a QAbstractItemView whose geometry
 * is computed, not stored: a row's top follows from the two row heights and the model's count of
 * titles above it, so lookups stay binary searches. Mouse presses are taken only on a row's parts
 * and otherwise left to the panel; hover and copy feedback live in HistoryRowStates, note editing
 * in the delegate. Keyboard focus is a row and one of its reachable parts, stepped by Tab and the
 * arrows and painted as a ring after the rows. The rows on screen are also offered to assistive
 * technology as painted controls, addressed by the path {row on screen, part}.
 */
#include "HistoryListView.h"

#include "history/HistoryListModel.h"
#include "history/HistoryRowDelegate.h"
#include "history/HistoryRowStates.h"
#include "store/HistoryStore.h"
#include "theme/Announcer.h"
#include "theme/KeyboardReach.h"
#include "theme/MenuStyle.h"
#include "theme/PaintedControlsAccessible.h"
#include "theme/Theme.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// The delete button's reach above its row, with a pixel for antialiasing.
constexpr int DeleteReach = int(HistoryRow::DeleteOffset) + 1;
// Pixels per wheel step, set as the vertical scroll bar's single step.
constexpr int WheelStep = 24;
// Width of the focus ring's pen and its distance from the part it surrounds.
constexpr qreal FocusRingWidth = 2;
constexpr qreal FocusRingGap = 2;

} // namespace

HistoryListView::HistoryListView(HistoryListModel &model, HistoryRowStates &states, QWidget *parent)
    : QAbstractItemView(parent)
    , m_model(model)
    , m_states(states)
    , m_delegate(new HistoryRowDelegate(states, this))
{
    setFrameShape(QFrame::NoFrame);
    // Both scroll bars stay hidden, but the vertical one still holds the scroll offset and its
    // range.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicking a row's buttons must not take the keyboard from a note being typed; Tab reaches
    // them once the panel has it.
    setFocusPolicy(Qt::TabFocus);
    setProperty(KeyboardReach::PaintsOwnFocusProperty, true);
    PaintedControlsAccessible::install();
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAttribute(Qt::WA_TranslucentBackground);

    setItemDelegate(m_delegate);
    setModel(&m_model);

    // The delegate reports clicks on row parts; the view turns them into copies, edits and
    // deletions.
    connect(m_delegate, &HistoryRowDelegate::partClicked, this, &HistoryListView::onPartClicked);
    connect(m_delegate, &HistoryRowDelegate::noteFieldPressed, this, &HistoryListView::editNote);
    connect(m_delegate, &HistoryRowDelegate::noteEditingStarted, this,
            [this] { emit noteEditingChanged(true); });
    connect(m_delegate, &HistoryRowDelegate::noteEditingEnded, this,
            [this] { emit noteEditingChanged(false); });
    // A row's state change repaints only that row.
    connect(&m_states, &HistoryRowStates::changed, this, &HistoryListView::updateRow);
    verticalScrollBar()->setSingleStep(WheelStep);

    // Assistive technology is told when the rows on screen change.
    const auto rowsChanged = [this] { PaintedControlsAccessible::controlsChanged(this); };
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    // rowsInserted is handled by the override below; removals and resets recompute the scroll
    // range here.
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(&m_model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    // Scrolling changes which rows are on screen, and with them the painted controls' paths.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, rowsChanged);
}

QUuid HistoryListView::idAt(const QModelIndex &index) const
{
    return index.data(HistoryListModel::IdRole).toUuid();
}

QModelIndex HistoryListView::rowAt(const QPoint &point) const
{
    // The hovered row's delete button reaches DeleteReach pixels above its row, into the row
    // above, so a point on it belongs to the hovered row and is checked first.
    const QUuid hovered = m_states.hovered();
    if (!hovered.isNull()) {
        const int row = m_model.rowForId(hovered);
        if (row >= 0) {
            const QModelIndex index = m_model.index(row);
            if (m_delegate->partAt(visualRect(index), index, point) == HistoryRow::Part::Delete)
                return index;
        }
    }
    // Otherwise only measurement rows count, and only inside the area HistoryRowDelegate::rowRect
    // gives within the item; title rows and the space around a row yield an invalid index.
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || m_model.kind(index.row()) != HistoryListModel::RowKind::Measurement)
        return {};
    return HistoryRowDelegate::rowRect(visualRect(index), index).contains(point) ? index
                                                                                 : QModelIndex();
}

HistoryRow::Part HistoryListView::partAt(const QPoint &point) const
{
    const QModelIndex index = rowAt(point);
    return index.isValid() ? m_delegate->partAt(visualRect(index), index, point)
                           : HistoryRow::Part::None;
}

void HistoryListView::copyValue(const QModelIndex &index)
{
    // DisplayRole is the value as shown, number and unit together, so the copy matches the row's
    // text.
    const QString value = index.data(Qt::DisplayRole).toString();
    m_states.copyValue(idAt(index), value);
    Announcer::announce(this, tr("Copied %1").arg(value));
}

void HistoryListView::copyNote(const QModelIndex &index)
{
    const QString note = index.data(HistoryListModel::NoteRole).toString();
    // Announced only when HistoryRowStates::copyNote returns true.
    if (m_states.copyNote(idAt(index), note))
        Announcer::announce(this, tr("Copied note %1").arg(note));
}

void HistoryListView::clearNote(const QModelIndex &index)
{
    // Goes through setData, so the store is changed and the row repaints through its noteChanged
    // signal.
    m_model.setData(index, QString(), Qt::EditRole);
}

void HistoryListView::deleteRow(const QModelIndex &index)
{
    // The row goes away through the store's removed signal and the model's row removal.
    m_model.store().remove(idAt(index));
}

void HistoryListView::editNote(const QModelIndex &index, const QPoint &point)
{
    if (!index.isValid())
        return;
    // When the row is already being edited no new editor opens; only focus and the cursor are set
    // below.
    if (m_delegate->editingId() != idAt(index)) {
        // One note at a time, whether or not the other field has lost the keyboard yet.
        if (QLineEdit *open = m_delegate->noteEditor()) {
            commitData(open);
            closeEditor(open, QAbstractItemDelegate::NoHint);
        }
        edit(index);
    }
    QLineEdit *editor = m_delegate->noteEditor();
    if (!editor)
        return;
    editor->setFocus(Qt::MouseFocusReason);
    // With no point the cursor goes to the end; a click puts it at the clicked character, mapped
    // from viewport to editor.
    if (point.isNull())
        editor->end(false);
    else
        editor->setCursorPosition(editor->cursorPositionAt(editor->mapFrom(viewport(), point)));
}

QMenu *HistoryListView::contextMenuFor(const QModelIndex &index, QWidget *parent)
{
    QMenu *menu = MenuStyle::panelMenu(parent);
    // A persistent index follows the row through model changes, and each action checks it is still
    // valid, since the menu may be answered after the row is gone.
    const QPersistentModelIndex row(index);
    const HistoryRow shown = m_delegate->rowFor(index);
    menu->addAction(shown.copyLabel(), this, [this, row] {
        if (row.isValid())
            copyValue(row);
    });
    // Copy note is offered only for rows that have a note.
    if (!shown.note.isEmpty()) {
        menu->addAction(tr("Copy note"), this, [this, row] {
            if (row.isValid())
                copyNote(row);
        });
    }
    QAction *remove = menu->addAction(tr("Delete"), this, [this, row] {
        if (row.isValid())
            deleteRow(row);
    });
    MenuStyle::setRole(remove, MenuStyle::Role::Destructive);
    return menu;
}

void HistoryListView::updateRow(const QUuid &id)
{
    const int row = m_model.rowForId(id);
    if (row < 0)
        return;
    // Widened upward by DeleteReach so the delete button drawn above the row is repainted too.
    viewport()->update(visualRect(m_model.index(row)).adjusted(0, -DeleteReach, 0, 0));
    // The row being edited also refreshes its editor's look and placement.
    if (id == m_delegate->editingId()) {
        m_delegate->updateEditorLook();
        updateEditorGeometries();
    }
}

void HistoryListView::onPartClicked(HistoryRow::Part part, const QModelIndex &index)
{
    switch (part) {
    case HistoryRow::Part::CopyValue:
        copyValue(index);
        break;
    case HistoryRow::Part::CopyNote:
        copyNote(index);
        break;
    case HistoryRow::Part::ClearNote:
        clearNote(index);
        break;
    case HistoryRow::Part::Delete:
        deleteRow(index);
        break;
    case HistoryRow::Part::NoteField:
    case HistoryRow::Part::None:
        break;
    }
}

// Only presses on a row's parts are taken; the rest reach the panel, which moves by them.
void HistoryListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = rowAt(event->position().toPoint());
    QStyleOptionViewItem option;
    option.rect = index.isValid() ? visualRect(index) : QRect();
    // The delegate decides whether the press hit a part; the row is remembered so the release can
    // reach it.
    if (index.isValid() && m_delegate->editorEvent(event, &m_model, option, index)) {
        m_pressed = index;
        event->accept();
        return;
    }
    // Unclaimed presses are ignored and go on to the panel, which moves by them.
    m_pressed = QPersistentModelIndex();
    event->ignore();
}

void HistoryListView::mouseReleaseEvent(QMouseEvent *event)
{
    QModelIndex index = rowAt(event->position().toPoint());
    // A release off every row goes to the pressed row, so the delegate sees the end of the press
    // it took even after the pointer left the row.
    if (!index.isValid())
        index = m_pressed;
    m_pressed = QPersistentModelIndex();
    QStyleOptionViewItem option;
    option.rect = index.isValid() ? visualRect(index) : QRect();
    if (m_delegate->editorEvent(event, &m_model, option, index))
        event->accept();
    else
        event->ignore();
}

void HistoryListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second click on a button is one more click, never an edit request of the view.
    mousePressEvent(event);
}

void HistoryListView::mouseMoveEvent(QMouseEvent *event)
{
    // The move is ignored after hover and cursor are set, so the panel still gets it while
    // dragging.
    updateHover(event->position().toPoint());
    const HistoryRow::Part part = partAt(event->position().toPoint());
    viewport()->setCursor(part == HistoryRow::Part::NoteField ? Qt::IBeamCursor : Qt::ArrowCursor);
    event->ignore();
}

void HistoryListView::leaveEvent(QEvent *event)
{
    QAbstractItemView::leaveEvent(event);
    // Clearing the hover hides the delete button once the pointer leaves.
    m_states.setHovered(QUuid());
}

void HistoryListView::updateHover(const QPoint &point)
{
    const QModelIndex index = rowAt(point);
    m_states.setHovered(index.isValid() ? idAt(index) : QUuid());
}

void HistoryListView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = rowAt(event->pos());
    if (!index.isValid()) {
        event->ignore();
        return;
    }
    QMenu *menu = contextMenuFor(index, this);
    // The menu deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void HistoryListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                  const QList<int> &roles)
{
    // A row's height follows its kind and place alone, never its data: only the changed rows
    // are repainted.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // A note that became empty or not shows or hides its buttons, which resizes the field.
    if (m_delegate->noteEditor())
        updateEditorGeometries();
}

// The measurement row after (step 1) or before (step -1) model row `from`, or none.
QModelIndex HistoryListView::measurementRow(int from, int step) const
{
    // from may be -1 or rowCount to search from either end; title rows are stepped over.
    for (int row = from + step; row >= 0 && row < m_model.rowCount(); row += step) {
        if (m_model.kind(row) == HistoryListModel::RowKind::Measurement)
            return m_model.index(row);
    }
    return {};
}

QRectF HistoryListView::partRect(const QModelIndex &index, HistoryRow::Part part) const
{
    const QRectF row = HistoryRowDelegate::rowRect(visualRect(index), index);
    return m_delegate->rowFor(index).geometry(row).rectOf(part);
}

void HistoryListView::pressPart(HistoryRow::Part part, const QModelIndex &index)
{
    // The note field opens the editor instead of being clicked.
    if (part == HistoryRow::Part::NoteField)
        editNote(index);
    else
        onPartClicked(part, index);
}

void HistoryListView::setKeyPart(const QModelIndex &index, HistoryRow::Part part)
{
    const QModelIndex before = m_keyRow;
    m_keyRow = index;
    m_keyPart = index.isValid() ? part : HistoryRow::Part::None;
    // The delete button shows on the row the keyboard is on, as it does under the pointer.
    m_states.setHovered(index.isValid() ? idAt(index) : QUuid());
    // The previous row is repainted to drop its ring and the new one to show it, both widened for
    // the delete button above.
    if (before.isValid())
        viewport()->update(visualRect(before).adjusted(0, -DeleteReach, 0, 0));
    if (!index.isValid())
        return;
    // Scrolled into view first, so the accessibility path below finds the row on screen.
    scrollTo(index);
    viewport()->update(visualRect(index).adjusted(0, -DeleteReach, 0, 0));
    const QList<QModelIndex> shown = rowsOnScreen();
    // The path is the row's index among rowsOnScreen and the part's index among reachableParts,
    // the same pair pressPaintedControl reads; nothing is reported when either is missing.
    const int row = int(shown.indexOf(index));
    const int partIndex = int(m_delegate->rowFor(index).reachableParts().indexOf(part));
    if (row >= 0 && partIndex >= 0)
        PaintedControlsAccessible::focusMoved(this, {row, partIndex});
}

// Tab and Shift+Tab inside the list: the next part of the row, then the next row's first part.
// False at either end, where the focus leaves the list.
bool HistoryListView::stepKeyPart(bool next)
{
    if (!m_keyRow.isValid())
        return false;
    const QModelIndex index = m_keyRow;
    const QList<HistoryRow::Part> parts = m_delegate->rowFor(index).reachableParts();
    // at is -1 when the current part is not among the row's parts; Tab then lands on the first
    // part, while Shift+Tab moves to the previous row.
    const int at = int(parts.indexOf(m_keyPart));
    const int step = next ? 1 : -1;
    if (at + step >= 0 && at + step < parts.size()) {
        setKeyPart(index, parts.at(at + step));
        return true;
    }
    const QModelIndex other = measurementRow(index.row(), step);
    if (!other.isValid())
        return false;
    const QList<HistoryRow::Part> otherParts = m_delegate->rowFor(other).reachableParts();
    // Entering a row from above starts at its first part, from below at its last.
    setKeyPart(other, next ? otherParts.first() : otherParts.last());
    return true;
}

bool HistoryListView::focusNextPrevChild(bool next)
{
    // Only while the list itself has focus does Tab walk the parts; past either end the normal
    // focus chain takes over.
    if (hasFocus() && stepKeyPart(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void HistoryListView::focusInEvent(QFocusEvent *event)
{
    QAbstractItemView::focusInEvent(event);
    // Coming back restores the last key part, scrolls to it and repaints its ring.
    if (m_keyRow.isValid()) {
        setKeyPart(m_keyRow, m_keyPart);
        return;
    }
    // Shift+Tab enters at the last part of the last measurement, Tab at the first part of the
    // first.
    const bool backwards = event->reason() == Qt::BacktabFocusReason;
    const QModelIndex first =
        backwards ? measurementRow(m_model.rowCount(), -1) : measurementRow(-1, 1);
    if (first.isValid()) {
        const QList<HistoryRow::Part> parts = m_delegate->rowFor(first).reachableParts();
        setKeyPart(first, backwards ? parts.last() : parts.first());
    }
}

void HistoryListView::focusOutEvent(QFocusEvent *event)
{
    QAbstractItemView::focusOutEvent(event);
    // Repaints the key row so its ring, painted only with focus, disappears.
    if (m_keyRow.isValid())
        viewport()->update(visualRect(m_keyRow).adjusted(0, -DeleteReach, 0, 0));
}

void HistoryListView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        const QModelIndex other =
            m_keyRow.isValid() ? measurementRow(m_keyRow.row(), step) : measurementRow(-1, 1);
        if (other.isValid()) {
            const QList<HistoryRow::Part> parts = m_delegate->rowFor(other).reachableParts();
            setKeyPart(other, parts.contains(m_keyPart) ? m_keyPart : parts.first());
        }
        event->accept();
        return;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Space and Enter press the key part; with no key row they fall through to the panel.
        if (m_keyRow.isValid()) {
            pressPart(m_keyPart, m_keyRow);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Other keys (typing to filter, Esc) are the panel's.
    event->ignore();
}

int HistoryListView::rowHeight(int row) const
{
    const int last = m_model.rowCount() - 1;
    // The height depends on kind and on being first or last, never on the row's data.
    return HistoryRowDelegate::itemHeight(m_model.kind(row) == HistoryListModel::RowKind::DayTitle,
                                          row == 0, row == last);
}

// The first row has the list's padding above it; every other row is a title or a measurement of
// the one height of its kind.
int HistoryListView::rowTop(int row) const
{
    if (row <= 0)
        return 0;
    const int titleHeight = HistoryRowDelegate::itemHeight(true, false, false);
    const int measurementHeight = HistoryRowDelegate::itemHeight(false, false, false);
    const bool firstIsTitle = m_model.kind(0) == HistoryListModel::RowKind::DayTitle;
    // titlesBefore counts titles above row, including row 0 when it is a title, whose height the
    // first row's own height already covers. Example: rows title, measurement, measurement, title,
    // measurement: rowTop(4) is the first height plus two measurement heights and one title
    // height.
    const int laterTitles = m_model.titlesBefore(row) - (firstIsTitle ? 1 : 0);
    // The first row's height also depends on whether it is the last.
    const int first = HistoryRowDelegate::itemHeight(firstIsTitle, true, m_model.rowCount() == 1);
    return first + (row - 1 - laterTitles) * measurementHeight + laterTitles * titleHeight;
}

int HistoryListView::contentHeight() const
{
    const int count = m_model.rowCount();
    return count == 0 ? 0 : rowTop(count - 1) + rowHeight(count - 1);
}

int HistoryListView::rowAtY(int y) const
{
    const int count = m_model.rowCount();
    // Points outside the content have no row.
    if (count == 0 || y < 0 || y >= contentHeight())
        return -1;
    int low = 0;
    int high = count - 1;
    while (low < high) {
        // Finds the last row whose top is not below y; middle rounds up so the loop still narrows
        // when low is high - 1.
        const int middle = low + (high - low + 1) / 2;
        if (rowTop(middle) <= y)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

QRect HistoryListView::visualRect(const QModelIndex &index) const
{
    // Indexes of another model get an empty rect.
    if (!index.isValid() || index.model() != &m_model)
        return {};
    const int row = index.row();
    // Rows span the viewport's width; their top is shifted by the scroll value.
    return QRect(0, rowTop(row) - verticalOffset(), viewport()->width(), rowHeight(row));
}

QModelIndex HistoryListView::indexAt(const QPoint &point) const
{
    if (point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int row = rowAtY(point.y() + verticalOffset());
    return row < 0 ? QModelIndex() : m_model.index(row);
}

void HistoryListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    int value = verticalScrollBar()->value();
    // rect is in viewport coordinates, so each case shifts the scroll value by how far the row
    // must move. A row above the area is brought to the top; one below is brought to the bottom,
    // but never past its own top when it is taller than the area.
    if (hint == PositionAtTop || (hint == EnsureVisible && rect.top() < area.top()))
        value += rect.top();
    else if (hint == PositionAtBottom || (hint == EnsureVisible && rect.bottom() > area.bottom()))
        value += std::min(rect.top(), rect.bottom() - area.height() + 1);
    else if (hint == PositionAtCenter)
        value += rect.top() - (area.height() - rect.height()) / 2;
    verticalScrollBar()->setValue(value);
}

QModelIndex HistoryListView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // The keyboard moves between rows' parts (keyPressEvent), not a current item.
    return currentIndex();
}

int HistoryListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

void HistoryListView::updateGeometries()
{
    const int height = viewport()->height();
    // The range is the content beyond one page; content shorter than the viewport leaves it at 0.
    verticalScrollBar()->setPageStep(height);
    verticalScrollBar()->setRange(0, std::max(0, contentHeight() - height));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void HistoryListView::scrollContentsBy(int dx, int dy)
{
    // Moves the open note editor along with the rows.
    viewport()->scroll(dx, dy);
}

void HistoryListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // New rows change the content height and move the rows below, so the range is recomputed and
    // everything repainted.
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void HistoryListView::paintEvent(QPaintEvent *event)
{
    {
        // The row painter lives in its own scope so it has ended before the focus ring's painter
        // opens on the same viewport.
        QPainter rows(viewport());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QRect area = event->rect();
        const int offset = verticalOffset();
        const int count = m_model.rowCount();
        // Starts at the row under the area's top; above the content that is row 0, below it count,
        // which paints nothing.
        int row = rowAtY(area.top() + offset);
        if (row < 0)
            row = area.top() + offset < 0 ? 0 : count;
        for (; row < count; ++row) {
            const QModelIndex index = m_model.index(row);
            option.rect = visualRect(index);
            // Painting stops at the first row starting below the area.
            if (option.rect.top() > area.bottom())
                break;
            m_delegate->paint(&rows, option, index);
        }
    }
    // The ring shows only while the list has focus and a key row.
    if (!hasFocus() || !m_keyRow.isValid())
        return;
    const QRectF part = partRect(m_keyRow, m_keyPart);
    if (part.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::cyan(), FocusRingWidth));
    const QRectF ring = part.adjusted(-FocusRingGap, -FocusRingGap, FocusRingGap, FocusRingGap);
    // A radius of half the shorter side makes the ring a capsule.
    const qreal radius = std::min(ring.width(), ring.height()) / 2;
    painter.drawRoundedRect(ring, radius, radius);
}

QList<QModelIndex> HistoryListView::rowsOnScreen() const
{
    QList<QModelIndex> rows;
    const QRect shown = viewport()->rect();
    // Walks down from the row at the viewport's top-left corner, one pixel in, keeping the rows
    // that intersect the viewport.
    for (QModelIndex index = indexAt(shown.topLeft() + QPoint(1, 1)); index.isValid();
         index = m_model.index(index.row() + 1)) {
        const QRect rect = visualRect(index);
        if (rect.top() > shown.bottom())
            break;
        if (rect.intersects(shown))
            rows.append(index);
    }
    if (rows.isEmpty() && m_model.rowCount() > 0 && !indexAt(QPoint(1, 1)).isValid()) {
        // The padding above the first row: start from the top.
        for (int row = 0; row < m_model.rowCount(); ++row) {
            const QRect rect = visualRect(m_model.index(row));
            if (rect.top() > shown.bottom())
                break;
            if (rect.intersects(shown))
                rows.append(m_model.index(row));
        }
    }
    return rows;
}

QList<PaintedControl> HistoryListView::paintedControls() const
{
    QList<PaintedControl> controls;
    // Rects are in the view's coordinates: viewport positions shifted by the viewport's offset.
    const QPoint offset = viewport()->pos();
    for (const QModelIndex &index : rowsOnScreen()) {
        PaintedControl row;
        row.pressable = false;
        // Title rows are static text with no children and nothing to press.
        if (m_model.kind(index.row()) == HistoryListModel::RowKind::DayTitle) {
            row.role = QAccessible::StaticText;
            row.name = index.data(Qt::DisplayRole).toString();
            row.rect = visualRect(index).translated(offset);
            controls.append(row);
            continue;
        }
        const HistoryRow painted = m_delegate->rowFor(index);
        row.role = QAccessible::ListItem;
        row.name = painted.accessibleName();
        row.rect =
            HistoryRowDelegate::rowRect(visualRect(index), index).toRect().translated(offset);
        // Each reachable part becomes a child in the order of reachableParts, so its index matches
        // the second entry of the focus and press paths.
        for (const HistoryRow::Part part : painted.reachableParts()) {
            PaintedControl control;
            control.role = part == HistoryRow::Part::NoteField ? QAccessible::EditableText
                                                               : QAccessible::Button;
            control.name = painted.partName(part);
            if (part == HistoryRow::Part::NoteField)
                control.value = painted.note;
            control.rect = partRect(index, part).toRect().translated(offset);
            control.focused = hasFocus() && index == m_keyRow && part == m_keyPart;
            row.children.append(control);
        }
        controls.append(row);
    }
    return controls;
}

void HistoryListView::pressPaintedControl(const QList<int> &path)
{
    const QList<QModelIndex> shown = rowsOnScreen();
    // path is {row among rowsOnScreen, part among its reachableParts}, as paintedControls built
    // them; any other shape, or a title row, is ignored.
    if (path.size() != 2 || path[0] < 0 || path[0] >= shown.size())
        return;
    const QModelIndex index = shown.at(path[0]);
    if (m_model.kind(index.row()) != HistoryListModel::RowKind::Measurement)
        return;
    const QList<HistoryRow::Part> parts = m_delegate->rowFor(index).reachableParts();
    if (path[1] >= 0 && path[1] < parts.size())
        pressPart(parts.at(path[1]), index);
}
