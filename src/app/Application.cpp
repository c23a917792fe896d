#include "Application.h"

#include "AppDelegate.h"
#include "HistoryPanelAccess.h"
#include "SingleInstance.h"
#include "StatusMenu.h"
#include "TrayIcon.h"
#include "history/HistoryPanelController.h"
#include "hotkey/HotKey.h"
#include "hotkey/HotKeyBackend.h"
#include "hotkey/HotKeyRegistry.h"
#include "onboarding/OnboardingContext.h"
#include "onboarding/OnboardingPanelController.h"
#include "onboarding/OnboardingState.h"
#include "overlay/OverlayController.h"
#include "overlay/OverlayWindowFactory.h"
#include "platform/Desktop.h"
#include "platform/DisplayCheck.h"
#include "platform/LoginItem.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "platform/TaskbarPolicy.h"
#include "store/HistoryStore.h"
#include "store/Settings.h"

#include "theme/Theme.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <cstdio>

namespace {
const char *const ApplicationName = "Linnaro";

// Adapts the history panel controller to what the status menu needs.
class HistoryPanelShell final : public HistoryPanelAccess {
public:
    explicit HistoryPanelShell(HistoryPanelController &controller)
        : m_controller(controller)
    {}
    bool isPanelVisible() const override { return m_controller.isPanelVisible(); }
    void show() override { m_controller.show(); }
    void hideByUser() override { m_controller.hideByUser(); }

private:
    HistoryPanelController &m_controller;
};

// On Linux the overlay needs an X11 display: a Wayland session is used through XWayland.
// Returns false, having said why, when there is nothing to show on.
bool chooseDisplay()
{
#if defined(Q_OS_LINUX)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true; // chosen on purpose, e.g. offscreen
    if (const QString problem = DisplayCheck::problem(); !problem.isEmpty()) {
        std::fprintf(stderr, "Linnaro: %s.\n", qPrintable(problem));
        return false;
    }
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        std::fprintf(stderr, "Linnaro: running through XWayland on this Wayland session.\n");
    qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    return true;
}
} // namespace

// Every long-lived object, in the order it is built; destroyed in reverse.
struct Application::Parts {
    // $XDG_CONFIG_HOME/Linnaro/Linnaro.conf on Linux, the user defaults on macOS.
    QSettings storage{ApplicationName, ApplicationName};
    TimerScheduler scheduler;
    SystemPasteboard pasteboard;
    AutostartLoginItem loginItem{QCoreApplication::applicationFilePath()};
    TaskbarPolicy taskbar;
    std::unique_ptr<Desktop> desktop = createDesktop();
    Settings settings{storage, loginItem, taskbar};
    HistoryStore history{HistoryStore::defaultFilePath()};
    OverlayController overlay{*desktop, settings, scheduler, history,
                              makeOverlayWindowFactory(settings, scheduler, pasteboard)};
    HistoryPanelController historyPanel{*desktop,  settings,   history, overlay,
                                        scheduler, pasteboard, taskbar, storage};
    HistoryPanelShell historyShell{historyPanel};
    OnboardingState onboardingState;
    OnboardingPanelController onboarding{
        OnboardingContext{settings, onboardingState, *desktop, scheduler, pasteboard}, taskbar,
        historyPanel};
    HotKeyRegistry hotKeys{HotKeyBackend::create(), scheduler};
    AppDelegate delegate{
        settings, overlay, historyShell, &onboarding,
        [this](const ToggleShortcut &shortcut, std::function<void()> action) {
            return std::shared_ptr<void>(std::make_shared<HotKey>(
                hotKeys, shortcut.keyCode, shortcut.carbonModifiers, std::move(action)));
        }};
    TrayIcon tray{delegate.statusMenu().menu(), [this] { historyPanel.show(); }};

    Parts()
    {
        Settings::setShared(&settings);
        HistoryStore::setShared(&history);
        OverlayController::setShared(&overlay);
        HotKeyRegistry::setShared(&hotKeys);
        settings.setPinBehaviorListener(&overlay);
        overlay.setHistoryPanel(&historyPanel);
        historyPanel.setOnboardingPresenter(&onboarding);
        taskbar.setShowsInTaskbar(settings.showInDock());
        // Without a tray there is no other Quit.
        QObject::connect(&tray, &TrayIcon::availabilityChanged, &historyPanel,
                         [this](bool shown) { historyPanel.setQuitOffered(!shown); });
    }
};

int Application::run(int argc, char **argv)
{
    if (!chooseDisplay())
        return 1;
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(ApplicationName);
    QCoreApplication::setApplicationName(ApplicationName);
    QGuiApplication::setDesktopFileName(QStringLiteral("linnaro"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Every tool tip floats over or near the dark panels: give them the panels' scheme.
    QToolTip::setPalette(Theme::darkPalette());

    SingleInstance instance;
    if (!instance.becomePrimary())
        return 0;

    Parts parts;
    QObject::connect(&instance, &SingleInstance::reopenRequested, &parts.delegate,
                     &AppDelegate::reopen);
    // The launch sequence and the tray icon wait for the event loop: some trays only answer then.
    QTimer::singleShot(0, &parts.delegate, [&parts] {
        parts.delegate.applicationDidFinishLaunching();
        parts.tray.install();
    });
    return app.exec();
}
