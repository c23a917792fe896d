#pragma once

#include "FakeDesktop.h"
#include "FakeInputWatch.h"
#include "FakeLoginItem.h"
#include "FakePasteboard.h"
#include "ManualClock.h"
#include "onboarding/OnboardingContext.h"
#include "onboarding/OnboardingState.h"
#include "overlay/HistoryPanelPresenter.h"
#include "platform/ModifierFlags.h"
#include "platform/TaskbarPolicy.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The ⌃ key as Qt reports it on the running platform (Qt's Control is ⌘ on macOS).
inline const Qt::KeyboardModifiers ControlKey = ModifierFlags::toQt(ModifierFlags::Control);

// The history panel as the walkthrough sees it: counts how often it was asked to show.
class FakeHistoryPanel final : public HistoryPanelPresenter {
public:
    bool dismissedByUser() const override { return dismissed; }
    void show() override
    {
        ++shows;
        dismissed = false;
    }

    int shows = 0;
    bool dismissed = true;
};

// Settings over a scratch file, fake desktop services and the page index, for every test of
// the walkthrough.
class OnboardingFixture : public ::testing::Test {
protected:
    OnboardingFixture()
        : storage(std::make_unique<IniFileDefaults>(dir.filePath(QStringLiteral("settings.ini"))))
        , settings(std::make_unique<Settings>(*storage, loginItem, taskbar))
    {
        desktop.setScreens({FakeDesktop::screen(QRect(0, 0, 1440, 900))}, false);
        desktop.setPointer(QPoint(400, 300));
    }

    OnboardingContext context()
    {
        return {*settings, state, desktop, inputWatch, clock, pasteboard};
    }

    QTemporaryDir dir;
    FakeLoginItem loginItem;
    TaskbarPolicy taskbar;
    std::unique_ptr<IniFileDefaults> storage;
    std::unique_ptr<Settings> settings;
    FakeDesktop desktop;
    FakeInputWatch inputWatch;
    ManualClock clock;
    FakePasteboard pasteboard;
    OnboardingState state;
};
