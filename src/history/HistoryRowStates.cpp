/*
 * Keeps each row's view state in a hash keyed by id, where every entry holds on/off flags plus one
 * eased level per animated flag. The copy methods and setHovered change flags through set, which
 * retargets the matching level from its current value and emits changed. The copy methods also
 * queue later set steps through the Scheduler. Levels are read against m_clock, and while any fade
 * runs, the frame timer calls tick to emit changed for moving rows until every level settles.
 */
#include "HistoryRowStates.h"

#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "theme/Tween.h"

#include <QEasingCurve>
#include <QPointF>
#include <QTimer>

namespace {

// Interval of the repaint timer, and in tick the extra time that keeps a row repainting for one
// frame after its fade has ended.
constexpr int FrameMs = 16;

// The view toolkit's ease-in-out: cubic Bézier (0, 0) (0.42, 0) (0.58, 1) (1, 1).
const QEasingCurve &toolkitEaseInOut()
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve;
}

} // namespace

HistoryRowStates::HistoryRowStates(Scheduler &scheduler, Pasteboard &pasteboard, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_pasteboard(pasteboard)
    , m_frameTimer(new QTimer(this))
{
    // Every Level's startMs and every read in valueAt are measured on this one clock, so it must
    // be running before the first retarget.
    m_clock.start();
    m_frameTimer->setInterval(FrameMs);
    connect(m_frameTimer, &QTimer::timeout, this, &HistoryRowStates::tick);
}

HistoryRowStates::Flags HistoryRowStates::flags(const QUuid &id) const
{
    const auto it = m_states.constFind(id);
    // An unknown id reads as all flags off, and no entry is created for it.
    return it == m_states.constEnd() ? Flags{} : it->flags;
}

qreal HistoryRowStates::Level::valueAt(qint64 nowMs) const
{
    // A zero duration (set when not animated) or a time past the end returns the target directly.
    if (durationMs <= 0 || nowMs >= startMs + durationMs)
        return to;
    const qreal t = qreal(nowMs - startMs) / durationMs;
    // Example: from 0 to 1, startMs 1000, durationMs 120, now 1060 gives t 0.5. The symmetric
    // ease-in-out curve maps that to 0.5, so the level is 0.5.
    const qreal progress = easeInOut ? toolkitEaseInOut().valueForProgress(t) : Tween::easeOutAt(t);
    return from + (to - from) * progress;
}

qreal HistoryRowStates::levelOf(const QUuid &id, Level State::*level) const
{
    const auto it = m_states.constFind(id);
    // The member pointer picks one of the three levels. An id with no state reads 0.
    return it == m_states.constEnd() ? 0.0 : ((*it).*level).valueAt(m_clock.elapsed());
}

qreal HistoryRowStates::pxFlickerLevel(const QUuid &id) const
{
    return levelOf(id, &State::pxFlicker);
}

qreal HistoryRowStates::noteFlickerLevel(const QUuid &id) const
{
    return levelOf(id, &State::noteFlicker);
}

qreal HistoryRowStates::hoverLevel(const QUuid &id) const
{
    return levelOf(id, &State::hover);
}

void HistoryRowStates::copyValue(const QUuid &id, const QString &valueText)
{
    // Flicker is on at 0 ms, off at 140, on at 280 and off at 440. The copied flag clears at 1200.
    m_pasteboard.setText(valueText);
    set(id, Field::PxCopied, true);
    set(id, Field::PxFlicker, true);
    schedule(id, FlickerOffMs, Field::PxFlicker, false);
    schedule(id, FlickerOnAgainMs, Field::PxFlicker, true);
    schedule(id, FlickerOffAgainMs, Field::PxFlicker, false);
    schedule(id, CopiedMs, Field::PxCopied, false);
}

bool HistoryRowStates::copyNote(const QUuid &id, const QString &note)
{
    const QString trimmed = note.trimmed();
    // A blank or whitespace-only note puts nothing on the pasteboard and creates no state.
    if (trimmed.isEmpty())
        return false;
    m_pasteboard.setText(trimmed);
    set(id, Field::NoteCopied, true);
    set(id, Field::NoteFlicker, true);
    schedule(id, NoteFlickerMs, Field::NoteFlicker, false);
    schedule(id, CopiedMs, Field::NoteCopied, false);
    return true;
}

void HistoryRowStates::setHovered(const QUuid &id)
{
    if (id == m_hovered)
        return;
    const QUuid previous = m_hovered;
    m_hovered = id;
    // Only clears a row whose state still exists, because set would otherwise recreate an entry
    // for a row already forgotten.
    if (!previous.isNull() && m_states.contains(previous))
        set(previous, Field::Hovering, false);
    if (!id.isNull())
        set(id, Field::Hovering, true);
}

void HistoryRowStates::forgetUnless(const std::function<bool(const QUuid &)> &stillListed)
{
    for (auto it = m_states.begin(); it != m_states.end();) {
        if (stillListed(it.key())) {
            ++it;
        } else {
            // Dropping the hovered id keeps the equality check in setHovered from skipping that id
            // if it is hovered again.
            if (it.key() == m_hovered)
                m_hovered = QUuid();
            // erase returns the next entry, so the loop does not advance here.
            it = m_states.erase(it);
        }
    }
}

void HistoryRowStates::set(const QUuid &id, Field field, bool on)
{
    // A new id gets a default State here: all flags off and all levels at 0.
    State &state = m_states[id];
    switch (field) {
    case Field::PxCopied:
        state.flags.pxCopied = on;
        break;
    case Field::PxFlicker:
        state.flags.pxFlicker = on;
        // Only the value flicker eases in-out; the note flicker and hover ease out.
        retarget(state.pxFlicker, on, ValueFlickerFadeMs, true);
        break;
    case Field::NoteCopied:
        state.flags.noteCopied = on;
        break;
    case Field::NoteFlicker:
        state.flags.noteFlicker = on;
        retarget(state.noteFlicker, on, NoteFlickerFadeMs, false);
        break;
    case Field::Hovering:
        state.flags.hovering = on;
        retarget(state.hover, on, HoverFadeMs, false);
        break;
    }
    // Emitted on every call, even when the flag already had this value.
    emit changed(id);
}

// A step for a row that has left the list finds no state and changes nothing.
void HistoryRowStates::schedule(const QUuid &id, int delayMs, Field field, bool on)
{
    m_scheduler.runAfter(delayMs, this, [this, id, field, on] {
        if (m_states.contains(id))
            set(id, field, on);
    });
}

void HistoryRowStates::retarget(Level &level, bool on, int durationMs, bool easeInOut)
{
    const qint64 now = m_clock.elapsed();
    // Starting from the current eased value lets a reversal mid-fade continue without a jump. For
    // example, a hover at 0.5 that loses the pointer fades from 0.5 to 0 over 120 ms. When not
    // animated, from equals the target and the duration is 0.
    level.from = m_animated ? level.valueAt(now) : (on ? 1.0 : 0.0);
    level.to = on ? 1.0 : 0.0;
    level.startMs = now;
    level.durationMs = m_animated ? durationMs : 0;
    level.easeInOut = easeInOut;
    // The timer is started only when a fade actually runs.
    if (m_animated && !m_frameTimer->isActive())
        m_frameTimer->start();
}

// Repaints rows whose levels are still moving; stops once all have settled.
void HistoryRowStates::tick()
{
    const qint64 now = m_clock.elapsed();
    bool moving = false;
    for (auto it = m_states.constBegin(); it != m_states.constEnd(); ++it) {
        const State &state = it.value();
        const auto active = [now](const Level &level) {
            // A level with zero duration never counts. The extra FrameMs paints the final settled
            // value once more.
            return level.durationMs > 0 && now < level.startMs + level.durationMs + FrameMs;
        };
        if (active(state.pxFlicker) || active(state.noteFlicker) || active(state.hover)) {
            moving = true;
            emit changed(it.key());
        }
    }
    // The next retarget starts the timer again.
    if (!moving)
        m_frameTimer->stop();
}
