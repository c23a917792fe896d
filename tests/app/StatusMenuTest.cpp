/*
 * Builds the app over AppFixture and checks the status menu: item order and titles, which choices
 * are checked, and that triggering items changes settings or reaches the panel, login item and
 * calibration. Titles and marks are refreshed by menuWillOpen, so most tests trigger an item, call
 * menuWillOpen and then read titles through the fixture's title helper. Login-item state is read
 * from the fake at each refresh, so tests can change it behind the menu's back.
 */
#include "AppFixture.h"
#include "history/CalibrationPresenter.h"
#include "history/ToolMenu.h"
#include "history/UnitsMenu.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <gtest/gtest.h>

namespace {
// The menu as a list of titles; separators are "-", group items keep their indentation.
QStringList layout(const AppFixture &app, QMenu *menu)
{
    QStringList titles;
    // Separators have no title, so they become - to keep positions comparable with an expected
    // list.
    for (QAction *item : menu->actions())
        titles << (item->isSeparator() ? QStringLiteral("-") : app.title(item));
    return titles;
}

// Lists the raw names of checked hold-key items in allHoldKeys order, so the result is stable
// regardless of hash order.
QStringList checked(const QHash<HoldKey, QAction *> &items)
{
    QStringList result;
    for (HoldKey key : allHoldKeys())
        if (items.value(key)->isChecked())
            result << rawValue(key);
    return result;
}
} // namespace

TEST(StatusMenu, ItemsInOrderWithDefaultTitlesAndMarks)
{
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    // menuWillOpen sets the dynamic titles and check marks before the layout is read.
    menu.menuWillOpen();

    // Group headers such as Measure with are ordinary entries in this list; the loop at the end
    // checks that they are disabled.
    const QStringList expected = {"Stop Measuring",
                                  "Show History",
                                  "Copy All",
                                  "Export History…",
                                  "Hide Measurements",
                                  "-",
                                  "Measure with",
                                  "Hold ⌃⇧ (click through otherwise)",
                                  "One measurement after Start",
                                  "Always capture the mouse",
                                  "Hold key: ⌃⇧",
                                  "Pause / resume: ⌃⌥M",
                                  "Tool: Line",
                                  "-",
                                  "Measurements",
                                  "Stay on screen",
                                  "Fade after 4 seconds",
                                  "-",
                                  "Snapping",
                                  "Snap to earlier measurements",
                                  "Snap to Edges",
                                  "-",
                                  "Count in",
                                  "Points (pt)",
                                  "Pixels (px)",
                                  "Units",
                                  "Calibrate…",
                                  "-",
                                  "App",
                                  "Launch at login",
                                  "Show in Dock",
                                  "-",
                                  "How to Use…",
                                  "-",
                                  "Quit Linnaro"};
    EXPECT_EQ(layout(app, menu.menu()), expected);

    // Defaults after a first launch: hold capture, stay on screen, points, shown in the dock, no
    // launch at login.
    EXPECT_TRUE(menu.holdItem->isChecked());
    EXPECT_FALSE(menu.onceItem->isChecked());
    EXPECT_TRUE(menu.stayItem->isChecked());
    EXPECT_FALSE(menu.snapItem->isChecked());
    EXPECT_TRUE(menu.pointsItem->isChecked());
    EXPECT_FALSE(menu.pixelsItem->isChecked());
    EXPECT_TRUE(menu.showInDockItem->isChecked());
    EXPECT_FALSE(menu.launchAtLoginItem->isChecked());
    // The default shortcut is one of the presets, so its item in shortcutChoiceItems is checked.
    EXPECT_TRUE(menu.shortcutChoiceItems.value(ToggleShortcut::defaultShortcut())->isChecked());
    EXPECT_EQ(checked(menu.holdKeyChoiceItems), QStringList{"controlShift"});
    // Headers are found by title because the menu exposes no members for them.
    for (const QString &header : {"Measure with", "Measurements", "Snapping", "Count in", "App"}) {
        const auto items = menu.menu()->actions();
        auto it = std::find_if(items.begin(), items.end(),
                               [&](QAction *a) { return app.title(a) == header; });
        ASSERT_NE(it, items.end());
        EXPECT_FALSE((*it)->isEnabled()) << header.toStdString();
    }
}

TEST(StatusMenu, HistoryItemsReachThePanel)
{
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    // Both counters are checked after each trigger, so one item firing the other would be caught.
    menu.copyAllItem->trigger();
    EXPECT_EQ(app.historyPanel.copies, 1);
    EXPECT_EQ(app.historyPanel.exports, 0);
    menu.exportItem->trigger();
    EXPECT_EQ(app.historyPanel.exports, 1);
    EXPECT_EQ(app.historyPanel.copies, 1);
}

TEST(StatusMenu, SubmenusOfferEveryHoldKeyAndPresetInOrder)
{
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    // Hold-key items carry their raw name in data(), listed in menu order.
    QStringList holdKeys;
    for (QAction *item : menu.holdKeyItem->menu()->actions())
        holdKeys << item->data().toString();
    EXPECT_EQ(holdKeys,
              (QStringList{"controlShift", "optionShift", "controlOption", "option", "shift"}));

    QStringList presets;
    // Preset items carry a ToggleShortcut in data(); the custom entry has no data and follows a
    // separator.
    for (QAction *item : menu.shortcutMenuItem->menu()->actions())
        presets << (item->isSeparator()      ? QStringLiteral("-")
                    : item->data().isValid() ? item->data().value<ToggleShortcut>().displayText()
                                             : QStringLiteral("custom"));
    EXPECT_EQ(presets, (QStringList{"⌃⌥M", "⌃⇧M", "⌥⇧M", "⌥⌘M", "⌃⌥R", "-", "custom"}));
}

TEST(StatusMenu, TitlesAndMarksFollowTheSettings)
{
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();

    // Triggering a hold-key choice writes the setting; titles that mention the key change at the
    // next menuWillOpen.
    menu.holdKeyChoiceItems.value(HoldKey::OptionShift)->trigger();
    menu.menuWillOpen();
    EXPECT_EQ(app.title(menu.holdItem), "Hold ⌥⇧ (click through otherwise)");
    EXPECT_EQ(app.title(menu.holdKeyItem), "Hold key: ⌥⇧");
    EXPECT_EQ(checked(menu.holdKeyChoiceItems), QStringList{"optionShift"});

    // Control+Shift+K is not a preset, so the title shows it while no preset item is checked.
    app.settings->setToggleShortcut(
        {40, ToggleShortcut::ControlMask | ToggleShortcut::ShiftMask, "K"});
    menu.menuWillOpen();
    EXPECT_EQ(app.title(menu.shortcutMenuItem), "Pause / resume: ⌃⇧K");
    for (QAction *item : menu.shortcutChoiceItems)
        EXPECT_FALSE(item->isChecked()) << "a custom shortcut marks no preset";

    menu.onceItem->trigger();
    menu.menuWillOpen();
    EXPECT_TRUE(menu.onceItem->isChecked());
    EXPECT_FALSE(menu.holdItem->isChecked());
    EXPECT_FALSE(menu.alwaysItem->isChecked());

    // Hiding measurements, stopping and showing history flip these three titles after a refresh.
    menu.eyeItem->trigger();
    menu.toggleItem->trigger();
    menu.historyItem->trigger();
    menu.menuWillOpen();
    EXPECT_EQ(app.title(menu.eyeItem), "Show Measurements");
    EXPECT_EQ(app.title(menu.toggleItem), "Start Measuring");
    EXPECT_EQ(app.title(menu.historyItem), "Hide History");
}

TEST(StatusMenu, OpeningRefreshesLaunchAtLoginFromTheSystem)
{
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    // Turning it on registers with the fake login item, which the next refresh reads back as
    // checked.
    menu.launchAtLoginItem->trigger();
    menu.menuWillOpen();
    EXPECT_TRUE(menu.launchAtLoginItem->isChecked());

    app.loginItem.enabled = false; // removed in the system's settings meanwhile
    menu.menuWillOpen();
    EXPECT_FALSE(menu.launchAtLoginItem->isChecked());
    // The refresh only mirrors the system state; it never asks to unregister.
    EXPECT_EQ(app.loginItem.unregisterRequests, 0);
}

TEST(StatusMenu, LaunchAtLoginIsDisabledWithItsReasonWhereTheSystemHasNoLoginItems)
{
    AppFixture app;
    // A non-empty missingBecause means the system offers no login items; the item is then disabled
    // with that text as its tooltip.
    app.loginItem.missingBecause = QStringLiteral("Needs macOS 13 or later.");
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    menu.menuWillOpen();
    EXPECT_FALSE(menu.launchAtLoginItem->isEnabled());
    EXPECT_FALSE(menu.launchAtLoginItem->isChecked());
    EXPECT_EQ(menu.launchAtLoginItem->toolTip(), QStringLiteral("Needs macOS 13 or later."));

    // Clearing the reason enables the item again and replaces the tooltip.
    app.loginItem.missingBecause.clear();
    menu.menuWillOpen();
    EXPECT_TRUE(menu.launchAtLoginItem->isEnabled());
    EXPECT_NE(menu.launchAtLoginItem->toolTip(), QStringLiteral("Needs macOS 13 or later."));
}

TEST(StatusMenu, LaunchAtLoginWaitingForApprovalSaysWhereToAllowIt)
{
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    menu.launchAtLoginItem->trigger();
    ASSERT_EQ(app.loginItem.registerRequests, 1);
    // The system took the request but holds the item back until the user allows it.
    app.loginItem.enabled = false;
    app.loginItem.approvalPending = true;

    menu.menuWillOpen();
    EXPECT_FALSE(menu.launchAtLoginItem->isChecked());
    EXPECT_TRUE(menu.launchAtLoginItem->isEnabled()) << "choosing it again asks again";
    EXPECT_EQ(menu.launchAtLoginItem->toolTip(),
              QStringLiteral("Allow Linnaro in System Settings → General → Login Items"));
    // The tooltip can only be seen if the menu shows tooltips, so the menu switches them on here.
    EXPECT_TRUE(menu.menu()->toolTipsVisible());

    app.loginItem.approvalPending = false;
    app.loginItem.enabled = true; // allowed meanwhile
    menu.menuWillOpen();
    EXPECT_TRUE(menu.launchAtLoginItem->isChecked());
    EXPECT_FALSE(menu.launchAtLoginItem->toolTip().contains(QStringLiteral("System Settings")));
}

TEST(StatusMenu, ChoosingPixelsWritesTheSettingsFile)
{
    AppFixture app;
    app.launch();
    app.delegate->statusMenu().pixelsItem->trigger();
    // Rereads the INI file from disk, so the test passes only when the change reached the file.
    QSettings reread(app.storage.fileName(), QSettings::IniFormat);
    EXPECT_EQ(reread.value("physicalPixels").toString(), "true");
}

TEST(StatusMenu, CalibrateOpensTheCalibrationOnceThereIsOne)
{
    // An anonymous local presenter that counts calibrate calls.
    struct : CalibrationPresenter {
        void calibrate() override { ++calls; }
        int calls = 0;
    } calibration;
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    menu.menuWillOpen();
    // Without a presenter the item stays disabled.
    EXPECT_FALSE(menu.calibrateItem->isEnabled());

    app.delegate->setCalibrationPresenter(&calibration);
    menu.menuWillOpen();
    ASSERT_TRUE(menu.calibrateItem->isEnabled());
    menu.calibrateItem->trigger();
    EXPECT_EQ(calibration.calls, 1);
    // Calibrate is a plain action, not a toggle.
    EXPECT_FALSE(menu.calibrateItem->isCheckable());
}

TEST(StatusMenu, ShortcutNoteIsTheTooltipOfTheItemsShowingTheShortcut)
{
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    EXPECT_FALSE(menu.menu()->toolTipsVisible()) << "no caveat, no tooltips";

    const QString note = QStringLiteral("Your desktop may not pass this shortcut on.");
    // One note goes on both items that show the shortcut and turns tooltips on; an empty note
    // turns them off again.
    menu.setShortcutNote(note);
    EXPECT_TRUE(menu.menu()->toolTipsVisible());
    EXPECT_EQ(menu.shortcutMenuItem->toolTip(), note);
    EXPECT_EQ(menu.toggleItem->toolTip(), note);

    menu.setShortcutNote({});
    EXPECT_FALSE(menu.menu()->toolTipsVisible());
}

TEST(StatusMenu, UnitsSubmenuFollowsPointsAndPixelsWithOneMark)
{
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    // Collects every checked unit item from the main menu and the units submenu; exactly one is
    // expected after each change.
    const auto marks = [&menu] {
        QStringList marked;
        for (QAction *item : {menu.pointsItem, menu.pixelsItem})
            if (item->isChecked())
                marked << item->text().trimmed();
        for (QAction *item : menu.unitsMenu->menu()->actions())
            if (item->isChecked())
                marked << item->text();
        return marked;
    };
    const auto position = [&menu](QAction *item) { return menu.menu()->actions().indexOf(item); };
    // The units submenu item sits directly after Pixels.
    EXPECT_EQ(position(menu.unitsMenuItem), position(menu.pixelsItem) + 1);

    // Choosing a real unit unchecks points and pixels and puts the unit's short name in the title.
    menu.unitsMenu->item(RealUnit::Centimetres)->trigger();
    menu.menuWillOpen();
    EXPECT_EQ(app.settings->realUnit(), RealUnit::Centimetres);
    EXPECT_EQ(app.title(menu.unitsMenuItem), "Units: cm");
    EXPECT_EQ(marks(), QStringList{"Centimetres (cm)"});

    // Choosing pixels clears the real unit and the title loses its suffix.
    menu.pixelsItem->trigger();
    menu.menuWillOpen();
    EXPECT_FALSE(app.settings->realUnit());
    EXPECT_TRUE(app.settings->physicalPixels());
    EXPECT_EQ(app.title(menu.unitsMenuItem), "Units");
    EXPECT_EQ(marks(), QStringList{"Pixels (px)"});

    // Millimetres followed by points leaves no real unit, so only points is marked.
    menu.unitsMenu->item(RealUnit::Millimetres)->trigger();
    menu.pointsItem->trigger();
    menu.menuWillOpen();
    EXPECT_FALSE(app.settings->realUnit());
    EXPECT_FALSE(app.settings->physicalPixels());
    EXPECT_EQ(marks(), QStringList{"Points (pt)"});
}

TEST(StatusMenu, ToolSubmenuAndSnapToEdgesFollowTheSettings)
{
    AppFixture app;
    app.launch();
    StatusMenu &menu = app.delegate->statusMenu();
    const auto position = [&menu](QAction *item) { return menu.menu()->actions().indexOf(item); };
    // The tool submenu follows the shortcut item, and snap to edges follows snap to earlier
    // measurements.
    EXPECT_EQ(position(menu.toolMenuItem), position(menu.shortcutMenuItem) + 1);
    EXPECT_EQ(position(menu.snapToEdgesItem), position(menu.snapItem) + 1);
    EXPECT_EQ(app.title(menu.toolMenuItem), "Tool: Line");

    menu.toolMenu->item(MeasureTool::Spacing)->trigger();
    menu.menuWillOpen();
    // Emits aboutToShow by hand so whatever is connected to the menu opening runs as if it had
    // been shown.
    emit menu.menu()->aboutToShow();
    EXPECT_EQ(app.settings->measureTool(), MeasureTool::Spacing);
    EXPECT_EQ(app.title(menu.toolMenuItem), "Tool: Spacing");
    EXPECT_TRUE(menu.toolMenu->item(MeasureTool::Spacing)->isChecked());

    menu.snapToEdgesItem->trigger();
    EXPECT_TRUE(app.settings->snapToEdges());
    // Changing the setting directly, not through the menu, still unchecks the item, with no
    // menuWillOpen needed.
    app.settings->setSnapToEdges(false);
    EXPECT_FALSE(menu.snapToEdgesItem->isChecked());
}
