/*
 * Tests the header's controls and the gear menu: the start/stop capsule, the eye button, and the
 * settings, units and shortcut menus. Pure functions such as StartStopButton::lookFor, helpText
 * and the UnitsMenu titles are checked against tables. Widgets are built on a HistoryFixture and
 * driven by QTest clicks or QAction::trigger, and then both the settings object and the widget are
 * read back. Menu items are found by their shown text, so every title written here passes through
 * DesktopWords::display first. One test renders the whole view and measures the hovered capsule's
 * fill and key-cap contrast pixel by pixel.
 */
#include "HistoryViewFixture.h"
#include "history/CalibrationPresenter.h"
#include "history/CustomScaleEditor.h"
#include "history/EyeButton.h"
#include "history/HistoryHeader.h"
#include "history/OnboardingPresenter.h"
#include "history/SettingsMenu.h"
#include "history/StartStopButton.h"
#include "history/UnitsMenu.h"
#include "platform/DesktopWords.h"
#include "theme/Theme.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace {

// The default toggle shortcut and the key glyphs the button shows for it; Esc is the one key shown
// while Esc stops or cancels a capture.
const ToggleShortcut Default = ToggleShortcut::defaultShortcut();
const QStringList DefaultKeys = {QStringLiteral("⌃"), QStringLiteral("⌥"), QStringLiteral("M")};
const QStringList Esc = {QStringLiteral("esc")};

// Records each walkthrough step asked for, in order.
struct FakeOnboarding final : OnboardingPresenter {
    void show(int step) override { steps << step; }
    QList<int> steps;
};

// Counts how often the editor is opened.
struct FakeCustomScaleEditor final : CustomScaleEditor {
    void editCustomScale() override { ++opened; }
    int opened = 0;
};

// Finds an action by its text after DesktopWords::display, so callers write one spelling.
// Separators are skipped because some carry section titles, as the titles test shows. Returns
// nullptr when nothing matches.
QAction *itemTitled(QMenu *menu, const QString &macText)
{
    const QString shown = DesktopWords::display(macText);
    for (QAction *action : menu->actions()) {
        if (action->text() == shown && !action->isSeparator())
            return action;
    }
    return nullptr;
}

// The texts of the checked actions of one menu, in menu order; submenus are not searched.
QStringList checkedItems(QMenu *menu)
{
    QStringList result;
    for (QAction *action : menu->actions()) {
        if (action->isChecked())
            result << action->text();
    }
    return result;
}

} // namespace

// Each row gives the overlay's state, the capture mode and the armed flag, then the expected
// title, symbol name, keys and stop flag. Every inactive row shows Start with the toggle shortcut.
// Active in Once mode depends on armed: Cancel by Esc while armed, Measure with the shortcut
// otherwise.
TEST(StartStopButton, LookFollowsTheOverlayAndTheCaptureMode)
{
    using Look = StartStopButton::Look;
    struct Case {
        bool active;
        CaptureMode mode;
        bool armed;
        Look look;
    };
    const Case cases[] = {
        {false, CaptureMode::HoldShift, true, {"Start", "scope", DefaultKeys, false}},
        {false, CaptureMode::Once, false, {"Start", "scope", DefaultKeys, false}},
        {false, CaptureMode::Always, true, {"Start", "scope", DefaultKeys, false}},
        {true, CaptureMode::HoldShift, true, {"Stop", "stop.fill", DefaultKeys, true}},
        {true, CaptureMode::HoldShift, false, {"Stop", "stop.fill", DefaultKeys, true}},
        {true, CaptureMode::Once, true, {"Cancel", "xmark", Esc, true}},
        {true, CaptureMode::Once, false, {"Measure", "scope", DefaultKeys, false}},
        {true, CaptureMode::Always, true, {"Stop", "stop.fill", Esc, true}},
        {true, CaptureMode::Always, false, {"Stop", "stop.fill", Esc, true}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StartStopButton::lookFor(c.active, c.mode, c.armed, Default), c.look)
            << c.active << int(c.mode) << c.armed;
    }
    // The help text is the title followed by the keys run together in parentheses.
    EXPECT_EQ(StartStopButton::helpText(cases[0].look), QStringLiteral("Start (⌃⌥M)"));
    EXPECT_EQ(StartStopButton::helpText(cases[5].look), QStringLiteral("Cancel (esc)"));
    EXPECT_EQ(StartStopButton::helpText(cases[7].look), QStringLiteral("Stop (esc)"));
    EXPECT_EQ(StartStopButton::accent(true), QColor::fromRgbF(1.0f, 0.42f, 0.45f));
}

TEST(StartStopButton, PressingTogglesTheOverlayAndTheButtonFollows)
{
    HistoryFixture f;
    StartStopButton button(f.overlay, f.settings);
    button.resize(button.sizeHint());
    button.show();
    // Clicks go to the capsule's centre, because the widget's edges are a glow margin that ignores
    // presses, as checked below.
    const QPoint centre = button.capsuleRect().center().toPoint();

    EXPECT_EQ(button.look().title, QStringLiteral("Start"));
    EXPECT_EQ(button.toolTip(), DesktopWords::display(QStringLiteral("Start (⌃⌥M)")));
    QTest::mouseClick(&button, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(f.overlay.isActive());
    EXPECT_EQ(button.look().title, QStringLiteral("Stop"));
    EXPECT_TRUE(button.look().isStop);
    QTest::mouseClick(&button, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(f.overlay.isActive());
    EXPECT_EQ(button.look().title, QStringLiteral("Start"));

    // Once mode: Start, Cancel (armed), Measure (after a measurement or a press), Cancel again.
    f.settings.setCaptureMode(CaptureMode::Once);
    QTest::mouseClick(&button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(button.look().title, QStringLiteral("Cancel"));
    // measurementFinished moves Once mode from Cancel to Measure.
    f.overlay.measurementFinished();
    EXPECT_EQ(button.look().title, QStringLiteral("Measure"));
    QTest::mouseClick(&button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(button.look().title, QStringLiteral("Cancel"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Cancel (esc)"));

    // A press in the glow's margin, outside the capsule, does nothing.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(button.look().title, QStringLiteral("Cancel"));
    f.overlay.stop();
}

TEST(StartStopButton, ANewTitleFadesInOnScreenAndSwitchesAtOnceOffScreen)
{
    HistoryFixture f;
    StartStopButton button(f.overlay, f.settings);
    // 1.0 means no fade is running.
    EXPECT_EQ(button.titleTransition(), 1.0);

    f.overlay.start(); // hidden: nothing to animate
    EXPECT_EQ(button.look().title, QStringLiteral("Stop"));
    EXPECT_EQ(button.titleTransition(), 1.0);

    button.show();
    f.overlay.stop();
    EXPECT_EQ(button.look().title, QStringLiteral("Start"));
    // Shown, stopping the overlay starts a fade, so the transition is part way.
    EXPECT_LT(button.titleTransition(), 1.0);

    // A new shortcut changes only the keys: no fade.
    StartStopButton other(f.overlay, f.settings);
    other.show();
    f.settings.setToggleShortcut(ToggleShortcut{46, 2304, QStringLiteral("M")});
    EXPECT_EQ(other.titleTransition(), 1.0);
}

TEST(StartStopButton, KeysFollowTheShortcutSetting)
{
    HistoryFixture f;
    StartStopButton button(f.overlay, f.settings);
    const ToggleShortcut optionCommandM{46, 2304, QStringLiteral("M")};
    f.settings.setToggleShortcut(optionCommandM);
    EXPECT_EQ(button.look().keys,
              (QStringList{QStringLiteral("⌥"), QStringLiteral("⌘"), QStringLiteral("M")}));
    EXPECT_EQ(button.toolTip(), DesktopWords::display(QStringLiteral("Start (⌥⌘M)")));
    // However long the keys' names, the capsule keeps its one width.
    EXPECT_EQ(button.sizeHint().width(),
              StartStopButton::CapsuleWidth + 2 * StartStopButton::ShadowMargin);
}

TEST(EyeButton, FlipsWhetherPinsAreHidden)
{
    HistoryFixture f;
    EyeButton eye(f.settings);
    eye.resize(eye.sizeHint());
    eye.show();
    EXPECT_EQ(eye.symbol(), QStringLiteral("eye"));
    EXPECT_EQ(eye.toolTip(), QStringLiteral("Hide measurements on screen"));

    // Each click flips pinsHidden in settings. Hidden shows eye.slash, a dimmed white tint and the
    // opposite tooltip.
    QTest::mouseClick(&eye, Qt::LeftButton);
    EXPECT_TRUE(f.settings.pinsHidden());
    EXPECT_EQ(eye.symbol(), QStringLiteral("eye.slash"));
    EXPECT_EQ(eye.tint(), QColor::fromRgbF(1, 1, 1, 0.55f));
    EXPECT_EQ(eye.toolTip(), QStringLiteral("Show measurements on screen"));

    QTest::mouseClick(&eye, Qt::LeftButton);
    EXPECT_FALSE(f.settings.pinsHidden());
    EXPECT_EQ(eye.symbol(), QStringLiteral("eye"));
}

// Builds the gear menu on the fixture's settings with a fake walkthrough, so its entries are
// enabled.
struct SettingsMenuTest : HistoryFixture, ::testing::Test {
    FakeOnboarding onboarding;
    SettingsMenu gear{settings, &onboarding};
    QMenu *menu() const { return gear.menu(); }
};

TEST_F(SettingsMenuTest, OffersEverySettingInOrderWithTheCurrentChoicesMarked)
{
    QStringList titles;
    // Visible actions in order, with separators prefixed by --, so a titled one reads --Measure
    // with and an untitled one reads --.
    for (QAction *action : menu()->actions()) {
        if (action->isVisible())
            titles << (action->isSeparator() ? QStringLiteral("--") + action->text()
                                             : action->text());
    }
    const QStringList expected = {
        "--Measure with",
        DesktopWords::display("Hold ⌃⇧ (click through otherwise)"),
        "One measurement after Start",
        "Always capture the mouse",
        DesktopWords::display("Hold key: ⌃⇧"),
        DesktopWords::display("Pause / resume: ⌃⌥M"),
        "Tool: Line",
        "--Measurements",
        "Stay on screen",
        "Fade after 4 seconds",
        "--Snapping",
        "Snap to earlier measurements",
        "Snap to Edges",
        "--Count in",
        "Points (pt)",
        "Pixels (px)",
        "Units",
        "Calibrate…",
        "--History",
        "Copy All",
        "Export History…",
        "--App",
        "Launch at login",
        DesktopWords::display("Show in Dock"),
        "--",
        "How to Use…",
    };
    EXPECT_EQ(titles, expected);
    // Only the default choices carry marks: the hold mode, stay on screen, points and show in
    // Dock.
    EXPECT_EQ(
        checkedItems(menu()),
        (QStringList{DesktopWords::display("Hold ⌃⇧ (click through otherwise)"), "Stay on screen",
                     "Points (pt)", DesktopWords::display("Show in Dock")}));
    EXPECT_EQ(gear.toolTip(), QStringLiteral("Settings"));

    QStringList holdKeys;
    for (QAction *action : gear.holdKeyMenu()->actions())
        holdKeys << action->text();
    // Two of the six hold-key entries are checked by position: glyphs, two spaces, then the key
    // names.
    EXPECT_EQ(holdKeys.size(), 6);
    EXPECT_EQ(holdKeys.at(1), DesktopWords::display("⌃⇧  Control + Shift"));
    EXPECT_EQ(holdKeys.at(4), DesktopWords::display("⌥  Option"));
}

TEST_F(SettingsMenuTest, ChoosingAssignsTheSettingAndMovesTheMark)
{
    // Choosing Pixels sets physicalPixels and moves the mark off Points.
    itemTitled(menu(), "Pixels (px)")->trigger();
    EXPECT_TRUE(settings.physicalPixels());
    EXPECT_TRUE(itemTitled(menu(), "Pixels (px)")->isChecked());
    EXPECT_FALSE(itemTitled(menu(), "Points (pt)")->isChecked());

    // Choosing a hold key renames both the hold-mode item and the submenu's title.
    itemTitled(gear.holdKeyMenu(), "⌥  Option")->trigger();
    EXPECT_EQ(settings.holdKey(), HoldKey::Option);
    EXPECT_NE(itemTitled(menu(), "Hold ⌥ (click through otherwise)"), nullptr);
    EXPECT_EQ(gear.holdKeyMenu()->title(), DesktopWords::display("Hold key: ⌥"));

    itemTitled(menu(), "Always capture the mouse")->trigger();
    itemTitled(menu(), "Fade after 4 seconds")->trigger();
    itemTitled(menu(), "Snap to earlier measurements")->trigger();
    EXPECT_EQ(settings.captureMode(), CaptureMode::Always);
    EXPECT_EQ(settings.pinBehavior(), PinBehavior::Fade);
    EXPECT_TRUE(settings.snapToPrevious());

    // Launch at login goes through the fixture's login item: one register request, and the item is
    // checked afterwards.
    itemTitled(menu(), "Launch at login")->trigger();
    EXPECT_EQ(loginItem.registerRequests, 1);
    EXPECT_TRUE(itemTitled(menu(), "Launch at login")->isChecked());
    // Show in Dock starts checked, so one trigger turns it off in the settings and in the
    // fixture's taskbar.
    itemTitled(menu(), "Show in Dock")->trigger();
    EXPECT_FALSE(settings.showInDock());
    EXPECT_FALSE(taskbar.showsInTaskbar());
}

TEST(SettingsMenu, LaunchAtLoginIsDisabledWithItsReasonWhereTheSystemHasNoLoginItems)
{
    HistoryFixture f;
    // When the login item gives a reason it is missing, the entry is disabled and unchecked, and
    // its tooltip is that reason.
    f.loginItem.missingBecause = QStringLiteral("Needs macOS 13 or later.");
    SettingsMenu gear{f.settings, nullptr};
    QAction *item = itemTitled(gear.menu(), "Launch at login");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->toolTip(), QStringLiteral("Needs macOS 13 or later."));
}

TEST(SettingsMenu, LaunchAtLoginWaitingForApprovalSaysWhereToAllowIt)
{
    HistoryFixture f;
    // While approval is pending, the entry stays enabled but unchecked, and its tooltip says where
    // to allow it.
    f.loginItem.approvalPending = true;
    SettingsMenu gear{f.settings, nullptr};
    QAction *item = itemTitled(gear.menu(), "Launch at login");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->toolTip(),
              QStringLiteral("Allow Linnaro in System Settings → General → Login Items"));
}

TEST_F(SettingsMenuTest, ThePresetInUseCarriesTheCheckmark)
{
    // A preset's mark is its icon, not a checked state, so marked() collects the actions whose
    // icon is not null.
    const auto marked = [this] {
        QStringList result;
        for (QAction *action : gear.shortcutMenu()->actions()) {
            if (!action->icon().isNull())
                result << action->text();
        }
        return result;
    };
    EXPECT_EQ(marked(), QStringList{DesktopWords::display("⌃⌥M")});

    itemTitled(gear.shortcutMenu(), "⌥⌘M")->trigger();
    // Triggering a preset stores its shortcut and moves the icon and the submenu's title to it.
    EXPECT_EQ(settings.toggleShortcut(), (ToggleShortcut{46, 2304, QStringLiteral("M")}));
    EXPECT_EQ(marked(), QStringList{DesktopWords::display("⌥⌘M")});
    EXPECT_EQ(gear.shortcutMenu()->title(), DesktopWords::display("Pause / resume: ⌥⌘M"));

    // A recorded shortcut that is no preset: nothing is marked, the title still names it.
    settings.setToggleShortcut({15, 256, QStringLiteral("R")});
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_EQ(gear.shortcutMenu()->title(), DesktopWords::display("Pause / resume: ⌘R"));
}

TEST_F(SettingsMenuTest, WalkthroughEntriesOpenTheirPages)
{
    itemTitled(gear.shortcutMenu(), "Custom shortcut…")->trigger();
    itemTitled(menu(), "How to Use…")->trigger();
    // Custom shortcut… asks for step 2 and How to Use… for step 0, in the order triggered.
    EXPECT_EQ(onboarding.steps, (QList<int>{2, 0}));

    // Without a walkthrough the entries are there but cannot be chosen.
    gear.setOnboardingPresenter(nullptr);
    EXPECT_FALSE(itemTitled(menu(), "How to Use…")->isEnabled());
    EXPECT_FALSE(itemTitled(gear.shortcutMenu(), "Custom shortcut…")->isEnabled());
}

// Calibrate… is disabled until a presenter is set. After that a trigger calls it once, and it is a
// plain action, not a checkable choice.
TEST_F(SettingsMenuTest, CalibrateIsChosenOnlyWithACalibrationToOpen)
{
    struct : CalibrationPresenter {
        void calibrate() override { ++calls; }
        int calls = 0;
    } calibration;
    QAction *item = itemTitled(menu(), "Calibrate…");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());

    gear.setCalibrationPresenter(&calibration);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(calibration.calls, 1);
    EXPECT_FALSE(item->isCheckable());
}

// Hovered, the capsule's fill is the accent at 22% over the card, and its key caps read at a
// glance: at least 4.5:1 between each cap's text and the cap behind it, as painted.
TEST(StartStopButton, HoveredCapsuleKeepsItsFillAndItsKeyCapsReadable)
{
    // The default shortcut and a second one built from four flag values, so both a short and a
    // longer row of key caps are checked, each in the Start and the Stop look.
    const ToggleShortcut shortcuts[] = {Default, {46, 4096 | 2048 | 512 | 256, "M"}};
    for (const ToggleShortcut &shortcut : shortcuts) {
        for (const bool active : {false, true}) {
            SCOPED_TRACE(shortcut.displayText().toStdString() + (active ? " Stop" : " Start"));
            HistoryViewFixture f;
            f.settings.setToggleShortcut(shortcut);
            f.open();
            if (active)
                f.overlay.start();
            StartStopButton *button = f.view->header()->startStopButton();
            const auto render = [&] {
                QImage image(f.view->size(), QImage::Format_ARGB32);
                image.fill(QColor(0x80, 0x80, 0x80)); // the desktop behind the panel
                f.view->render(&image, {}, {},
                               QWidget::DrawWindowBackground | QWidget::DrawChildren);
                return image;
            };
            const QPoint origin = button->mapTo(f.view.get(), QPoint());
            const QRectF capsule = button->capsuleRect().translated(origin);
            // Inside the capsule's left end, clear of the face.
            const QPoint fillPixel(int(capsule.left()) + 4, int(capsule.center().y()));
            // The card colour under the fill pixel is read with the button hidden, so the expected
            // blend has the true background.
            button->hide();
            const QColor card = render().pixelColor(fillPixel);
            button->show();

            // From outside, so the pointer really moves onto it.
            QTest::mouseMove(button, QPoint(1, 1));
            QTest::mouseMove(button, button->capsuleRect().center().toPoint());
            ASSERT_TRUE(button->isHovering());
            // Each hover animation jumps to its end, so the render shows the settled colours.
            for (auto *animation : button->findChildren<QVariantAnimation *>())
                animation->setCurrentTime(animation->duration());
            const QImage image = render();

            const QColor accent = StartStopButton::accent(active);
            const QColor fill = image.pixelColor(fillPixel);
            // 22% accent over 78% card, per channel, within 0.02.
            const auto blend = [](qreal over, qreal under) { return 0.22 * over + 0.78 * under; };
            EXPECT_NEAR(fill.redF(), blend(accent.redF(), card.redF()), 0.02)
                << fill.name().toStdString();
            EXPECT_NEAR(fill.greenF(), blend(accent.greenF(), card.greenF()), 0.02)
                << fill.name().toStdString();
            EXPECT_NEAR(fill.blueF(), blend(accent.blueF(), card.blueF()), 0.02)
                << fill.name().toStdString();

            const QList<QRectF> caps = button->keyCapRects(button->look());
            ASSERT_EQ(caps.size(), button->look().keys.size());
            for (const QRectF &capInButton : caps) {
                const QRect cap = capInButton.translated(origin).toRect();
                EXPECT_TRUE(capsule.contains(QRectF(cap)));
                // The cap's own colour is read one pixel inside its left edge at mid height. Its
                // text contrast is the best ratio over the cap's interior, starting from 1, so a
                // cap with no contrasting pixel fails.
                const QColor behind = image.pixelColor(cap.left() + 1, cap.center().y());
                qreal best = 1;
                for (int y = cap.top() + 1; y < cap.bottom(); ++y)
                    for (int x = cap.left() + 1; x < cap.right(); ++x)
                        best = std::max(best, Theme::contrastRatio(image.pixelColor(x, y), behind));
                EXPECT_GE(best, 4.5)
                    << "cap at " << cap.x() << " behind " << behind.name().toStdString();
            }
        }
    }
}

// Points, pixels and the real units share one mark. Each step triggers an item and then checks the
// unit, physicalPixels, the single marked entry and the units title. Choosing a unit keeps
// physicalPixels as it was, while choosing pt or px clears the unit.
TEST_F(SettingsMenuTest, OneMarkAcrossPointsPixelsAndTheUnitsOfTheWorld)
{
    QMenu *units = gear.unitsMenu()->menu();
    const struct {
        QMenu *menu;
        const char *item;
        std::optional<RealUnit> unit;
        bool pixels;
        const char *title;
    } steps[] = {
        {units, "Millimetres (mm)", RealUnit::Millimetres, false, "Units: mm"},
        {menu(), "Pixels (px)", std::nullopt, true, "Units"},
        // A unit keeps points or pixels underneath, for the count the records keep.
        {units, "Inches (in)", RealUnit::Inches, true, "Units: in"},
        {units, "Centimetres (cm)", RealUnit::Centimetres, true, "Units: cm"},
        {menu(), "Points (pt)", std::nullopt, false, "Units"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.item);
        itemTitled(step.menu, step.item)->trigger();
        EXPECT_EQ(settings.realUnit(), step.unit);
        EXPECT_EQ(settings.physicalPixels(), step.pixels);
        const QStringList marked =
            checkedItems(menu()).filter(QRegularExpression(R"(\(p[tx]\))")) + checkedItems(units);
        EXPECT_EQ(marked, QStringList{QString::fromUtf8(step.item)});
        EXPECT_EQ(units->title(), QString::fromUtf8(step.title));
    }
}

TEST_F(SettingsMenuTest, CustomScaleOpensTheEditorAndShowsTheScaleOnceSet)
{
    QMenu *units = gear.unitsMenu()->menu();
    EXPECT_FALSE(itemTitled(units, "Custom scale…")->isEnabled()) << "no editor yet";
    FakeCustomScaleEditor editor;
    gear.setCustomScaleEditor(&editor);
    QAction *custom = itemTitled(units, "Custom scale…");
    ASSERT_TRUE(custom && custom->isEnabled());
    custom->trigger();
    EXPECT_EQ(editor.opened, 1);
    // Opening the editor chooses nothing, and the entry stays unchecked.
    EXPECT_FALSE(settings.realUnit()) << "chosen only once a scale is accepted";
    EXPECT_FALSE(custom->isChecked());

    // With a scale of 0.0352778 m, the entry shows it rounded to 0.0353 and takes the mark from
    // Points.
    settings.setCustomScale({0.0352778, QStringLiteral("m")});
    settings.setRealUnit(RealUnit::Custom);
    custom = itemTitled(units, "Custom: 1 pt = 0.0353 m…");
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->isChecked());
    EXPECT_EQ(units->title(), QStringLiteral("Units: m"));
    EXPECT_FALSE(itemTitled(menu(), "Points (pt)")->isChecked());
}

// The title names the chosen unit, or the custom scale's unit for Custom. customScaleTitle keeps
// three significant figures, so 3.52778 gives 3.53 and 250 stays 250, and an empty scale keeps the
// plain entry.
TEST(UnitsMenu, TitlesSayWhatIsChosen)
{
    const CustomScale metres{0.0352778, QStringLiteral("m")};
    EXPECT_EQ(UnitsMenu::title(std::nullopt, metres), QStringLiteral("Units"));
    EXPECT_EQ(UnitsMenu::title(RealUnit::Inches, metres), QStringLiteral("Units: in"));
    EXPECT_EQ(UnitsMenu::title(RealUnit::Custom, metres), QStringLiteral("Units: m"));
    EXPECT_EQ(UnitsMenu::customScaleTitle(CustomScale{}), QStringLiteral("Custom scale…"));
    EXPECT_EQ(UnitsMenu::customScaleTitle({3.52778, QStringLiteral("mm")}),
              QStringLiteral("Custom: 1 pt = 3.53 mm…"));
    EXPECT_EQ(UnitsMenu::customScaleTitle({250, QStringLiteral("ft")}),
              QStringLiteral("Custom: 1 pt = 250 ft…"));
}
