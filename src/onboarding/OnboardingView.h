#pragma once

#include "onboarding/OnboardingContext.h"
#include "theme/GlassBackground.h"

#include <functional>

class IconButton;
class PageCrossFade;
class PillButton;
class PillLabel;
class StepDots;

// The walkthrough's card: a header with the title, the page counter and a close button; the
// current page; and a footer with the step dots, Skip or Back, and Next or "Start Measuring".
// The card is 500 x 500 inside a 28-point margin that holds its glow and shadow.
class OnboardingView : public GlassBackground {
    Q_OBJECT
public:
    static constexpr int CardSide = 500;
    static constexpr int Margin = 28;
    static constexpr int Side = CardSide + 2 * Margin;
    static constexpr int PageChangeMs = 180;

    // onFinish ends the walkthrough (close, Skip, "Start Measuring").
    OnboardingView(const OnboardingContext &context, std::function<void()> onFinish,
                   QWidget *parent = nullptr);

    // "1 / 3".
    QString counterText() const;
    QWidget *currentPage() const { return m_page; }
    StepDots *dots() const { return m_dots; }
    IconButton *closeButton() const { return m_close; }
    PillButton *skipButton() const { return m_skip; }
    PillButton *backButton() const { return m_back; }
    PillButton *primaryButton() const { return m_primary; }

private:
    QWidget *makeHeader();
    QWidget *makeFooter();
    QWidget *makePage(qint64 step);
    void showStep(qint64 step);
    void goNext();
    void finish();

    OnboardingContext m_context;
    std::function<void()> m_onFinish;
    PillLabel *m_counter = nullptr;
    IconButton *m_close = nullptr;
    QWidget *m_pageArea = nullptr;
    QWidget *m_page = nullptr;
    qint64 m_pageStep = -1;
    PageCrossFade *m_fade = nullptr;
    StepDots *m_dots = nullptr;
    PillButton *m_skip = nullptr;
    PillButton *m_back = nullptr;
    PillButton *m_primary = nullptr;
};
