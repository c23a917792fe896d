#pragma once

#include "platform/Desktop.h"
#include "store/RealUnit.h"

#include <QLineF>
#include <QObject>
#include <QPointF>
#include <QString>
#include <optional>

class Settings;

// One calibration of one screen: the user holds an object of known length against the glass
// and drags along it; the drag's length in device pixels against the object's length gives the
// screen's width in the world, kept in the settings under the screen's identity. Positions are
// the screen's local points (fractional); lengths are measured along the drag at any angle.
// Nothing is stored until use(); cancel() leaves the settings as they were.
class CalibrationSession : public QObject {
    Q_OBJECT
public:
    // Why the drag cannot be used yet.
    enum class Problem { None, NoLength, NoDrag, TooShort, Implausible };
    enum class Outcome { Used, Cancelled, Forgotten };

    // A press that moves less than this many device pixels is a click: it keeps the last drag.
    static constexpr double ClickSlopPixels = 4.0;

    CalibrationSession(const ScreenInfo &screen, Settings &settings, QObject *parent = nullptr);

    const ScreenInfo &screen() const { return m_screen; }

    // The object's length as typed, and the unit it is in (mm, cm or in; Custom is not taken).
    QString lengthText() const { return m_lengthText; }
    void setLengthText(const QString &text);
    RealUnit lengthUnit() const { return m_lengthUnit; }
    void setLengthUnit(RealUnit unit);
    std::optional<double> knownMillimetres() const;

    // The drag, in the screen's local points. A new drag replaces the last one once it moves.
    void pressAt(QPointF local);
    void moveTo(QPointF local);
    void releaseAt(QPointF local);
    // The drag shown: the one in progress, else the last one; none before the first.
    std::optional<QLineF> drag() const { return m_drag; }
    double draggedDevicePixels() const;

    Problem problem() const;
    bool canUse() const { return problem() == Problem::None; }
    // The screen's width in millimetres this drag gives.
    std::optional<double> calibratedWidth() const;
    // Device pixels per inch along the drag, whether plausible or not.
    std::optional<double> pixelsPerInch() const;

    // Whether the screen has a calibration now, which forget() would remove.
    bool hasCalibration() const;

    // What the card says under the field: the drag's result, or what is missing.
    QString statusText() const;
    // The scale the screen has before this calibration.
    QString currentScaleText() const;

    // Keep the result and end the session; false (nothing stored) while there is a problem.
    bool use();
    // End without storing anything.
    void cancel();
    // Remove the screen's calibration (back to the size it reports) and end.
    void forget();
    bool isFinished() const { return m_finished; }

signals:
    // The length, the unit or the drag changed.
    void changed();
    void finished(Outcome outcome);

private:
    void finish(Outcome outcome);

    ScreenInfo m_screen;
    Settings &m_settings;
    QString m_lengthText;
    RealUnit m_lengthUnit = RealUnit::Millimetres;
    std::optional<QLineF> m_drag;
    QPointF m_pressPoint;
    bool m_pressing = false;
    bool m_dragIsNew = false;
    bool m_finished = false;
};
