#pragma once

#include "FakeDesktop.h"
#include "FakeInputWatch.h"
#include "FakeLoginItem.h"
#include "FakeOverlaySurface.h"
#include "FakePasteboard.h"
#include "ManualClock.h"
#include "history/HistoryDays.h"
#include "overlay/OverlayController.h"
#include "platform/TaskbarPolicy.h"
#include "store/HistoryStore.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

// A calendar that does not depend on the machine: a fixed moment, a fixed zone five hours west
// of UTC (no daylight saving) and English as written in the United States.
inline HistoryCalendar fixedCalendar(const QDateTime &now)
{
    HistoryCalendar calendar;
    calendar.now = [now] { return now; };
    calendar.zone = QTimeZone(-5 * 3600);
    calendar.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return calendar;
}

// A local wall-clock moment in the fixed calendar's zone.
inline QDateTime localTime(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone(-5 * 3600));
}

// Settings, history and the overlay over scratch files, with a manual clock, a fake clipboard
// and a fake desktop of one 1920 x 1080 screen.
struct HistoryFixture {
    QTemporaryDir dir;
    IniFileDefaults storage{dir.filePath(QStringLiteral("settings.ini"))};
    IniFileDefaults frames{dir.filePath(QStringLiteral("frames.ini"))};
    FakeLoginItem loginItem;
    TaskbarPolicy taskbar;
    Settings settings{storage, loginItem, taskbar};
    HistoryStore store{dir.filePath(QStringLiteral("history.json"))};
    ManualClock clock;
    FakePasteboard pasteboard;
    FakeDesktop desktop;
    FakeInputWatch inputWatch;
    OverlayController overlay{desktop, inputWatch, settings,
                              clock,   store,      FakeOverlaySurface::factory()};

    HistoryFixture() { desktop.setScreens({FakeDesktop::screen(QRect(0, 0, 1920, 1080))}, false); }

    Measurement add(const QDateTime &date, qint64 value, const QString &note = {},
                    std::optional<QString> unit = QStringLiteral("pt"),
                    Axis axis = Axis::Horizontal)
    {
        Measurement m{QUuid::createUuid(), date, axis, value, note, std::move(unit)};
        store.add(m);
        return m;
    }

    // Measurements stored in the file, as read back by a fresh store once the writer is done.
    QList<Measurement> saved()
    {
        store.flush();
        return HistoryStore(store.filePath()).items().toList();
    }
};
