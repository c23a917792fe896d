/*
 * Tests the onboarding pages (measure, settings and controls) against the fixture's settings and
 * fake desktop services. Expected texts are written in Mac wording and passed through
 * DesktopWords::display, so the same cases hold on every platform. place gives each page a fixed
 * size and shows it before anything is checked. Most tests change something through the page, then
 * check both the stored setting and how the page shows it.
 */
#include "OnboardingFixture.h"
#include "ScopedWaylandSession.h"
#include "history/HowTo.h"
#include "onboarding/ControlsPage.h"
#include "onboarding/InteractiveHistoryPreview.h"
#include "onboarding/MeasurePage.h"
#include "onboarding/PillButton.h"
#include "onboarding/SettingsPage.h"
#include "onboarding/ShortcutRecorderButton.h"
#include "onboarding/ToggleSwitch.h"
#include "onboarding/TryMeasurePad.h"
#include "onboarding/WrappingText.h"
#include "platform/DesktopWords.h"
#include "theme/Theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Keeps the order, so it can be compared element by element with keyRowTexts.
QStringList onDesktop(const QStringList &macTexts)
{
    QStringList texts;
    for (const QString &text : macTexts)
        texts += DesktopWords::display(text);
    return texts;
}

class OnboardingPagesTest : public OnboardingFixture {
protected:
    // A template so that every page type shares one size.
    template <typename Page> void place(Page &page)
    {
        page.resize(444, 336);
        page.show();
    }
};

} // namespace

TEST_F(OnboardingPagesTest, MeasurePageSpeaksOfTheCurrentHoldKey)
{
    struct Case {
        HoldKey key;
        QStringList keyRow;
        const char *label;
    };
    const Case cases[] = {
        {HoldKey::ControlShift,
         {"Hold", "Ctrl ⌃", "+", "Shift ⇧", "and drag anywhere"},
         "Ctrl + Shift"},
        {HoldKey::OptionShift,
         {"Hold", "Option ⌥", "+", "Shift ⇧", "and drag anywhere"},
         "Option + Shift"},
        {HoldKey::ControlOption,
         {"Hold", "Ctrl ⌃", "+", "Option ⌥", "and drag anywhere"},
         "Ctrl + Option"},
        {HoldKey::Option, {"Hold", "Option ⌥", "and drag anywhere"}, "Option"},
        {HoldKey::Shift, {"Hold", "Shift ⇧", "and drag anywhere"}, "Shift"},
    };
    MeasurePage page(*settings, desktop, inputWatch, clock);
    place(page);
    // One page serves every case, so each setHoldKey must update the key row, the body and the pad
    // while the page is already shown.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        settings->setHoldKey(c.key);
        EXPECT_EQ(page.keyRowTexts(), onDesktop(c.keyRow));
        // Built from the case's label, so each hold key has its own sentence.
        const QString body = QStringLiteral("Your Mac works normally until you hold %1. Click to "
                                            "set 0, drag across or down, and release to pin.")
                                 .arg(QString::fromUtf8(c.label));
        EXPECT_EQ(page.body()->text(), DesktopWords::display(body));
        EXPECT_EQ(page.pad()->holdKey(), c.key);
    }
}

TEST_F(OnboardingPagesTest, MeasurePageSaysWhenTheHoldKeysAreSeenOnlyOverLinnaro)
{
    // Active for the whole test, and in place before the page is built.
    ScopedWaylandSession wayland;
    MeasurePage page(*settings, desktop, inputWatch, clock);
    place(page);
    EXPECT_EQ(page.body()->text(),
              QStringLiteral("On Wayland, Ctrl+Shift works only over Linnaro's windows; elsewhere "
                             "press Start, or bind the command linnaro --toggle to a key in your "
                             "desktop's keyboard settings."));

    // It names the keys the user set.
    settings->setHoldKey(HoldKey::Option);
    // The page's text must match HowTo's own wording for the new key, after display.
    EXPECT_EQ(page.body()->text(),
              DesktopWords::display(HowTo::outsideWindowsNote(HoldKey::Option)));
    EXPECT_TRUE(page.body()->text().startsWith(QStringLiteral("On Wayland, Alt works")));
}

TEST_F(OnboardingPagesTest, MeasurePageShowsItsTitle)
{
    MeasurePage page(*settings, desktop, inputWatch, clock);
    place(page);
    QStringList labels;
    for (QLabel *label : page.findChildren<QLabel *>())
        labels += label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Hold & drag to measure")));
    EXPECT_EQ(page.body()->colour(), Theme::secondaryText());
}

TEST_F(OnboardingPagesTest, HoldKeyPillsFollowAndSetTheSetting)
{
    settings->setHoldKey(HoldKey::ControlOption);
    SettingsPage page(*settings);
    place(page);
    // Every hold key has a pill, and only the one that is set is cyan with black text.
    for (HoldKey key : allHoldKeys()) {
        PillButton *pill = page.holdKeyPill(key);
        ASSERT_TRUE(pill);
        EXPECT_EQ(pill->text(), DesktopWords::display(label(key)));
        const bool selected = key == HoldKey::ControlOption;
        EXPECT_EQ(pill->pillStyle().fill, selected ? Theme::cyan() : Theme::white(0.07));
        EXPECT_EQ(pill->pillStyle().foreground, selected ? QColor(Qt::black) : Theme::white(0.85));
    }

    QTest::mouseClick(page.holdKeyPill(HoldKey::Shift), Qt::LeftButton);
    EXPECT_EQ(settings->holdKey(), HoldKey::Shift);
    // The change reaches storage at once, saved as "shift".
    EXPECT_EQ(storage->value(QStringLiteral("holdKey")).toString(), QStringLiteral("shift"));
    EXPECT_EQ(page.holdKeyPill(HoldKey::Shift)->pillStyle().fill, Theme::cyan());
    EXPECT_EQ(page.holdKeyPill(HoldKey::ControlOption)->pillStyle().fill, Theme::white(0.07));
}

TEST_F(OnboardingPagesTest, UnitSwitchSetsPhysicalPixels)
{
    SettingsPage page(*settings);
    place(page);
    EXPECT_EQ(page.pointsPill()->pillStyle().fill, Theme::cyan());
    EXPECT_EQ(page.pixelsPill()->pillStyle().fill.alpha(), 0);

    // A second press on the selected pill keeps it selected; it does not toggle back.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(page.pixelsPill(), Qt::LeftButton);
        EXPECT_TRUE(settings->physicalPixels());
        EXPECT_EQ(page.pixelsPill()->pillStyle().fill, Theme::cyan());
        EXPECT_EQ(page.pixelsPill()->pillStyle().foreground, QColor(Qt::black));
        EXPECT_EQ(page.pointsPill()->pillStyle().fill.alpha(), 0);
        EXPECT_EQ(page.pointsPill()->pillStyle().foreground, Theme::white(0.75));
    }
    QTest::mouseClick(page.pointsPill(), Qt::LeftButton);
    EXPECT_FALSE(settings->physicalPixels());
}

TEST_F(OnboardingPagesTest, UnitSwitchCountsInPointsOrPixelsAgainAfterAUnitOfTheWorld)
{
    SettingsPage page(*settings);
    place(page);
    // A real unit takes over, so neither pill is lit.
    settings->setRealUnit(RealUnit::Millimetres);
    EXPECT_EQ(page.pointsPill()->pillStyle().fill.alpha(), 0) << "neither is what is counted";
    EXPECT_EQ(page.pixelsPill()->pillStyle().fill.alpha(), 0);

    QTest::mouseClick(page.pointsPill(), Qt::LeftButton);
    // Choosing points clears the real unit and leaves physical pixels off.
    EXPECT_FALSE(settings->realUnit());
    EXPECT_FALSE(settings->physicalPixels());
    EXPECT_EQ(page.pointsPill()->pillStyle().fill, Theme::cyan());
}

TEST_F(OnboardingPagesTest, StartupSwitchesChangeTheSettingsAtOnce)
{
    SettingsPage page(*settings);
    place(page);
    EXPECT_FALSE(page.launchAtLoginSwitch()->isChecked());
    EXPECT_TRUE(page.showInDockSwitch()->isChecked());

    // The dock setting and the taskbar policy both change on the click, with no save step.
    QTest::mouseClick(page.showInDockSwitch(), Qt::LeftButton);
    EXPECT_FALSE(settings->showInDock());
    EXPECT_FALSE(taskbar.showsInTaskbar());

    QTest::mouseClick(page.launchAtLoginSwitch(), Qt::LeftButton);
    EXPECT_TRUE(settings->launchAtLogin());
    EXPECT_EQ(loginItem.registerRequests, 1);
    EXPECT_TRUE(page.launchAtLoginSwitch()->isChecked());

    // A refused change comes back to the system's real state.
    loginItem.refuse = true;
    // This click would turn the item off, but loginItem refuses, so the setting and the switch
    // both stay on.
    QTest::mouseClick(page.launchAtLoginSwitch(), Qt::LeftButton);
    EXPECT_TRUE(settings->launchAtLogin());
    EXPECT_TRUE(page.launchAtLoginSwitch()->isChecked());
}

TEST_F(OnboardingPagesTest, LaunchAtLoginSwitchSaysWhyWhereTheSystemHasNoLoginItems)
{
    const QString reason = QStringLiteral("Needs macOS 13 or later.");
    loginItem.missingBecause = reason;
    SettingsPage page(*settings);
    place(page);
    // With missingBecause set, the switch is disabled, so the click below sends no request.
    EXPECT_FALSE(page.launchAtLoginSwitch()->isEnabled());
    QTest::mouseClick(page.launchAtLoginSwitch(), Qt::LeftButton);
    EXPECT_EQ(loginItem.registerRequests, 0);
    EXPECT_FALSE(page.launchAtLoginSwitch()->isChecked());

    bool reasonShown = false;
    // Passes if any visible label shows exactly the reason.
    for (const QLabel *label : page.findChildren<QLabel *>())
        reasonShown = reasonShown || (label->isVisible() && label->text() == reason);
    EXPECT_TRUE(reasonShown);
}

TEST_F(OnboardingPagesTest, SettingsPageBodyWrapsInsteadOfTruncating)
{
    SettingsPage page(*settings);
    place(page);
    auto *body = page.findChild<WrappingText *>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->text(), DesktopWords::display(QStringLiteral(
                                "Pick your defaults now — you can change these anytime from the "
                                "gear icon or top menu bar.")));
    // The em dash survives DesktopWords::display.
    EXPECT_TRUE(body->text().contains(QChar(0x2014)));
    // The body is given at least the height its width needs, so no line is cut off.
    EXPECT_GE(body->height(), body->heightForWidth(body->width()));
    // A narrow page takes more lines rather than cutting the sentence off.
    const int wide = body->heightForWidth(444);
    EXPECT_GT(body->heightForWidth(200), wide);
}

TEST_F(OnboardingPagesTest, RecordersOnBothPagesShareTheSetting)
{
    ControlsPage controls(*settings, clock, pasteboard);
    SettingsPage defaults(*settings);
    place(controls);
    place(defaults);
    QTest::mouseClick(controls.recorder(), Qt::LeftButton);
    // The recorder on the controls page takes the key press once clicking it has started
    // recording.
    QTest::keyClick(&controls, Qt::Key_R, ControlKey | Qt::ShiftModifier);
    const ToggleShortcut recorded{15, 4096 | 512, QStringLiteral("R")};
    EXPECT_EQ(settings->toggleShortcut(), recorded);
    // The settings page's recorder shows the new shortcut without being clicked, and it is not
    // left recording.
    EXPECT_EQ(defaults.recorder()->shortcut(), recorded);
    EXPECT_FALSE(defaults.recorder()->isRecording());
}

TEST_F(OnboardingPagesTest, SampleRowLeavesTheRealSettingsAlone)
{
    ControlsPage page(*settings, clock, pasteboard);
    place(page);
    QTest::mouseClick(page.preview()->hideButton(), Qt::LeftButton);
    // The sample row's hide state lives in the preview only; the real pinsHidden setting stays
    // off.
    EXPECT_TRUE(page.preview()->pinsHidden());
    EXPECT_FALSE(settings->pinsHidden());
}
