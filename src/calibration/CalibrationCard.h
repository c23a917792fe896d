#pragma once

#include "store/RealUnit.h"
#include "theme/GlassBackground.h"

#include <QHash>

class CalibrationSession;
class PillButton;
class QLabel;
class QLineEdit;
class WrappingText;

// The glass card in the middle of the calibration window: what to do, the object's length and
// unit, what the drag gave, and the buttons that end the session. It reads everything from the
// session and hands every edit and click to it. Presses on its background are left to the
// window, so a drag may start anywhere on the screen.
class CalibrationCard : public GlassBackground {
    Q_OBJECT
public:
    static constexpr int Width = 440;
    static constexpr qreal CornerRadius = 24;
    static constexpr qreal Glow = 0.3;

    explicit CalibrationCard(CalibrationSession &session, QWidget *parent = nullptr);

    QLineEdit *lengthField() const { return m_field; }
    PillButton *unitButton(RealUnit unit) const { return m_unitButtons.value(unit); }
    PillButton *useButton() const { return m_use; }
    PillButton *cancelButton() const { return m_cancel; }
    PillButton *forgetButton() const { return m_forget; }
    QString statusText() const;

private:
    QWidget *makeLengthRow();
    QWidget *makeButtonRow();
    void refresh();

    CalibrationSession &m_session;
    QLineEdit *m_field = nullptr;
    QHash<RealUnit, PillButton *> m_unitButtons;
    QLabel *m_currentScale = nullptr;
    WrappingText *m_status = nullptr;
    PillButton *m_use = nullptr;
    PillButton *m_cancel = nullptr;
    PillButton *m_forget = nullptr;
};
