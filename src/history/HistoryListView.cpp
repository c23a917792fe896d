#include "HistoryListView.h"

#include "history/HistoryListModel.h"
#include "history/HistoryRowDelegate.h"
#include "history/HistoryRowStates.h"
#include "store/HistoryStore.h"
#include "theme/MenuStyle.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// The delete button's reach above its row, with a pixel for antialiasing.
constexpr int DeleteReach = int(HistoryRow::DeleteOffset) + 1;
constexpr int WheelStep = 24;

} // namespace

HistoryListView::HistoryListView(HistoryListModel &model, HistoryRowStates &states, QWidget *parent)
    : QListView(parent)
    , m_model(model)
    , m_states(states)
    , m_delegate(new HistoryRowDelegate(states, this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicking a row's buttons must not take the keyboard from a note being typed.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setUniformItemSizes(false);
    setLayoutMode(QListView::SinglePass);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAttribute(Qt::WA_TranslucentBackground);

    setItemDelegate(m_delegate);
    setModel(&m_model);

    connect(m_delegate, &HistoryRowDelegate::partClicked, this, &HistoryListView::onPartClicked);
    connect(m_delegate, &HistoryRowDelegate::noteFieldPressed, this, &HistoryListView::editNote);
    connect(m_delegate, &HistoryRowDelegate::noteEditingStarted, this,
            [this] { emit noteEditingChanged(true); });
    connect(m_delegate, &HistoryRowDelegate::noteEditingEnded, this,
            [this] { emit noteEditingChanged(false); });
    connect(&m_states, &HistoryRowStates::changed, this, &HistoryListView::updateRow);
    verticalScrollBar()->setSingleStep(WheelStep);
}

QUuid HistoryListView::idAt(const QModelIndex &index) const
{
    return index.data(HistoryListModel::IdRole).toUuid();
}

QModelIndex HistoryListView::rowAt(const QPoint &point) const
{
    const QUuid hovered = m_states.hovered();
    if (!hovered.isNull()) {
        const int row = m_model.rowForId(hovered);
        if (row >= 0) {
            const QModelIndex index = m_model.index(row);
            if (m_delegate->partAt(visualRect(index), index, point) == HistoryRow::Part::Delete)
                return index;
        }
    }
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
    m_states.copyValue(idAt(index), index.data(Qt::DisplayRole).toString());
}

void HistoryListView::copyNote(const QModelIndex &index)
{
    m_states.copyNote(idAt(index), index.data(HistoryListModel::NoteRole).toString());
}

void HistoryListView::clearNote(const QModelIndex &index)
{
    m_model.setData(index, QString(), Qt::EditRole);
}

void HistoryListView::deleteRow(const QModelIndex &index)
{
    m_model.store().remove(idAt(index));
}

void HistoryListView::editNote(const QModelIndex &index, const QPoint &point)
{
    if (!index.isValid())
        return;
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
    if (point.isNull())
        editor->end(false);
    else
        editor->setCursorPosition(editor->cursorPositionAt(editor->mapFrom(viewport(), point)));
}

QMenu *HistoryListView::contextMenuFor(const QModelIndex &index, QWidget *parent)
{
    QMenu *menu = MenuStyle::panelMenu(parent);
    const QPersistentModelIndex row(index);
    const HistoryRow shown = m_delegate->rowFor(index);
    menu->addAction(shown.copyLabel(), this, [this, row] {
        if (row.isValid())
            copyValue(row);
    });
    if (!shown.note.isEmpty()) {
        menu->addAction(QStringLiteral("Copy note"), this, [this, row] {
            if (row.isValid())
                copyNote(row);
        });
    }
    QAction *remove = menu->addAction(QStringLiteral("Delete"), this, [this, row] {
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
    viewport()->update(visualRect(m_model.index(row)).adjusted(0, -DeleteReach, 0, 0));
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
    if (index.isValid() && m_delegate->editorEvent(event, &m_model, option, index)) {
        m_pressed = index;
        event->accept();
        return;
    }
    m_pressed = QPersistentModelIndex();
    event->ignore();
}

void HistoryListView::mouseReleaseEvent(QMouseEvent *event)
{
    QModelIndex index = rowAt(event->position().toPoint());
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
    updateHover(event->position().toPoint());
    const HistoryRow::Part part = partAt(event->position().toPoint());
    viewport()->setCursor(part == HistoryRow::Part::NoteField ? Qt::IBeamCursor : Qt::ArrowCursor);
    event->ignore();
}

void HistoryListView::leaveEvent(QEvent *event)
{
    QListView::leaveEvent(event);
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
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void HistoryListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                  const QList<int> &roles)
{
    // A row's height follows its kind and place alone, never its data: QListView would lay out
    // every row again for a changed note or unit, so only the changed rows are repainted.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // A note that became empty or not shows or hides its buttons, which resizes the field.
    if (m_delegate->noteEditor())
        updateEditorGeometries();
}
