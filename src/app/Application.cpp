#include "Application.h"

#include "AppDelegate.h"
#include "CommandLine.h"
#include "HistoryPanelAccess.h"
#include "LastSave.h"
#include "QuitSignals.h"
#include "SelfTest.h"
#include "SingleInstance.h"
#include "StatusMenu.h"
#include "Translations.h"
#include "TrayIcon.h"
#include "calibration/CalibrationController.h"
#include "history/CustomScalePanelController.h"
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
#include "platform/DockReopen.h"
#include "platform/InputWatch.h"
#include "platform/LoginItem.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "platform/ScreenPicture.h"
#include "platform/TaskbarPolicy.h"
#include "platform/TrayHostWatch.h"
#include "store/HistoryStore.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"
#include "store/UserDefaults.h"

#include "theme/Theme.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <optional>

namespace {
const char *const ApplicationName = "Linnaro";
// How long the self-test waits for the tray item and the windows, and how often it looks.
constexpr int SelfTestDeadlineMs = 15000;
constexpr int SelfTestLookIntervalMs = 100;
// Where the hot key can only be an X grab through XWayland.
const char *const ShortcutNote =
    QT_TRANSLATE_NOOP("Application", "Your desktop may not pass this shortcut on to Linnaro while "
                                     "another program's window is active; Start Measuring always "
                                     "works.");

// Adapts the history panel controller to what the status menu needs.
class HistoryPanelShell final : public HistoryPanelAccess {
public:
    explicit HistoryPanelShell(HistoryPanelController &controller)
        : m_controller(controller)
    {}
    bool isPanelVisible() const override { return m_controller.isPanelVisible(); }
    void show() override { m_controller.show(); }
    void hideByUser() override { m_controller.hideByUser(); }
    void copyAll() override { m_controller.copyAll(); }
    void exportHistory() override { m_controller.exportHistory(); }

private:
    HistoryPanelController &m_controller;
};

// On Linux the overlay needs an X11 display: a Wayland session is used through XWayland. On
// macOS it needs the window server of a graphical login. Returns false, having said why, when
// there is nothing to show on.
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
#elif defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    if (const QString problem = DisplayCheck::problem(); !problem.isEmpty()) {
        std::fprintf(stderr, "Linnaro: %s.\n", qPrintable(problem));
        return false;
    }
#endif
    return true;
}

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Help, version and arguments that were not understood: answered before any window or lock.
std::optional<int> answerWithoutRunning(const CommandLine::Parsed &command)
{
    if (!command.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(command.error));
        return CommandLine::UsageError;
    }
    if (command.help || command.version) {
        const QString text = command.help ? CommandLine::helpText() : CommandLine::versionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    return std::nullopt;
}

void perform(CommandLine::Request request, AppDelegate &delegate)
{
    switch (request) {
    case CommandLine::Request::Launch:
        delegate.reopen();
        break;
    case CommandLine::Request::Toggle:
        delegate.toggleMeasuring();
        break;
    case CommandLine::Request::Start:
        delegate.startMeasuring();
        break;
    case CommandLine::Request::Stop:
        delegate.stopMeasuring();
        break;
    case CommandLine::Request::ShowHistory:
        delegate.history().show();
        break;
    }
}

// LINNARO_FIXED_POLL=1 is a diagnostic: it polls at 60 Hz all the time, as the program did before
// it watched input, so the two can be compared (idle cost, chord latency).
std::unique_ptr<InputWatch> makeInputWatch()
{
    if (qEnvironmentVariableIntValue("LINNARO_FIXED_POLL") == 1)
        return std::make_unique<NullInputWatch>();
    return createInputWatch();
}
} // namespace

// Every long-lived object, in the order it is built; destroyed in reverse.
struct Application::Parts {
    std::unique_ptr<UserDefaults> storage;
    TimerScheduler scheduler;
    SystemPasteboard pasteboard;
    std::unique_ptr<LoginItem> loginItem = createLoginItem();
    TaskbarPolicy taskbar;
    std::unique_ptr<Desktop> desktop = createDesktop();
    std::unique_ptr<InputWatch> inputWatch = makeInputWatch();
    Settings settings{*storage, *loginItem, taskbar};
    // A long history is read in the background: the tray, the overlay and the hot key are ready
    // at once, and a measurement taken meanwhile joins the rows when they arrive.
    HistoryStore history;
    std::unique_ptr<ScreenGrabber> screenGrabber = createScreenGrabber();
    OverlayController overlay{*desktop, *inputWatch,
                              settings, scheduler,
                              history,  makeOverlaySurfaceFactory(settings, scheduler, pasteboard)};
    HistoryPanelController historyPanel{*desktop,  settings,   history, overlay,
                                        scheduler, pasteboard, taskbar, *storage};
    HistoryPanelShell historyShell{historyPanel};
    CustomScalePanelController customScale{*desktop, settings, taskbar};
    OnboardingState onboardingState;
    HotKeyRegistry hotKeys{HotKeyBackend::create(), scheduler};
    OnboardingPanelController onboarding{OnboardingContext{settings, onboardingState, *desktop,
                                                           *inputWatch, scheduler, pasteboard,
                                                           &hotKeys},
                                         taskbar, historyPanel};
    AppDelegate delegate{
        settings, overlay, historyShell, &onboarding,
        [this](const ToggleShortcut &shortcut, std::function<void()> action) {
            return std::shared_ptr<void>(std::make_shared<HotKey>(
                hotKeys, shortcut.keyCode, shortcut.carbonModifiers, std::move(action)));
        }};
    CalibrationController calibration{*desktop, settings, scheduler};
    std::unique_ptr<TrayHostWatch> trayWatch = createTrayHostWatch();
    TrayIcon tray{delegate.statusMenu().menu(), [this] { historyPanel.show(); }, *trayWatch};

    Parts(std::unique_ptr<UserDefaults> defaults, const QString &historyPath)
        : storage(std::move(defaults))
        , history(historyPath, HistoryStore::Loading::InBackground)
    {
        settings.setPinBehaviorListener(&overlay);
        overlay.setHistoryPanel(&historyPanel);
        overlay.setScreenGrabber(screenGrabber.get());
        historyPanel.setOnboardingPresenter(&onboarding);
        historyPanel.setCustomScaleEditor(&customScale);
        delegate.setCustomScaleEditor(&customScale);
        historyPanel.setCalibrationPresenter(&calibration);
        delegate.setCalibrationPresenter(&calibration);
        taskbar.setShowsInTaskbar(settings.showInDock());
        // The Dock icon (activation policy) is chosen before the event loop starts.
        taskbar.applyToApplication();
        hotKeys.setHoldHandler([this](bool held) { overlay.setHeldByShortcut(held); });
        if (hotKeys.mayMissPresses())
            delegate.statusMenu().setShortcutNote(
                QCoreApplication::translate("Application", ShortcutNote));
        // Without a tray there is no other Quit.
        QObject::connect(&tray, &TrayIcon::availabilityChanged, &historyPanel,
                         [this](bool shown) { historyPanel.setQuitOffered(!shown); });
    }
};

namespace {
void setUpApplication()
{
    QCoreApplication::setOrganizationName(ApplicationName);
    QCoreApplication::setApplicationName(ApplicationName);
    QGuiApplication::setDesktopFileName(QStringLiteral("linnaro"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Every tool tip floats over or near the dark panels: give them the panels' scheme.
    QToolTip::setPalette(Theme::darkPalette());
}
} // namespace

int Application::run(int argc, char **argv)
{
    const CommandLine::Parsed command = CommandLine::parse(argumentsOf(argc, argv));
    if (const std::optional<int> status = answerWithoutRunning(command))
        return *status;
    if (command.selfTest)
        return runSelfTest(argc, argv);
    if (!chooseDisplay())
        return 1;
    QApplication app(argc, argv);
    setUpApplication();
    Translations::install(app, QLocale::system());

    // Before anything is read: only the process holding the lock may load and save the history.
    SingleInstance instance(SingleInstance::defaultLockPath(), SingleInstance::defaultSocketPath(),
                            CommandLine::wireName(command.request));
    switch (instance.start()) {
    case SingleInstance::Outcome::Primary:
        if (command.request == CommandLine::Request::Stop) {
            std::fprintf(stderr, "Linnaro is not running.\n");
            return 0;
        }
        break;
    case SingleInstance::Outcome::HandedOver:
        return 0;
    case SingleInstance::Outcome::Unreachable:
        std::fprintf(stderr, "%s\n", qPrintable(instance.unreachableMessage()));
        return 1;
    }
    for (const QString &problem : {instance.lockProblem(), instance.socketProblem()}) {
        if (!problem.isEmpty())
            std::fprintf(stderr, "Linnaro: %s.\n", qPrintable(problem));
    }

    // $XDG_CONFIG_HOME/Linnaro/Linnaro.conf on Linux, the user defaults on macOS.
    Parts parts(UserDefaults::standard(ApplicationName, ApplicationName),
                HistoryStore::defaultFilePath());
    parts.history.setRetryScheduler(&parts.scheduler);
    parts.history.setWriteGuard([&instance] { return instance.writeRefusal(); });
    // The history is written in the background: quitting, by any road, waits for the last save.
    // A quit nobody sits in front of (a signal, the session ending) gets no dialog.
    bool unattendedQuit = false;
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &app, [&unattendedQuit] {
        unattendedQuit = true;
        QCoreApplication::quit();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &parts.history, &HistoryStore::flush);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &parts.history,
                     [&parts, &unattendedQuit] {
                         unattendedQuit = true;
                         parts.history.saveNow();
                     });
    QObject::connect(&instance, &SingleInstance::requestReceived, &parts.delegate,
                     [&parts](const QByteArray &word) {
                         if (const auto request = CommandLine::fromWireName(word))
                             perform(*request, parts.delegate);
                     });
    // The launch sequence and the tray icon wait for the event loop: some trays only answer then.
    QTimer::singleShot(0, &parts.delegate, [&parts, &command] {
        parts.delegate.applicationDidFinishLaunching();
        // The launch starts measuring, which is what --toggle and --start ask of a first start.
        if (command.request == CommandLine::Request::ShowHistory)
            parts.delegate.history().show();
        parts.tray.install();
        DockReopen::watch([&parts] { parts.delegate.reopen(); });
    });
    const int status = app.exec();
    const bool windowsShow = QGuiApplication::platformName() != QLatin1String("offscreen");
    const bool saved = LastSave::run(parts.history, windowsShow && !unattendedQuit
                                                        ? LastSave::Asker(LastSave::askWithDialog)
                                                        : LastSave::Asker());
    return saved ? status : 1;
}

int Application::runSelfTest(int argc, char **argv)
{
    if (!chooseDisplay())
        return 1;
    QApplication app(argc, argv);
    setUpApplication();
    // The user's own settings and history stay untouched, and a running Linnaro is left alone.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "Linnaro: no scratch folder for the self-test.\n");
        return 1;
    }
    Parts parts(std::make_unique<IniFileDefaults>(scratch.filePath(QStringLiteral("Linnaro.conf"))),
                scratch.filePath(QStringLiteral("history.json")));
    const auto inspect = [&parts] {
        return SelfTest::inspect(parts.tray, parts.overlay,
                                 {{QStringLiteral("history"), parts.historyPanel.panel()}});
    };
    SelfTestReport report = inspect();
    QTimer::singleShot(0, &parts.delegate, [&parts] {
        parts.delegate.applicationDidFinishLaunching();
        parts.tray.install();
        parts.historyPanel.show();
    });
    // The status item and the windows appear over a few turns of the event loop: look until all
    // is there or the deadline passes.
    QDeadlineTimer deadline(SelfTestDeadlineMs);
    QTimer look;
    look.setInterval(SelfTestLookIntervalMs);
    QObject::connect(&look, &QTimer::timeout, &app, [&] {
        report = inspect();
        if (report.passed() || deadline.hasExpired())
            QCoreApplication::quit();
    });
    look.start();
    app.exec();
    parts.history.flush();
    std::fputs(qPrintable(report.text()), stdout);
    std::fflush(stdout);
    return report.passed() ? 0 : 1;
}
