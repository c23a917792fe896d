/*
 * Item delegate for the history list: paints day titles and measurement rows, maps mouse presses
 * and tooltips to row parts, and runs an inline QLineEdit for notes. For each call it rebuilds a
 * HistoryRow from the model roles and the id-keyed levels in HistoryRowStates, then places it with
 * rowRect(). Painting, hit-testing, tooltips and editor placement therefore share one geometry.
 * One editor at a time is tracked in m_editor and m_editingId. createEditor sets them and emits
 * noteEditingStarted; destroyEditor clears them and emits noteEditingEnded. Clicks are matched
 * across press and release through m_pressedIndex and m_pressedPart.
 */
#include "HistoryRowDelegate.h"

#include "history/HistoryListModel.h"
#include "history/HistoryRowStates.h"
#include "store/NoteText.h"
#include "theme/Theme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr qreal TitleFontSize = 10;
constexpr qreal TitleTracking = 1.2;
constexpr qreal TitlePaddingX = 6;
constexpr qreal TitlePaddingTop = 10;
constexpr qreal TitlePaddingBottom = 2;
constexpr qreal EditorSelectionOpacity = 0.35;

QFont titleFont()
{
    QFont font = Theme::font(TitleFontSize, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, TitleTracking);
    return font;
}

qreal titleHeight()
{
    // Computed once on first call; later calls reuse the stored value.
    static const qreal height =
        TitlePaddingTop + QFontMetricsF(titleFont()).height() + TitlePaddingBottom;
    return height;
}

bool isTitle(const QModelIndex &index)
{
    // Items whose KindRole is DayTitle are headings, not measurements.
    return index.data(HistoryListModel::KindRole).toInt() ==
           int(HistoryListModel::RowKind::DayTitle);
}

qreal gapAbove(const QModelIndex &index)
{
    // The first item gets ListPadding above it; every later item gets RowSpacing.
    return index.row() == 0 ? HistoryRowDelegate::ListPadding : HistoryRowDelegate::RowSpacing;
}

qreal contentHeight(const QModelIndex &index)
{
    return isTitle(index) ? titleHeight() : HistoryRow::height();
}

QColor mix(const QColor &from, const QColor &to, qreal t)
{
    // Blends only red, green and blue; the resulting colour is opaque.
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

HistoryRowDelegate::HistoryRowDelegate(HistoryRowStates &states, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_states(states)
{}

QRectF HistoryRowDelegate::rowRect(const QRect &itemRect, const QModelIndex &index)
{
    // Content rectangle inside an item: inset by ListPadding on the left and right, starting below
    // the gap above, and only as tall as the content. The last item's extra bottom padding
    // therefore stays empty.
    return QRectF(itemRect.left() + ListPadding, itemRect.top() + gapAbove(index),
                  itemRect.width() - 2 * ListPadding, contentHeight(index));
}

HistoryRow HistoryRowDelegate::rowFor(const QModelIndex &index) const
{
    HistoryRow row;
    row.axis = Axis(index.data(HistoryListModel::AxisRole).toInt());
    row.number = index.data(HistoryListModel::NumberRole).toString();
    row.unit = index.data(HistoryListModel::UnitRole).toString();
    row.timeText = index.data(HistoryListModel::TimeTextRole).toString();
    row.note = index.data(HistoryListModel::NoteRole).toString();
    // The row's id is the key for its flags and animation levels in HistoryRowStates.
    const QUuid id = index.data(HistoryListModel::IdRole).toUuid();
    const HistoryRowStates::Flags flags = m_states.flags(id);
    row.look.pxCopied = flags.pxCopied;
    row.look.noteCopied = flags.noteCopied;
    row.look.pxFlicker = m_states.pxFlickerLevel(id);
    row.look.noteFlicker = m_states.noteFlickerLevel(id);
    row.look.hover = m_states.hoverLevel(id);
    // Only the row whose id matches an open editor leaves out its painted note.
    row.look.editingNote = m_editor && id == m_editingId;
    return row;
}

HistoryRow::Part HistoryRowDelegate::partAt(const QRect &itemRect, const QModelIndex &index,
                                            const QPointF &point) const
{
    // Titles and invalid indexes have no parts.
    if (!index.isValid() || isTitle(index))
        return HistoryRow::Part::None;
    return rowFor(index).partAt(rowRect(itemRect, index), point);
}

void HistoryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    if (isTitle(index))
        paintDayTitle(*painter, option.rect, index);
    else
        rowFor(index).paint(*painter, rowRect(option.rect, index));
}

void HistoryRowDelegate::paintDayTitle(QPainter &painter, const QRect &itemRect,
                                       const QModelIndex &index) const
{
    const QRectF row = rowRect(itemRect, index);
    const QRectF text =
        row.adjusted(TitlePaddingX, TitlePaddingTop, -TitlePaddingX, -TitlePaddingBottom);
    painter.save();
    painter.setFont(titleFont());
    painter.setPen(Theme::secondaryText());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     index.data(Qt::DisplayRole).toString());
    painter.restore();
}

int HistoryRowDelegate::itemHeight(bool title, bool first, bool last)
{
    // Measured once: the fonts do not change while the program runs.
    static const qreal TitleContent = titleHeight();
    static const qreal RowContent = HistoryRow::height();
    // First items add ListPadding above instead of RowSpacing, and last items also add ListPadding
    // below. The total is rounded up to whole pixels.
    const qreal height = (first ? ListPadding : RowSpacing) + (title ? TitleContent : RowContent) +
                         (last ? ListPadding : 0);
    return int(std::ceil(height));
}

QSize HistoryRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // The item is last when its row equals the model's row count minus one.
    return QSize(option.rect.width(), itemHeight(isTitle(index), index.row() == 0,
                                                 index.row() == index.model()->rowCount() - 1));
}

QWidget *HistoryRowDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    // Frameless, with zero margins and a transparent background, so the painted note pill shows
    // through around the typed text.
    editor->setFrame(false);
    editor->setAccessibleName(HistoryRow::tr("Note"));
    editor->setFont(HistoryRow::noteFont());
    editor->setPlaceholderText(HistoryRow::tr(HistoryRow::NotePlaceholder));
    editor->setTextMargins(0, 0, 0, 0);
    editor->setContentsMargins(0, 0, 0, 0);
    editor->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, Theme::white(0.3));
    palette.setColor(QPalette::Highlight,
                     Theme::withOpacity(Theme::cyan(), EditorSelectionOpacity));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    editor->setPalette(palette);

    // Every keystroke, paste or cut is saved at once; the store keeps at most its note limit,
    // and the field then shows what was kept.
    const QPersistentModelIndex persistent(index);
    connect(editor, &QLineEdit::textEdited, this, [editor, persistent](const QString &text) {
        if (!persistent.isValid())
            return;
        // The model is reached through the index's const pointer, so it is cast for setData.
        auto *model = const_cast<QAbstractItemModel *>(persistent.model());
        model->setData(persistent, text, Qt::EditRole);
        // The stored note is read back and replaces the field only when it differs. The cursor is
        // clamped to the new length, so a cursor at 12 in a note cut to 10 goes to 10.
        const QString stored = persistent.data(Qt::EditRole).toString();
        if (stored != editor->text()) {
            const int cursor = std::min(editor->cursorPosition(), int(stored.size()));
            editor->setText(stored);
            editor->setCursorPosition(cursor);
        }
    });

    m_editor = editor;
    // Recorded before the signal is emitted, so rowFor() already hides the painted note for this
    // row.
    m_editingId = index.data(HistoryListModel::IdRole).toUuid();
    // If the editor is deleted by other means, the tracked pointer and id are cleared as well.
    connect(editor, &QObject::destroyed, this, [this, editor] {
        if (m_editor == editor) {
            m_editor = nullptr;
            m_editingId = QUuid();
        }
    });
    // createEditor is const, so the signal is emitted through a cast.
    emit const_cast<HistoryRowDelegate *>(this)->noteEditingStarted();
    // Applies the row's current note flicker colour straight away.
    updateEditorLook();
    return editor;
}

void HistoryRowDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    // A loaded note longer than the limit is edited as it is shown; it is stored cut only once
    // the user types.
    const QString note = NoteText::firstGraphemes(index.data(Qt::EditRole).toString());
    // Re-setting an equal text would move the cursor and drop the undo history.
    if (line->text() != note) {
        const int cursor = std::min(line->cursorPosition(), int(note.size()));
        line->setText(note);
        line->setCursorPosition(cursor);
    }
}

void HistoryRowDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    const QString text = static_cast<QLineEdit *>(editor)->text();
    // Writes only when the text differs from what the editor was given. Closing on an untouched
    // long note therefore does not store it cut.
    if (text != NoteText::firstGraphemes(index.data(Qt::EditRole).toString()))
        model->setData(index, text, Qt::EditRole);
}

void HistoryRowDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    // The editor is placed over the row's note field, rounded out to whole pixels.
    const HistoryRow::Geometry g = rowFor(index).geometry(rowRect(option.rect, index));
    editor->setGeometry(g.noteField.toAlignedRect());
}

void HistoryRowDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // An editor closing because another row's note was clicked does not end the typing.
    const bool current = editor == m_editor;
    // Clearing the pointer before the base class destroys the editor makes the destroyed handler
    // do nothing.
    if (current) {
        m_editor = nullptr;
        m_editingId = QUuid();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
    if (current)
        emit const_cast<HistoryRowDelegate *>(this)->noteEditingEnded();
}

// Tab ends the note like Return does, instead of opening the editor of some other row.
bool HistoryRowDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only the tracked note editor is affected; other widgets fall through to the base filter.
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && object == m_editor) {
            // Commits, then closes with NoHint. Returning true keeps the view from moving focus.
            emit commitData(m_editor);
            emit closeEditor(m_editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

QLineEdit *HistoryRowDelegate::noteEditor() const
{
    return m_editor;
}

void HistoryRowDelegate::updateEditorLook() const
{
    if (!m_editor)
        return;
    QPalette palette = m_editor->palette();
    // The typed text follows the row's note flicker level, like the painted note text does.
    palette.setColor(QPalette::Text,
                     mix(Qt::white, Theme::cyan(), m_states.noteFlickerLevel(m_editingId)));
    m_editor->setPalette(palette);
}

// Presses and releases come from the list with the row they hit already resolved (the delete
// button reaches above its row). A click is a press and a release on the same part.
bool HistoryRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const HistoryRow::Part part = partAt(option.rect, index, mouse->position());

    // The press is remembered even on no part. A press on a part is consumed, and a note-field
    // press is reported at once with its position.
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressedIndex = index;
        m_pressedPart = part;
        if (part == HistoryRow::Part::NoteField)
            emit noteFieldPressed(index, mouse->position().toPoint());
        return part != HistoryRow::Part::None;
    }

    // A click needs the release on the same part of the same item as the press.
    const bool click = part != HistoryRow::Part::None && part == m_pressedPart &&
                       QModelIndex(m_pressedIndex) == index;
    const bool wasPressed = m_pressedPart != HistoryRow::Part::None;
    m_pressedIndex = QPersistentModelIndex();
    m_pressedPart = HistoryRow::Part::None;
    // NoteField is left out here because it was already handled on press.
    if (click && part != HistoryRow::Part::NoteField)
        emit partClicked(part, index);
    // A release is consumed whenever its press hit a part, even if the pointer moved away before
    // release.
    return wasPressed;
}

bool HistoryRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Titles, invalid items and other help events go to the base delegate.
    if (event->type() != QEvent::ToolTip || !index.isValid() || isTitle(index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const HistoryRow row = rowFor(index);
    const QRectF rect = rowRect(option.rect, index);
    const HistoryRow::Part part = row.partAt(rect, event->pos());
    const QString text = row.helpText(part);
    // With no help text, any open tooltip is hidden and the event is consumed.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    const HistoryRow::Geometry g = row.geometry(rect);
    // Only CopyValue, CopyNote and ClearNote have help text, so the last branch covers ClearNote.
    // Tying the tooltip to that area hides it once the pointer leaves.
    const QRectF area = part == HistoryRow::Part::CopyValue  ? g.copyPill
                        : part == HistoryRow::Part::CopyNote ? g.copyNote
                                                             : g.clearNote;
    QToolTip::showText(event->globalPos(), text, view->viewport(), area.toAlignedRect());
    return true;
}
