/*
 * Routes the application's menu and hot key actions to the overlay controller, the history panel,
 * the onboarding presenter and the settings. applicationDidFinishLaunching must run first: it
 * installs the menus, subscribes to the toggle shortcut so that each reported shortcut
 * re-registers the hot key, starts the overlay and opens the tutorial once. Most menu actions only
 * write a setting; the others forward to the overlay or the history panel.
 */
#include "AppDelegate.h"

#include "HistoryPanelAccess.h"
#include "MainMenu.h"
#include "StatusMenu.h"
#include "history/CalibrationPresenter.h"
#include "history/OnboardingPresenter.h"
#include "overlay/OverlayController.h"
#include "store/Settings.h"

namespace {
// Step indices handed to the onboarding presenter's show.
constexpr int TutorialStep = 0;
constexpr int CustomShortcutStep = 2;
} // namespace

// onboarding may be null; every use below checks it.
AppDelegate::AppDelegate(Settings &settings, OverlayController &overlay,
                         HistoryPanelAccess &history, OnboardingPresenter *onboarding,
                         HotKeyFactory hotKeyFactory, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_overlay(overlay)
    , m_history(history)
    , m_onboarding(onboarding)
    , m_hotKeyFactory(std::move(hotKeyFactory))
    , m_statusMenu(std::make_unique<StatusMenu>(*this))
{}

AppDelegate::~AppDelegate()
{
    // Ends the settings subscription so no shortcut change calls into a destroyed delegate.
    disconnect(m_shortcutSub);
}

void AppDelegate::applicationDidFinishLaunching()
{
    MainMenu::install();
    m_statusMenu->build();
    // Drops any earlier subscription, so a second launch call does not register the hot key twice.
    disconnect(m_shortcutSub);
    m_shortcutSub = m_settings.subscribeToggleShortcut(
        this, [this](const ToggleShortcut &shortcut) { registerToggleHotKey(shortcut); });
    m_overlay.start();
    if (!m_settings.hasSeenOnboarding() && m_onboarding)
        m_onboarding->show(TutorialStep);
}

void AppDelegate::reopen()
{
    m_history.show();
}

void AppDelegate::registerToggleHotKey(const ToggleShortcut &shortcut)
{
    // The new registration is made before the old one is released, so the same combination is
    // never left unregistered in between.
    auto replacement =
        m_hotKeyFactory ? m_hotKeyFactory(shortcut, [this] { m_overlay.toggle(); }) : nullptr;
    // The move assignment releases the old registration only now, after the replacement exists.
    // Without a factory the hot key is cleared, yet the menu still shows the shortcut.
    m_hotKey = std::move(replacement);
    m_statusMenu->mirrorShortcut(shortcut);
}

void AppDelegate::startMeasuring()
{
    // Starts an inactive overlay, arms an active one that is not armed, and leaves an armed one
    // alone.
    if (!m_overlay.isActive())
        m_overlay.start();
    else if (!m_overlay.armed())
        m_overlay.arm();
}

void AppDelegate::stopMeasuring()
{
    if (m_overlay.isActive())
        m_overlay.stop();
}

// What the hot key does, for a desktop binding that stands in for it.
void AppDelegate::toggleMeasuring()
{
    m_overlay.toggle();
}

void AppDelegate::toggleOverlay()
{
    // Unlike toggleMeasuring, this flips on the overlay's active state here.
    if (m_overlay.isActive())
        m_overlay.stop();
    else
        m_overlay.start();
}

void AppDelegate::toggleHistory()
{
    if (m_history.isPanelVisible())
        m_history.hideByUser();
    else
        m_history.show();
}

void AppDelegate::copyAll()
{
    m_history.copyAll();
}

void AppDelegate::exportHistory()
{
    m_history.exportHistory();
}

void AppDelegate::toggleEye()
{
    m_settings.setPinsHidden(!m_settings.pinsHidden());
}

void AppDelegate::showTutorial()
{
    if (m_onboarding)
        m_onboarding->show(TutorialStep);
}

void AppDelegate::openCustomShortcut()
{
    if (m_onboarding)
        m_onboarding->show(CustomShortcutStep);
}

void AppDelegate::setHold()
{
    m_settings.setCaptureMode(CaptureMode::HoldShift);
}
void AppDelegate::setOnce()
{
    m_settings.setCaptureMode(CaptureMode::Once);
}
void AppDelegate::setAlways()
{
    m_settings.setCaptureMode(CaptureMode::Always);
}
void AppDelegate::setStay()
{
    m_settings.setPinBehavior(PinBehavior::Stay);
}
void AppDelegate::setFade()
{
    m_settings.setPinBehavior(PinBehavior::Fade);
}
void AppDelegate::toggleSnap()
{
    m_settings.setSnapToPrevious(!m_settings.snapToPrevious());
}
void AppDelegate::usePoints()
{
    // Both unit choices clear the real unit before picking points or physical pixels.
    m_settings.setRealUnit(std::nullopt);
    m_settings.setPhysicalPixels(false);
}
void AppDelegate::usePixels()
{
    m_settings.setRealUnit(std::nullopt);
    m_settings.setPhysicalPixels(true);
}
void AppDelegate::calibrate()
{
    // Does nothing while m_calibration is null.
    if (m_calibration)
        m_calibration->calibrate();
}
void AppDelegate::toggleLaunchAtLogin()
{
    m_settings.setLaunchAtLogin(!m_settings.launchAtLogin());
}
void AppDelegate::toggleShowInDock()
{
    m_settings.setShowInDock(!m_settings.showInDock());
}

void AppDelegate::selectHoldKey(const QVariant &representedObject)
{
    // Only string values are read; a raw value that names no hold key is ignored.
    if (representedObject.typeId() != QMetaType::QString)
        return;
    if (auto key = holdKeyFromRawValue(representedObject.toString()))
        m_settings.setHoldKey(*key);
}

void AppDelegate::selectShortcutPreset(const QVariant &representedObject)
{
    // The exact type is required, so a value that merely converts to a shortcut is ignored.
    if (representedObject.canConvert<ToggleShortcut>() &&
        representedObject.metaType() == QMetaType::fromType<ToggleShortcut>())
        m_settings.setToggleShortcut(representedObject.value<ToggleShortcut>());
}
