#include "onboarding/OnboardingState.h"

#include <QPointer>

namespace {
QPointer<OnboardingState> &sharedInstance()
{
    static QPointer<OnboardingState> instance;
    return instance;
}
} // namespace

OnboardingState &OnboardingState::shared()
{
    Q_ASSERT(sharedInstance());
    return *sharedInstance();
}

void OnboardingState::setShared(OnboardingState *state)
{
    sharedInstance() = state;
}

void OnboardingState::setStep(qint64 step)
{
    if (step == m_step)
        return;
    m_step = step;
    emit stepChanged(m_step);
}
