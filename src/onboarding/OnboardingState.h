#pragma once

#include <QObject>

// The page the walkthrough shows: 0 teaches measuring, 1 the history controls, any other value
// the settings page. Navigation keeps it within 0...2; show() stores whatever it is given.
class OnboardingState : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 StepMeasure = 0;
    static constexpr qint64 StepControls = 1;
    static constexpr qint64 StepSettings = 2;
    static constexpr qint64 TotalSteps = 3;

    using QObject::QObject;

    qint64 step() const { return m_step; }
    void setStep(qint64 step);

signals:
    void stepChanged(qint64 step);

private:
    qint64 m_step = StepMeasure;
};
