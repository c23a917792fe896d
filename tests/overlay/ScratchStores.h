#pragma once

#include "FakeLoginItem.h"
#include "ManualClock.h"
#include "platform/TaskbarPolicy.h"
#include "store/HistoryStore.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"

#include <QTemporaryDir>

// Settings and history over scratch files, and a manual clock for delayed steps.
struct ScratchStores {
    QTemporaryDir dir;
    IniFileDefaults storage{dir.filePath(QStringLiteral("settings.ini"))};
    FakeLoginItem loginItem;
    TaskbarPolicy taskbar;
    Settings settings{storage, loginItem, taskbar};
    HistoryStore history{dir.filePath(QStringLiteral("history.json"))};
    ManualClock clock;
};
