#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QUuid>
#include <functional>

class Pasteboard;
class QTimer;
class Scheduler;

// The view-local state of the history rows, keyed by measurement id: copied and flicker flags
// driven by the scheduler's independent steps, and the hover highlight. Flags are what the row
// shows; levels (0...1) ease towards them for painting.
class HistoryRowStates : public QObject {
    Q_OBJECT
public:
    // Copy feedback, counted from the press; later presses add steps and cancel none.
    static constexpr int FlickerOffMs = 140;
    static constexpr int FlickerOnAgainMs = 280;
    static constexpr int FlickerOffAgainMs = 440;
    static constexpr int CopiedMs = 1200;
    static constexpr int NoteFlickerMs = 160;
    // Animation of the painted levels.
    static constexpr int ValueFlickerFadeMs = 120; // ease in-out
    static constexpr int NoteFlickerFadeMs = 150;  // ease out
    static constexpr int HoverFadeMs = 120;        // ease out

    struct Flags {
        bool pxCopied = false;
        bool pxFlicker = false;
        bool noteCopied = false;
        bool noteFlicker = false;
        bool hovering = false;
    };

    HistoryRowStates(Scheduler &scheduler, Pasteboard &pasteboard, QObject *parent = nullptr);

    Flags flags(const QUuid &id) const;
    // Eased levels for painting, 0...1.
    qreal pxFlickerLevel(const QUuid &id) const;
    qreal noteFlickerLevel(const QUuid &id) const;
    qreal hoverLevel(const QUuid &id) const;

    // Puts the value text ("240pt") on the pasteboard and plays the copied feedback.
    void copyValue(const QUuid &id, const QString &valueText);
    // Puts the trimmed note on the pasteboard and plays its feedback; a blank note does nothing.
    // Answers whether anything was copied.
    bool copyNote(const QUuid &id, const QString &note);
    // The row under the pointer (a null id for none).
    void setHovered(const QUuid &id);
    QUuid hovered() const { return m_hovered; }
    // Levels jump straight to their flags (for still pictures).
    void setAnimated(bool animated) { m_animated = animated; }

    // Drops the state of rows that left the list; their pending steps then change nothing.
    void forgetUnless(const std::function<bool(const QUuid &)> &stillListed);

signals:
    // The row must be repainted.
    void changed(const QUuid &id);

private:
    struct Level {
        qreal from = 0;
        qreal to = 0;
        qint64 startMs = 0;
        int durationMs = 0;
        bool easeInOut = false;
        qreal valueAt(qint64 nowMs) const;
    };
    struct State {
        Flags flags;
        Level pxFlicker;
        Level noteFlicker;
        Level hover;
    };

    enum class Field { PxCopied, PxFlicker, NoteCopied, NoteFlicker, Hovering };
    void set(const QUuid &id, Field field, bool on);
    void schedule(const QUuid &id, int delayMs, Field field, bool on);
    void retarget(Level &level, bool on, int durationMs, bool easeInOut);
    qreal levelOf(const QUuid &id, Level State::*level) const;
    void tick();

    Scheduler &m_scheduler;
    Pasteboard &m_pasteboard;
    QHash<QUuid, State> m_states;
    QUuid m_hovered;
    QElapsedTimer m_clock;
    QTimer *m_frameTimer = nullptr;
    bool m_animated = true;
};
