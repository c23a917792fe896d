#pragma once

#include "onboarding/TryMeasureLogic.h"
#include "store/HoldKey.h"

#include <QWidget>

class Desktop;
class InputWatch;
class PollGate;
class Scheduler;
class StatusDot;
class TryMeasureStage;
class WrappingText;

// The practice area of the first page: hold the hold key, press inside the dashed box and drag;
// a line locked to the dominant axis and a value chip follow, and a release reports the length.
// It watches the modifiers sixty times a second, but only while it is on screen and, where input
// can be watched, only while keys or the pointer move.
class TryMeasurePad : public QWidget {
    Q_OBJECT
public:
    TryMeasurePad(HoldKey holdKey, Desktop &desktop, InputWatch &inputWatch, Scheduler &scheduler,
                  QWidget *parent = nullptr);

    HoldKey holdKey() const { return m_holdKey; }
    void setHoldKey(HoldKey key);

    const TryMeasure::State &state() const { return m_state; }
    QString instructionText() const;
    // The poll is on (the pad is on screen); it still sleeps while nothing happens.
    bool isPolling() const;
    const PollGate &poll() const { return *m_poll; }
    TryMeasureStage *stage() const { return m_stage; }

    // One poll of the chord; the poll gate calls it.
    void tick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool chordHeld() const;
    void refresh();

    HoldKey m_holdKey;
    Desktop &m_desktop;
    TryMeasure::State m_state;
    PollGate *m_poll = nullptr;
    StatusDot *m_dot = nullptr;
    WrappingText *m_instruction = nullptr;
    TryMeasureStage *m_stage = nullptr;
};
