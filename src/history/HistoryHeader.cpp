/*
 * Draws the history panel's header: a ruler symbol, the title and a count badge are painted at the
 * left, and layoutButtons places the child buttons from the right edge. The badge text is computed
 * from the room between the title and the Start/Stop capsule, so it depends on where layoutButtons
 * put that button. layoutButtons stores that text in m_shownCount and repaints. Store signals and
 * a new match count relayout only when the text would change, while a resize, a child's layout
 * request, the filter opening or closing, and the clear-all button starting or stopping its
 * confirmation relayout each time.
 */
#include "HistoryHeader.h"

#include "history/ClearAllButton.h"
#include "history/CountBadge.h"
#include "history/EyeButton.h"
#include "history/SettingsMenu.h"
#include "history/StartStopButton.h"
#include "store/HistoryStore.h"
#include "theme/ContinuousShape.h"
#include "theme/IconButton.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QPainter>

namespace {

constexpr int PaddingX = 14;
constexpr int Spacing = 6;
constexpr qreal RulerFontSize = 13; // a symbol without a font of its own takes the body size
constexpr qreal TitleFontSize = 14;
constexpr qreal BadgeFontSize = 10;
constexpr qreal BadgePaddingX = 7;
constexpr qreal BadgePaddingY = 2;
constexpr qreal BadgeFillOpacity = 0.1;
// Drawn as it is, without translation.
constexpr const char *Title = "Linnaro";

QFont titleFont()
{
    return Theme::font(TitleFontSize, QFont::DemiBold);
}

QFont badgeFont()
{
    return Theme::font(BadgeFontSize, QFont::DemiBold, Theme::FontDesign::Monospaced);
}

} // namespace

HistoryHeader::HistoryHeader(HistoryStore &store, Settings &settings, OverlayController &overlay,
                             Scheduler &scheduler, OnboardingPresenter *onboarding, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_startStop(new StartStopButton(overlay, settings, this))
    , m_filter(new IconButton(QStringLiteral("magnifyingglass"), Qt::white, this))
    , m_eye(new EyeButton(settings, this))
    , m_settingsMenu(new SettingsMenu(settings, onboarding, this))
    , m_clearAll(new ClearAllButton(store, scheduler, this))
    , m_close(new IconButton(QStringLiteral("xmark"), Qt::white, this))
{
    setFixedHeight(Height);
    m_close->setAccessibleName(tr("Close"));
    // Typing into the panel filters too; the button says so with its shortcut.
    const QString find = QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText);
    // NativeText gives the platform's own spelling of the Find shortcut.
    m_filter->setToolTip(tr("Filter (%1)").arg(find));
    m_filter->setAccessibleName(tr("Filter"));
    m_filter->setAccessibleDescription(
        tr("Shows measurements whose value or note match what you type"));
    // Both buttons only forward to signals; the owner opens the filter or closes the panel.
    connect(m_filter, &QAbstractButton::clicked, this, &HistoryHeader::filterRequested);
    connect(m_close, &QAbstractButton::clicked, this, &HistoryHeader::closeRequested);

    // A note change also announces the items; only a new count changes the header.
    const auto relayout = [this] { relayoutIfCountChanged(); };
    connect(&m_store, &HistoryStore::itemsChanged, this, relayout);
    connect(&m_store, &HistoryStore::inserted, this, relayout);
    connect(&m_store, &HistoryStore::removed, this, relayout);
    connect(&m_store, &HistoryStore::cleared, this, relayout);
    connect(m_clearAll, &ClearAllButton::confirmingChanged, this, &HistoryHeader::layoutButtons);
    // Sets the first value that relayoutIfCountChanged compares against.
    m_shownCount = countText();
}

void HistoryHeader::relayoutIfCountChanged()
{
    // Compares whole texts, so a note edit announced through itemsChanged costs no layout.
    if (countText() != m_shownCount)
        layoutButtons();
}

void HistoryHeader::setMatchCount(std::optional<qsizetype> matches)
{
    m_matches = matches;
    // For example, "3 of 120 measurements match"; with no match count the tooltip is cleared.
    setToolTip(matches ? tr("%1 of %2 measurements match")
                             .arg(qint64(*matches))
                             .arg(qint64(m_store.items().size()))
                       : QString());
    relayoutIfCountChanged();
}

void HistoryHeader::setFilterOpen(bool open)
{
    if (m_filterOpen == open)
        return;
    m_filterOpen = open;
    layoutButtons();
}

QString HistoryHeader::countText() const
{
    const QFontMetricsF metrics(badgeFont());
    // Hands CountBadge the total, the match count, the width left for text inside the badge's
    // padding, and a way to measure text in the badge font.
    return CountBadge::text(
        m_store.items().size(), m_matches, badgeRoom() - 2 * BadgePaddingX,
        [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
}

qreal HistoryHeader::badgeRoom() const
{
    // capsuleRect is in the button's coordinates; shifting it by the button's position gives
    // header coordinates, so the room is right only once layoutButtons has placed the button.
    const QRectF capsule = m_startStop->capsuleRect().translated(m_startStop->pos());
    // The room runs from one Spacing past the title to one Spacing before the Start/Stop capsule.
    return capsule.left() - Spacing - (titleRect().right() + Spacing);
}

QSize HistoryHeader::sizeHint() const
{
    return {400, Height};
}

QRectF HistoryHeader::rulerRect() const
{
    const QSizeF ruler = SymbolIcon::boxForFontSize(RulerFontSize);
    return QRectF(QPointF(PaddingX, height() / 2.0 - ruler.height() / 2), ruler);
}

QRectF HistoryHeader::titleRect() const
{
    const QFontMetricsF metrics(titleFont());
    const qreal left = rulerRect().right() + Spacing;
    return QRectF(left, height() / 2.0 - metrics.height() / 2,
                  metrics.horizontalAdvance(QLatin1String(Title)), metrics.height());
}

QRectF HistoryHeader::badgeRect() const
{
    const qreal mid = height() / 2.0;
    // The badge's left edge is where badgeRoom's room begins, so the width countText was given
    // starts here.
    const qreal badgeLeft = titleRect().right() + Spacing;
    const QFontMetricsF metrics(badgeFont());
    const QSizeF size(metrics.horizontalAdvance(countText()) + 2 * BadgePaddingX,
                      metrics.height() + 2 * BadgePaddingY);
    return QRectF(QPointF(badgeLeft, mid - size.height() / 2), size);
}

void HistoryHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    SymbolIcon::paint(p, rulerRect(), QStringLiteral("ruler"), Theme::cyan(),
                      SymbolWeight::Regular);

    const qreal titleLeft = titleRect().left();
    p.setFont(titleFont());
    p.setPen(Theme::primaryText());
    // The title's rect runs to the right edge and is centred vertically. The pen set above also
    // draws the badge text.
    p.drawText(QRectF(titleLeft, 0, width() - titleLeft, height()),
               Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(Title));

    const QRectF badge = badgeRect();
    p.fillPath(ContinuousShape::capsule(badge), Theme::white(BadgeFillOpacity));
    p.setFont(badgeFont());
    p.drawText(badge, Qt::AlignCenter, countText());
}

bool HistoryHeader::event(QEvent *event)
{
    // A button whose size changed (a longer title, the "Clear?" text) asks for a new layout.
    if (event->type() == QEvent::LayoutRequest)
        layoutButtons();
    return QWidget::event(event);
}

void HistoryHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

// Right to left: close, clear-all (while there is history), gear, eye, filter, Start/Stop.
void HistoryHeader::layoutButtons()
{
    const int mid = height() / 2;
    int right = width() - PaddingX;
    // A widget's visible face is its size hint less margin on every side. The face is set against
    // right, and only its width plus Spacing is used up, so a shadow overhangs the neighbours. For
    // example, with right at 386 and a 24-wide face with margin 0, the widget is placed at 362 and
    // right becomes 356.
    const auto place = [&](QWidget *widget, int margin = 0) {
        const QSize size = widget->sizeHint();
        const QSize face = size - QSize(2 * margin, 2 * margin);
        widget->setGeometry(right - face.width() - margin, mid - size.height() / 2, size.width(),
                            size.height());
        right -= face.width() + Spacing;
    };
    place(m_close);
    const bool clearable = !m_store.items().isEmpty();
    // With an empty history the trash takes no slot.
    if (clearable) {
        // The trash's slot: "Clear?" grows from it over its neighbours for its few seconds, so
        // no control moves while it asks.
        const int slotRight = right;
        place(m_clearAll);
        if (m_clearAll->confirming()) {
            const QSize asking = m_clearAll->sizeHint();
            // Controls to the left go where they would after a plain icon slot. The wider box
            // keeps its right edge at the slot's and reaches left over them, and raise keeps it
            // above them.
            right = slotRight - IconButton::kSize - Spacing;
            m_clearAll->setGeometry(slotRight - asking.width(), mid - asking.height() / 2,
                                    asking.width(), asking.height());
            m_clearAll->raise();
        }
    }
    place(m_settingsMenu);
    place(m_eye);
    if (!m_filterOpen)
        place(m_filter);
    place(m_startStop, StartStopButton::ShadowMargin);
    // Those "Clear?" lies over step aside until it is done.
    const QRect asking = clearable && m_clearAll->confirming() ? m_clearAll->geometry() : QRect();
    for (QWidget *neighbour : {static_cast<QWidget *>(m_settingsMenu),
                               static_cast<QWidget *>(m_eye), static_cast<QWidget *>(m_filter)})
        neighbour->setVisible(!neighbour->geometry().intersects(asking));
    // Hidden after the loop, because the loop may have shown it again.
    if (m_filterOpen)
        m_filter->hide();
    // The room before the controls changed: the badge is fitted again and painted whole (a
    // control moving over it repaints only where it lands).
    m_shownCount = countText();
    update();
}
