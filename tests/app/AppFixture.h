/*
 * Provides fakes for the history panel and onboarding, and an AppFixture that assembles the app
 * over them in a temporary folder. Plain members are built at construction, while settings,
 * history, overlay and delegate are made by launch in that dependency order, so tests can adjust
 * storage or the login item first. The hot-key factory handed to the delegate records each
 * shortcut, keeps the latest action and returns a shared handle whose weak copy shows whether the
 * delegate still holds it.
 */
#pragma once

#include "FakeDesktop.h"
#include "FakeInputWatch.h"
#include "FakeLoginItem.h"
#include "FakeOverlaySurface.h"
#include "ManualClock.h"
#include "app/AppDelegate.h"
#include "app/HistoryPanelAccess.h"
#include "app/StatusMenu.h"
#include "history/OnboardingPresenter.h"
#include "overlay/OverlayController.h"
#include "platform/TaskbarPolicy.h"
#include "store/HistoryStore.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"

#include <QAction>
#include <QTemporaryDir>
#include <memory>

// Records panel calls in plain fields; show clears dismissedByUser, so reopening after a user hide
// can be observed.
class FakeHistoryPanel final : public HistoryPanelAccess {
public:
    bool isPanelVisible() const override { return visible; }
    void show() override
    {
        visible = true;
        dismissedByUser = false;
        ++shows;
    }
    void hideByUser() override
    {
        visible = false;
        dismissedByUser = true;
    }
    void copyAll() override { ++copies; }
    void exportHistory() override { ++exports; }

    bool visible = false;
    bool dismissedByUser = false;
    int shows = 0;
    int copies = 0;
    int exports = 0;
};

class FakeOnboarding final : public OnboardingPresenter {
public:
    void show(int step) override { shownSteps.push_back(step); }
    std::vector<int> shownSteps;
};

// The shell over fakes: scratch settings, a fake desktop with one screen, fake overlay windows,
// and a hot-key factory that records what was registered and which registrations are alive.
struct AppFixture {
    // storage can use dir here only because dir is declared first, and members initialise in
    // declaration order.
    AppFixture()
        : storage(dir.filePath("Linnaro.conf"))
    {}

    void launch()
    {
        settings = std::make_unique<Settings>(storage, loginItem, taskbar);
        history = std::make_unique<HistoryStore>(dir.filePath("history.json"));
        // One 1280×800 screen at the origin, set before the overlay is made.
        desktop.setScreens({FakeDesktop::screen({0, 0, 1280, 800})}, false);
        overlay = std::make_unique<OverlayController>(desktop, inputWatch, *settings, clock,
                                                      *history, FakeOverlaySurface::factory());
        delegate = std::make_unique<AppDelegate>(
            *settings, *overlay, historyPanel, &onboarding,
            [this](const ToggleShortcut &shortcut, std::function<void()> action) {
                registered.push_back(shortcut);
                hotKeyAction = std::move(action);
                // The int is the registration's ordinal; the delegate owns the handle through the
                // returned shared_ptr<void>, and liveHotKeys only watches it.
                auto handle = std::make_shared<int>(int(registered.size()));
                liveHotKeys = handle;
                return std::shared_ptr<void>(handle);
            });
        // Runs the delegate's start-up, which registers the hot key and may show onboarding.
        delegate->applicationDidFinishLaunching();
    }

    QString title(QAction *item) const
    {
        // Reads the title that the status menu stores as a property rather than the action's text.
        return item->property(StatusMenu::MacTitleProperty).toString();
    }

    QTemporaryDir dir;
    IniFileDefaults storage;
    FakeLoginItem loginItem;
    TaskbarPolicy taskbar;
    FakeDesktop desktop;
    FakeInputWatch inputWatch;
    ManualClock clock;
    FakeHistoryPanel historyPanel;
    FakeOnboarding onboarding;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<HistoryStore> history;
    std::unique_ptr<OverlayController> overlay;
    std::unique_ptr<AppDelegate> delegate;
    std::vector<ToggleShortcut> registered;
    std::function<void()> hotKeyAction;
    std::weak_ptr<int> liveHotKeys;
};
