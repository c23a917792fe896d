/*
 * A trash button that, when clicked, turns into a red "Clear?" word for ConfirmMs. A click on that
 * word clears the whole history store; otherwise the trash comes back. m_confirmation numbers each
 * request, so a timer left over from an earlier request, or from a confirmation that already
 * ended, does nothing. refresh() follows the store's signals: it hides the control while there are
 * no items and chooses which child is shown. resizeEvent keeps the trash at the trailing edge and
 * stretches the word across the whole control.
 */
#include "ClearAllButton.h"

#include "platform/Scheduler.h"
#include "store/HistoryStore.h"
#include "theme/IconButton.h"
#include "theme/KeyboardReach.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr qreal ConfirmFontSize = 11;
constexpr int ConfirmPaddingX = 8;
// The dark scheme's system red.
const QColor ConfirmRed = QColor::fromRgbF(1.0f, 0.27f, 0.23f);

QFont confirmFont()
{
    return Theme::font(ConfirmFontSize, QFont::DemiBold);
}

// A plain text button: no chrome, just the red word.
class ConfirmButton final : public QAbstractButton {
public:
    explicit ConfirmButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(ClearAllButton::tr("Clear?"));
        KeyboardReach::button(this);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(confirmFont());
        // The width is the word's advance rounded up, plus padding on both sides. The height
        // matches the icon buttons, so swapping the two keeps the row's height.
        return {int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * ConfirmPaddingX,
                int(IconButton::kSize)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(confirmFont());
        p.setPen(ConfirmRed);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

ClearAllButton::ClearAllButton(HistoryStore &store, Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_scheduler(scheduler)
    , m_trash(new IconButton(QStringLiteral("trash"), Qt::white, this))
    , m_confirmButton(new ConfirmButton(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_trash->setAccessibleName(tr("Clear all measurements"));
    m_confirmButton->setAccessibleName(tr("Clear? Press again to delete every measurement"));
    connect(m_trash, &QAbstractButton::clicked, this, &ClearAllButton::requestConfirmation);
    connect(m_confirmButton, &QAbstractButton::clicked, this, &ClearAllButton::confirm);
    connect(&m_store, &HistoryStore::itemsChanged, this, &ClearAllButton::refresh);
    connect(&m_store, &HistoryStore::cleared, this, &ClearAllButton::refresh);
    connect(&m_store, &HistoryStore::removed, this, &ClearAllButton::refresh);
    connect(&m_store, &HistoryStore::inserted, this, &ClearAllButton::refresh);
    refresh();
}

QAbstractButton *ClearAllButton::trashButton() const
{
    return m_trash;
}

void ClearAllButton::requestConfirmation()
{
    // For example, a first click takes 1 and a second click takes 2; the first timer then sees 1 ≠
    // 2 and leaves the second confirmation running.
    const quint64 confirmation = ++m_confirmation;
    setConfirming(true);
    m_scheduler.runAfter(ConfirmMs, this, [this, confirmation] {
        if (confirmation == m_confirmation)
            setConfirming(false);
    });
}

void ClearAllButton::confirm()
{
    // setConfirming ignores a repeat, so this call is harmless if the store's signals already
    // ended the confirmation.
    m_store.clear();
    setConfirming(false);
}

void ClearAllButton::setConfirming(bool confirming)
{
    // Repeats are ignored, so confirmingChanged is emitted only on a real change.
    if (confirming == m_confirming)
        return;
    m_confirming = confirming;
    // Ending bumps the counter, so the pending timer cannot end a later confirmation early.
    if (!confirming)
        ++m_confirmation;
    refresh();
    emit confirmingChanged(confirming);
}

// With nothing left to clear the control goes away, and so does a pending confirmation.
void ClearAllButton::refresh()
{
    const bool empty = m_store.items().isEmpty();
    if (empty && m_confirming) {
        // This returns because setConfirming(false) calls refresh() itself, and that call hides
        // the control.
        setConfirming(false);
        return;
    }
    // A note change also announces the items; redo nothing when the look stays.
    const Shown shown{!empty, m_confirming};
    // m_shown holds the last look applied, so an unchanged look skips the visibility and geometry
    // work.
    if (m_shown == shown)
        return;
    m_shown = shown;
    setVisible(!empty);
    m_trash->setVisible(!m_confirming);
    m_confirmButton->setVisible(m_confirming);
    // updateGeometry lets the layout read the new size hint. resizeEvent is called directly so the
    // children are placed even when the size does not change.
    updateGeometry();
    resizeEvent(nullptr);
}

QSize ClearAllButton::sizeHint() const
{
    // The control takes the size of whichever child is shown, so the layout resizes it on each
    // switch.
    return m_confirming ? m_confirmButton->sizeHint() : m_trash->sizeHint();
}

// The trash keeps to the trailing edge, next to the close button, where "Clear?" ends too.
void ClearAllButton::resizeEvent(QResizeEvent *)
{
    const QSize trash = m_trash->sizeHint();
    // The trash is right-aligned and centred vertically: a 60-wide control with a 28-wide icon
    // puts it at x 32.
    m_trash->setGeometry(
        QRect(QPoint(width() - trash.width(), (height() - trash.height()) / 2), trash));
    m_confirmButton->setGeometry(rect());
}
