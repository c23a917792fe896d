/*
 * Builds the practice pad: a status row with a dot and instruction text above a TryMeasureStage.
 * Both read one TryMeasure::State that the pad owns and hands to the stage by reference. The state
 * changes in two ways: the poll gate's tick samples the hold chord, and the stage emits
 * stateChanged after mouse drags. Both paths end in refresh, which restyles the dot and text and
 * repaints the stage. Polling starts on show and stops on hide. The gate's busy predicate keeps it
 * active while the chord is held or a drag runs.
 */
#include "onboarding/TryMeasurePad.h"

#include "onboarding/StatusDot.h"
#include "onboarding/TryMeasureStage.h"
#include "panels/WrappingText.h"
#include "overlay/PollGate.h"
#include "platform/Desktop.h"
#include "platform/DesktopWords.h"
#include "theme/ContinuousShape.h"
#include "theme/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kSpacing = 12;
constexpr int kStatusSpacing = 7;
constexpr int kPadding = 16;
constexpr qreal kRadius = 16;
constexpr qreal kFillOpacity = 0.04;
constexpr qreal kBorderOpacity = 0.08;
constexpr qreal kBorderWidth = 0.6;

constexpr qreal kDotDiameter = 7;
constexpr qreal kDotGlowRadius = 5;
constexpr qreal kDotIdleOpacity = 0.25;

constexpr qreal kEmphasisSize = 12;
constexpr qreal kDefaultSize = 11.5;
const QColor kAmber = QColor::fromRgbF(1.0f, 0.72f, 0.38f);

} // namespace

TryMeasurePad::TryMeasurePad(HoldKey holdKey, Desktop &desktop, InputWatch &inputWatch,
                             Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_holdKey(holdKey)
    , m_desktop(desktop)
    // Busy while the chord is held or a drag runs, so the dot and the text follow them promptly.
    , m_poll(new PollGate(
          inputWatch, scheduler, [this] { tick(); },
          [this] { return m_state.keysHeld || m_state.dragStart.has_value(); }, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(kSpacing);

    auto *status = new QHBoxLayout;
    status->setSpacing(kStatusSpacing);
    m_dot = new StatusDot(kDotDiameter, kDotGlowRadius, this);
    m_instruction =
        new WrappingText({}, Theme::font(kDefaultSize), Theme::secondaryText(), 0, this);
    status->addWidget(m_dot, 0, Qt::AlignVCenter);
    status->addWidget(m_instruction, 1, Qt::AlignVCenter);
    layout->addLayout(status);

    // The stage reads and writes this pad's m_state directly and asks about the chord through
    // chordHeld, so pad and stage always see one state.
    m_stage = new TryMeasureStage(
        m_state, [this] { return chordHeld(); }, this);
    connect(m_stage, &TryMeasureStage::stateChanged, this, &TryMeasurePad::refresh);
    layout->addWidget(m_stage);
    // The first refresh sets the default style and text before any poll has run.
    refresh();
}

void TryMeasurePad::setHoldKey(HoldKey key)
{
    // Setting the same key changes nothing and skips the refresh and wake.
    if (key == m_holdKey)
        return;
    m_holdKey = key;
    refresh();
    m_poll->wake(); // the keys held now may make the new chord
}

bool TryMeasurePad::chordHeld() const
{
    // Reads the desktop's current modifier flags on each call; no key state is cached here apart
    // from keysHeld in the state.
    return isHeld(m_holdKey, m_desktop.pointerState().modifierFlags);
}

bool TryMeasurePad::isPolling() const
{
    return m_poll->isStarted();
}

void TryMeasurePad::tick()
{
    // Refreshes only when the poll changed something the view shows, so steady polls cause no
    // restyling or repaint.
    if (TryMeasure::tick(m_state, chordHeld()))
        refresh();
}

QString TryMeasurePad::instructionText() const
{
    return TryMeasure::instructionText(m_state, DesktopWords::display(label(m_holdKey)));
}

void TryMeasurePad::refresh()
{
    const bool held = m_state.keysHeld;
    // With the chord held the dot is solid cyan with a cyan glow; otherwise it is faint white with
    // a transparent glow.
    m_dot->setColours(held ? Theme::cyan() : Theme::white(kDotIdleOpacity),
                      held ? Theme::cyan() : QColor(Qt::transparent));
    switch (TryMeasure::instruction(m_state)) {
    // Result and Holding share the larger cyan style, Reminder uses the larger amber one, and
    // Default falls back to smaller secondary text.
    case TryMeasure::Instruction::Result:
    case TryMeasure::Instruction::Holding:
        m_instruction->setTextStyle(Theme::font(kEmphasisSize, QFont::DemiBold), Theme::cyan());
        break;
    case TryMeasure::Instruction::Reminder:
        m_instruction->setTextStyle(Theme::font(kEmphasisSize, QFont::DemiBold), kAmber);
        break;
    case TryMeasure::Instruction::Default:
        m_instruction->setTextStyle(Theme::font(kDefaultSize, QFont::Medium),
                                    Theme::secondaryText());
        break;
    }
    m_instruction->setText(instructionText());
    // The stage draws its backdrop from keysHeld, so it must repaint here even when only the chord
    // changed.
    m_stage->update();
}

void TryMeasurePad::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Ticking right after start shows a chord that is already held when the pad appears, without
    // waiting for the first poll.
    m_poll->start();
    tick();
}

void TryMeasurePad::hideEvent(QHideEvent *event)
{
    // Polling stops as soon as the pad leaves the screen.
    m_poll->stop();
    QWidget::hideEvent(event);
}

void TryMeasurePad::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = rect();
    painter.fillPath(ContinuousShape::roundedRect(frame, kRadius), Theme::white(kFillOpacity));
    painter.setPen(QPen(Theme::white(kBorderOpacity), kBorderWidth));
    painter.drawPath(ContinuousShape::insideStroke(frame, kRadius, kBorderWidth));
}
