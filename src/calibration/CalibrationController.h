#pragma once

#include "calibration/CalibrationSession.h"
#include "history/CalibrationPresenter.h"
#include "platform/Desktop.h"

#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

class CalibrationWindow;
class Scheduler;
class Settings;

// The one owner of the calibration window. It opens it from the menus on the screen under the
// pointer, and by itself when the user picks a unit of the world while a screen has no usable
// scale (no plausible reported size and no calibration): the screen under the pointer first,
// then, after each calibration kept, the next such screen. Cancelling stops asking until the
// unit is picked again; the unit stays either way. A calibration whose screen goes away or
// changes its size or scale is cancelled. A new calibration starts with the length last used.
class CalibrationController : public QObject, public CalibrationPresenter {
    Q_OBJECT
public:
    // The menu that asked gets this long to leave the screen before the window takes its
    // picture (without a compositor the picture stands in for the screen).
    static constexpr int OpenDelayMs = 150;

    CalibrationController(Desktop &desktop, Settings &settings, Scheduler &scheduler,
                          QObject *parent = nullptr);
    ~CalibrationController() override;

    void calibrate() override;
    // Opens on that screen, ending a calibration of another screen first.
    void calibrate(const ScreenInfo &screen);

    // Screens whose length in the world is unknown: neither a plausible reported size nor a
    // usable calibration.
    static QList<ScreenInfo> screensWithoutScale(const QList<ScreenInfo> &screens,
                                                 const Settings &settings);

    bool isOpen() const { return m_session != nullptr; }
    CalibrationSession *session() const { return m_session.get(); }
    CalibrationWindow *window() const { return m_window.get(); }

    // Whether translucent windows show what lies beneath; the display server by default.
    void setCompositorProbe(std::function<bool()> probe) { m_compositorProbe = std::move(probe); }

signals:
    void opened(const ScreenInfo &screen);
    void closed(CalibrationSession::Outcome outcome);

private:
    void askForMissingScales();
    std::optional<ScreenInfo> screenUnderPointer(const QList<ScreenInfo> &screens) const;
    void open(const ScreenInfo &screen);
    void onFinished(CalibrationSession::Outcome outcome);

    Desktop &m_desktop;
    Settings &m_settings;
    Scheduler &m_scheduler;
    std::function<bool()> m_compositorProbe;
    std::unique_ptr<CalibrationSession> m_session;
    std::unique_ptr<CalibrationWindow> m_window;
    // While asking on a unit's choice: the screens already offered this round.
    bool m_asking = false;
    // The length and unit of the last calibration kept, offered again until the program ends.
    std::optional<std::pair<QString, RealUnit>> m_lastLength;
    QSet<QString> m_offered;
};
