/*
 * Paints the practice stage and turns mouse gestures into changes of the pad's shared
 * TryMeasure::State. A left press stores the press point. Moves are ignored until isRecognisedDrag
 * passes; after that each move goes through TryMeasure::dragChanged. A left release ends the
 * gesture, and hiding drops it. Each change repaints the stage and emits stateChanged so the pad
 * can restyle its text. Painting draws the backdrop and the centred card, and adds the line and
 * chip only while activeSegment returns a segment.
 */
#include "onboarding/TryMeasureStage.h"

#include "theme/ContinuousShape.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr qreal kBackdropRadius = 14;
constexpr qreal kBackdropFillHeld = 0.06;
constexpr qreal kBackdropFillIdle = 0.03;
constexpr qreal kBackdropBorderHeld = 0.65;
constexpr qreal kBackdropBorderIdle = 0.12;
constexpr qreal kBackdropBorderWidth = 1;
constexpr qreal kDashOn = 5;
constexpr qreal kDashOff = 4;
constexpr qreal kMiterLimit = 10;

constexpr qreal kCardRadius = 10;
constexpr qreal kCardFill = 0.08;
constexpr qreal kCardBorder = 0.28;
constexpr qreal kCardBorderWidth = 0.8;
constexpr qreal kCaptionSize = 11.5;
constexpr qreal kCaptionOpacity = 0.6;

constexpr qreal kGlowOpacity = 0.35;
constexpr qreal kGlowWidth = 6;
constexpr qreal kLineWidth = 1.6;

constexpr qreal kChipFontSize = 12;
constexpr qreal kChipPaddingH = 10;
constexpr qreal kChipPaddingV = 4;

QFont chipFont()
{
    return Theme::font(kChipFontSize, QFont::Bold, Theme::FontDesign::Monospaced);
}

} // namespace

TryMeasureStage::TryMeasureStage(TryMeasure::State &state, std::function<bool()> chordHeld,
                                 QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_chordHeld(std::move(chordHeld))
{
    setFixedHeight(Height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TryMeasureStage::sizeHint() const
{
    // Card width plus half the height, in integer arithmetic: 240 + 2 * 152 / 4 = 316 points wide
    // and 152 high.
    return {int(CardSize.width()) + 2 * Height / 4, Height};
}

QRectF TryMeasureStage::cardRect() const
{
    const QRectF stage = rect();
    // In a 400 x 152 stage the card spans x 80 to 320 and y 52 to 100.
    return {stage.center() - QPointF(CardSize.width() / 2, CardSize.height() / 2), CardSize};
}

QString TryMeasureStage::chipText(const TryMeasure::Segment &segment)
{
    return tr("%1pt").arg(segment.px);
}

QRectF TryMeasureStage::chipRect(const TryMeasure::Segment &segment)
{
    const QFontMetricsF metrics(chipFont());
    // The chip is sized to its text plus padding and centred on chipCentre, so it widens as the
    // number gains digits.
    const QSizeF size(metrics.horizontalAdvance(chipText(segment)) + 2 * kChipPaddingH,
                      metrics.height() + 2 * kChipPaddingV);
    const QPointF centre = TryMeasure::chipCentre(segment);
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

void TryMeasureStage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Backdrop, then card, then line and chip, so the measurement always draws over the card.
    drawBackdrop(painter);
    drawCard(painter);
    if (const auto segment = TryMeasure::activeSegment(m_state)) {
        drawLine(painter, *segment);
        drawChip(painter, *segment);
    }
}

void TryMeasureStage::drawBackdrop(QPainter &painter) const
{
    painter.save();
    const bool held = m_state.keysHeld;
    const QRectF frame = rect();
    painter.fillPath(ContinuousShape::roundedRect(frame, kBackdropRadius),
                     Theme::white(held ? kBackdropFillHeld : kBackdropFillIdle));
    // The idle backdrop is dim white; while the chord is held its fill brightens and its border
    // turns cyan.
    QPen pen(held ? Theme::withOpacity(Theme::cyan(), kBackdropBorderHeld)
                  : Theme::white(kBackdropBorderIdle),
             kBackdropBorderWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt measures dash lengths in pen widths, so dividing by the width keeps dashes 5 points and
    // gaps 4 points long.
    pen.setDashPattern({kDashOn / kBackdropBorderWidth, kDashOff / kBackdropBorderWidth});
    pen.setDashOffset(0);
    pen.setMiterLimit(kMiterLimit);
    painter.setPen(pen);
    painter.drawPath(ContinuousShape::insideStroke(frame, kBackdropRadius, kBackdropBorderWidth));
    painter.restore();
}

void TryMeasureStage::drawCard(QPainter &painter) const
{
    painter.save();
    const QRectF card = cardRect();
    painter.fillPath(ContinuousShape::roundedRect(card, kCardRadius),
                     Theme::withOpacity(Theme::cyan(), kCardFill));
    painter.setPen(QPen(Theme::withOpacity(Theme::cyan(), kCardBorder), kCardBorderWidth));
    painter.drawPath(ContinuousShape::insideStroke(card, kCardRadius, kCardBorderWidth));
    const QFont font = Theme::font(kCaptionSize, QFont::Medium, Theme::FontDesign::Monospaced);
    painter.setFont(font);
    painter.setPen(Theme::white(kCaptionOpacity));
    // The card is 240 points wide whatever the language: a longer caption is elided inside it.
    const QRectF inside = card.adjusted(kCardRadius, 0, -kCardRadius, 0);
    painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(tr("Drag across this 240pt card"),
                                                    Qt::ElideRight, inside.width()));
    painter.restore();
}

void TryMeasureStage::drawLine(QPainter &painter, const TryMeasure::Segment &segment) const
{
    painter.save();
    // A wide translucent stroke goes down first and the thin solid line over it. Flat caps make
    // both end exactly at the segment's ends.
    painter.setPen(QPen(Theme::withOpacity(Theme::cyan(), kGlowOpacity), kGlowWidth, Qt::SolidLine,
                        Qt::FlatCap));
    painter.drawLine(segment.start, segment.end);
    painter.setPen(QPen(Theme::cyan(), kLineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(segment.start, segment.end);
    painter.restore();
}

void TryMeasureStage::drawChip(QPainter &painter, const TryMeasure::Segment &segment) const
{
    painter.save();
    const QRectF chip = chipRect(segment);
    painter.fillPath(ContinuousShape::capsule(chip), Theme::cyan());
    painter.setFont(chipFont());
    painter.setPen(Qt::black);
    painter.drawText(chip, Qt::AlignCenter | Qt::TextSingleLine, chipText(segment));
    painter.restore();
}

void TryMeasureStage::mousePressEvent(QMouseEvent *event)
{
    // The whole stage takes the press, so the panel does not move under a practice drag.
    event->accept();
    // Presses other than left are still accepted but start nothing and leave any stored press
    // untouched.
    if (event->button() != Qt::LeftButton)
        return;
    // A new press forgets any earlier recognition, so each gesture must pass the 2-point threshold
    // again.
    m_pressAt = event->position();
    m_recognised = false;
}

void TryMeasureStage::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Moves without a stored left press, such as hovering or moving after a release, change
    // nothing.
    if (!m_pressAt)
        return;
    const QPointF current = event->position();
    // Once recognised, later moves skip the distance test, so coming back within 2 points of the
    // press keeps the drag going.
    if (!m_recognised && !TryMeasure::isRecognisedDrag(*m_pressAt, current))
        return;
    m_recognised = true;
    // The chord only matters until a drag has been accepted.
    const bool held = m_state.dragStart ? true : m_chordHeld();
    // Only real changes repaint and notify. A drag begun without the chord raises the reminder
    // once, and a later move is accepted if the chord is held by then.
    if (TryMeasure::dragChanged(m_state, *m_pressAt, current, held)) {
        update();
        emit stateChanged();
    }
}

void TryMeasureStage::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Releasing a button other than left leaves the gesture running.
    if (event->button() != Qt::LeftButton)
        return;
    endGesture();
}

void TryMeasureStage::hideEvent(QHideEvent *event)
{
    // A drag cut short by the stage leaving the screen is dropped, not recorded.
    if (m_recognised && m_state.dragStart) {
        m_state.dragStart.reset();
        m_state.dragCurrent.reset();
        emit stateChanged();
    }
    // The press and recognition are forgotten so a release after the stage reappears does nothing.
    m_pressAt.reset();
    m_recognised = false;
    QWidget::hideEvent(event);
}

void TryMeasureStage::endGesture()
{
    // Copied before the reset so the gesture fields are cleared on every path; a plain click that
    // never moved far enough returns here with the state untouched.
    const bool recognised = m_recognised;
    m_pressAt.reset();
    m_recognised = false;
    if (!recognised)
        return;
    // Records the length if it is long enough and clears the drag. The signal also fires for a
    // recognised drag that was never accepted, which only costs the pad a refresh.
    TryMeasure::dragEnded(m_state);
    update();
    emit stateChanged();
}
