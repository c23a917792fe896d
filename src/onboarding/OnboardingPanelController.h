#pragma once

#include "panels/GlassPanel.h"
#include "history/OnboardingPresenter.h"
#include "onboarding/OnboardingContext.h"

#include <QObject>
#include <QPointer>

class HistoryPanelPresenter;
class OnboardingView;
class TaskbarPolicy;

// The one owner of the walkthrough panel. The first show builds a 556 x 556 glass panel above
// the history panel, centred on the screen under the pointer; later shows reuse it where the user
// left it. Unlike the history panel, showing it brings the program to the front and takes the
// keyboard. Finishing in any way marks the walkthrough as seen, hides the panel and shows the
// history panel.
class OnboardingPanelController : public QObject, public OnboardingPresenter {
    Q_OBJECT
public:
    static constexpr int PanelSide = 556;

    OnboardingPanelController(const OnboardingContext &context, TaskbarPolicy &taskbar,
                              HistoryPanelPresenter &historyPanel, QObject *parent = nullptr);
    ~OnboardingPanelController() override;

    // Sets the page, builds the panel if needed, activates the program and brings the panel to
    // the front with the keyboard.
    void show(int step) override;
    // Marks the walkthrough as seen, hides the panel and shows the history panel.
    void finish();

    // Null until the first show.
    GlassPanel *panel() const { return m_panel; }
    OnboardingView *view() const { return m_view; }

private:
    void makePanel();
    void placeOnScreenUnderPointer();

    OnboardingContext m_context;
    TaskbarPolicy &m_taskbar;
    HistoryPanelPresenter &m_historyPanel;
    QPointer<GlassPanel> m_panel;
    OnboardingView *m_view = nullptr;
};
