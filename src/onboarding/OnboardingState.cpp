/*
 * Holds the page index and signals only when it really changes.
 */
#include "onboarding/OnboardingState.h"

void OnboardingState::setStep(qint64 step)
{
    if (step == m_step)
        return;
    m_step = step;
    emit stepChanged(m_step);
}
