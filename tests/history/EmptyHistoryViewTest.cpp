/*
 * Checks the note the empty history view shows about where the hold keys work. Outside Wayland
 * there is no note; on Wayland the sentence names the current hold key and follows later changes
 * to it.
 */
#include "history/EmptyHistoryView.h"
#include "HistoryFixture.h"
#include "ScopedWaylandSession.h"
#include "history/HowTo.h"
#include "platform/DesktopWords.h"

#include <gtest/gtest.h>

namespace {
struct EmptyHistoryViewTest : HistoryFixture, ::testing::Test {};
} // namespace

TEST_F(EmptyHistoryViewTest, SaysWhenTheHoldKeysAreSeenOnlyOverLinnaro)
{
    {
        // The false argument makes the session look like X11 for this block only. The braces end
        // it before the Wayland session starts.
        ScopedWaylandSession x11(false);
        EmptyHistoryView view(settings);
        EXPECT_TRUE(view.sessionNoteText().isEmpty());
    }
    ScopedWaylandSession wayland;
    EmptyHistoryView view(settings);
    EXPECT_EQ(view.sessionNoteText(),
              QStringLiteral("On Wayland, Ctrl+Shift works only over Linnaro's windows; elsewhere "
                             "press Start, or bind the command linnaro --toggle to a key in your "
                             "desktop's keyboard settings."));

    // The same view follows a hold key changed after it was built. The expected text is built from
    // HowTo and DesktopWords, not written out.
    settings.setHoldKey(HoldKey::ControlOption);
    EXPECT_EQ(view.sessionNoteText(),
              DesktopWords::display(HowTo::outsideWindowsNote(HoldKey::ControlOption)));
    EXPECT_TRUE(view.sessionNoteText().startsWith(QStringLiteral("On Wayland, Ctrl+Alt works")));
}
