/*
 * Tests the shortcut recorder button: a click starts recording and installs a key filter. The
 * first press of a modifier plus a key saves the combination to settings and to every bound
 * recorder, then removes the filter. Esc, a second click, hiding or deleting the recorder cancel
 * without saving and also remove the filter, so idle key presses reach the focused field and
 * application shortcuts as usual. While recording, a bound registry gives up the current
 * system-wide grab and takes it back when recording ends. The fixture puts a focused line edit
 * beside the recorder, so key presses go to the field and reach the recorder only through its
 * filter.
 */
#include "onboarding/ShortcutRecorderButton.h"
#include "FakeHotKeyBackend.h"
#include "OnboardingFixture.h"
#include "hotkey/HotKey.h"
#include "hotkey/HotKeyRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <set>

namespace {

// The field holds keyboard focus, so every key click targets it; what the field ends up with shows
// which presses the recorder swallowed.
class ShortcutRecorderButtonTest : public OnboardingFixture {
protected:
    ShortcutRecorderButtonTest()
    {
        auto *layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        recorder = new ShortcutRecorderButton(settings->toggleShortcut(), &window);
        recorder->bindTo(*settings);
        layout->addWidget(field);
        layout->addWidget(recorder);
        window.show();
        window.activateWindow();
        // Key events reach the field only once the window is active, so the fixture waits for that
        // before setting focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    void click() { QTest::mouseClick(recorder, Qt::LeftButton); }

    QWidget window;
    QLineEdit *field = nullptr;
    ShortcutRecorderButton *recorder = nullptr;
};

// Cancelled recordings expect the setting to still equal this value, so it is the value the
// fixture's settings start with; it also equals what the control-option-M case records.
const ToggleShortcut DefaultShortcut{46, 6144, QStringLiteral("M")};

} // namespace

TEST_F(ShortcutRecorderButtonTest, KeyPressesWhileRecording)
{
    struct Case {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool accepted;
        ToggleShortcut expected; // when accepted
        QString passedOnText;    // what reaches the focused field when not swallowed
    };
    const Case cases[] = {
        {"control option M",
         Qt::Key_M,
         ControlKey | Qt::AltModifier,
         true,
         {46, 6144, QStringLiteral("M")},
         {}},
        {"control shift R",
         Qt::Key_R,
         ControlKey | Qt::ShiftModifier,
         true,
         {15, 4096 | 512, QStringLiteral("R")},
         {}},
        {"shift space",
         Qt::Key_Space,
         Qt::ShiftModifier,
         true,
         {49, 512, QStringLiteral("Space")},
         {}},
        {"M alone", Qt::Key_M, Qt::NoModifier, false, {}, QStringLiteral("m")},
        {"digit alone", Qt::Key_5, Qt::NoModifier, false, {}, QStringLiteral("5")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a different setting, so an accepted press visibly replaces it.
        settings->setToggleShortcut(ToggleShortcut{15, 256, QStringLiteral("R")});
        field->clear();
        click();
        ASSERT_TRUE(recorder->isRecording());

        // The press is sent to the focused field, not to the recorder.
        QTest::keyClick(field, c.key, c.modifiers);

        EXPECT_EQ(recorder->isRecording(), !c.accepted);
        EXPECT_EQ(field->text(), c.passedOnText);
        if (c.accepted) {
            EXPECT_EQ(settings->toggleShortcut(), c.expected);
            EXPECT_EQ(recorder->shortcut(), c.expected);
            // Accepting a shortcut also ends recording and removes the filter.
            EXPECT_FALSE(recorder->isFilteringKeys());
        } else {
            EXPECT_EQ(settings->toggleShortcut(), (ToggleShortcut{15, 256, QStringLiteral("R")}));
            // A bare key or digit is passed on to the field and leaves recording on, still showing
            // the prompt.
            EXPECT_EQ(recorder->displayedPieces(), QStringList{QStringLiteral("Press shortcut…")});
            // Stopped by hand so that the next case's click starts a new recording instead of
            // cancelling this one.
            recorder->stopRecording();
        }
    }
}

TEST_F(ShortcutRecorderButtonTest, EscapeCancelsAndIsSwallowed)
{
    int escapesSeen = 0;
    // Anything listening after the recorder must not see the Esc press.
    struct Counter : QObject {
        int *count;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &escapesSeen;
    // The counter is a filter on the field itself, so it sees Esc only if the recorder's filter
    // lets the event through.
    field->installEventFilter(&counter);

    click();
    QTest::keyClick(field, Qt::Key_Escape);

    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(recorder->isFilteringKeys());
    EXPECT_EQ(settings->toggleShortcut(), DefaultShortcut);
    EXPECT_EQ(escapesSeen, 0);

    // Idle again: Esc now goes on as usual.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(escapesSeen, 1);
}

TEST_F(ShortcutRecorderButtonTest, SecondClickCancelsAndKeepsTheValue)
{
    // Counts `shortcutRecorded` emissions, so a cancel is shown to emit nothing.
    QSignalSpy recorded(recorder, &ShortcutRecorderButton::shortcutRecorded);
    click();
    EXPECT_TRUE(recorder->isFilteringKeys());
    click();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(recorder->isFilteringKeys());
    EXPECT_EQ(recorded.count(), 0);
    EXPECT_EQ(settings->toggleShortcut(), DefaultShortcut);
}

TEST_F(ShortcutRecorderButtonTest, IdleRecorderFiltersNothing)
{
    EXPECT_FALSE(recorder->isFilteringKeys());
    // With no recording under way, a valid combination changes nothing.
    QTest::keyClick(field, Qt::Key_M, ControlKey | Qt::AltModifier);
    EXPECT_EQ(settings->toggleShortcut(), DefaultShortcut);
}

TEST_F(ShortcutRecorderButtonTest, ModifierOnlyAndReleasesKeepRecording)
{
    click();
    // A modifier pressed on its own, and releases of any key, neither save nor stop recording.
    QTest::keyPress(field, Qt::Key_Control, ControlKey);
    QTest::keyRelease(field, Qt::Key_Control, Qt::NoModifier);
    QTest::keyRelease(field, Qt::Key_M, ControlKey);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(settings->toggleShortcut(), DefaultShortcut);
}

TEST_F(ShortcutRecorderButtonTest, LeavingTheScreenStopsRecordingAndRemovesTheFilter)
{
    click();
    // Hiding ends the recording and removes the filter without saving.
    recorder->hide();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(recorder->isFilteringKeys());
    // The press goes on to the focused field as if no recorder existed.
    QTest::keyClick(field, Qt::Key_R, ControlKey | Qt::AltModifier);
    EXPECT_EQ(settings->toggleShortcut(), DefaultShortcut);

    recorder->show();
    click();
    // Deleting the recorder while it records must also take its filter away; the following presses
    // reach the field untouched.
    delete recorder;
    QTest::keyClick(field, Qt::Key_R, ControlKey | Qt::AltModifier);
    EXPECT_EQ(settings->toggleShortcut(), DefaultShortcut);
    const QString afterHide = field->text();
    // A plain key still types into the field after the recorder is gone.
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(field->text(), afterHide + QStringLiteral("a"));
}

TEST_F(ShortcutRecorderButtonTest, RecordersBoundToTheSettingShowTheSameValue)
{
    // The second recorder has no parent and is never shown; `bindTo` alone keeps its value and
    // pieces in step with the setting.
    ShortcutRecorderButton other(settings->toggleShortcut());
    other.bindTo(*settings);
    click();
    QTest::keyClick(field, Qt::Key_R, ControlKey | Qt::AltModifier);
    EXPECT_EQ(other.shortcut(), (ToggleShortcut{15, 6144, QStringLiteral("R")}));
    EXPECT_EQ(other.displayedPieces(), recorder->displayedPieces());
}

TEST_F(ShortcutRecorderButtonTest, ShowsTheShortcutAsSymbolsOrThePrompt)
{
#ifdef Q_OS_MACOS
    // On macOS the modifiers show as separate symbols, one piece each.
    const QStringList idle = {QStringLiteral("⌃"), QStringLiteral("⌥"), QStringLiteral("M")};
#else
    // Spelled-out modifiers read as one combination.
    const QStringList idle = {QStringLiteral("Ctrl+Alt+M")};
#endif
    EXPECT_EQ(recorder->displayedPieces(), idle);
    EXPECT_EQ(recorder->toolTip(), QStringLiteral("Click to change shortcut"));

    click();
    EXPECT_EQ(recorder->displayedPieces(), QStringList{QStringLiteral("Press shortcut…")});
    EXPECT_EQ(recorder->toolTip(), QStringLiteral("Press any modifier + key, or Esc to cancel"));
    // Saved to check that leaving recording changes the size hint back, so the button resizes with
    // its text.
    const int recordingWidth = recorder->sizeHint().width();

    click();
    EXPECT_EQ(recorder->displayedPieces(), idle);
    EXPECT_NE(recorder->sizeHint().width(), recordingWidth);
}

TEST_F(ShortcutRecorderButtonTest, RecordingTakesAKeyThatAnApplicationShortcutUses)
{
    QAction action(&window);
    // The window has an action on the same combination that recording takes.
    action.setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    window.addAction(&action);
    QSignalSpy triggered(&action, &QAction::triggered);
    // Set to something else first, so recording the combination changes the setting back to the
    // default.
    settings->setToggleShortcut(ToggleShortcut{15, 256, QStringLiteral("R")});

    click();
    QTest::keyClick(field, Qt::Key_M, ControlKey | Qt::AltModifier);
    EXPECT_EQ(settings->toggleShortcut(), DefaultShortcut);
    // While recording, the recorder takes the press before the action's shortcut can fire.
    EXPECT_EQ(triggered.count(), 0);

    // Idle, the application's shortcut works as before.
    QTest::keyClick(field, Qt::Key_M, ControlKey | Qt::AltModifier);
    EXPECT_EQ(triggered.count(), 1);
}

TEST_F(ShortcutRecorderButtonTest, RecordedShortcutReachesTheSettingSubscribers)
{
    QList<ToggleShortcut> seen;
    settings->subscribeToggleShortcut(&window, [&](const ToggleShortcut &s) { seen.append(s); });
    click();
    QTest::keyClick(field, Qt::Key_M, ControlKey | Qt::AltModifier);
    // One recorded change gives the subscriber two calls, and the last carries the new shortcut.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.last(), DefaultShortcut);
}

TEST_F(ShortcutRecorderButtonTest, RecordingHandsTheSystemWideShortcutBackUntilItEnds)
{
    // The fake backend keeps the set of combinations currently grabbed; a reference is kept before
    // ownership moves into the registry.
    auto backend = std::make_unique<FakeHotKeyBackend>();
    FakeHotKeyBackend &grabs = *backend;
    HotKeyRegistry registry(std::move(backend), clock);
    // Registering the current shortcut grabs its combination.
    HotKey current(registry, DefaultShortcut.keyCode, DefaultShortcut.carbonModifiers, [] {});
    const std::set<HotKeyCombo> grabbed{{46, 6144}};
    ASSERT_EQ(grabs.grabbed, grabbed);

    ShortcutRecorderButton bound(DefaultShortcut, &window);
    bound.bindTo(*settings, &registry);
    bound.show();
    bound.startRecording();
    // Starting to record releases the grab, so that pressing the current shortcut reaches the
    // recorder and is not caught system-wide.
    EXPECT_TRUE(grabs.grabbed.empty()) << "⌃⌥M itself must reach the recorder";
    bound.stopRecording();
    // Stopping the recording grabs the same combination again.
    EXPECT_EQ(grabs.grabbed, grabbed);

    bound.startRecording();
    bound.hide(); // leaving the screen ends recording too
    // Hiding while recording also ends the recording, and the grab comes back.
    EXPECT_EQ(grabs.grabbed, grabbed);
}
