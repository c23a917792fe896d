/*
 * Drives the custom scale editor the way a user would. The fixture opens the panel with
 * editCustomScale and lets pending events run, then types into the number and name fields and
 * presses keys or buttons. Each test then checks two things: what reached the shared settings
 * (customScale and realUnit), and whether the panel is still visible. The controller and the
 * assertions use the same desktop, settings and taskbar from HistoryFixture.
 */
#include "HistoryFixture.h"
#include "history/CustomScalePanelController.h"
#include "history/CustomScaleView.h"
#include "panels/GlassPanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct CustomScalePanelTest : HistoryFixture, ::testing::Test {
    CustomScalePanelController editor{desktop, settings, taskbar};

    CustomScaleView *view() const { return editor.view(); }
    // A missing panel counts as hidden, so this check also holds before anything has been opened.
    bool shown() const { return editor.panel() && editor.panel()->isVisible(); }

    void open()
    {
        editor.editCustomScale();
        // Lets pending events run, so the opening has settled before the test looks at visibility
        // or the fields.
        QApplication::processEvents();
    }
    void type(QLineEdit *field, const QString &text)
    {
        // Selecting all first makes typing replace the field's content, so each call sets the text
        // instead of adding to what an earlier case left there.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

} // namespace

TEST_F(CustomScalePanelTest, EnterSavesTheTypedScaleAndCountsInIt)
{
    open();
    ASSERT_TRUE(shown());
    EXPECT_TRUE(view()->numberField()->text().isEmpty()) << "no scale set yet: examples only";
    EXPECT_TRUE(view()->nameField()->text().isEmpty());

    // Typed with a decimal comma. The reopened field later shows 0.0353 with a point, which proves
    // the comma was read as a number and not kept as text.
    type(view()->numberField(), QStringLiteral("0,0353"));
    type(view()->nameField(), QStringLiteral("m"));
    // Here Return in the name field saves, not the OK button.
    QTest::keyClick(view()->nameField(), Qt::Key_Return);
    EXPECT_EQ(settings.customScale(), (CustomScale{0.0353, QStringLiteral("m")}));
    EXPECT_EQ(settings.realUnit(), RealUnit::Custom);
    EXPECT_FALSE(shown());

    // Opened again, it shows the scale in use.
    open();
    EXPECT_EQ(view()->numberField()->text(), QStringLiteral("0.0353"));
    EXPECT_EQ(view()->nameField()->text(), QStringLiteral("m"));
}

TEST_F(CustomScalePanelTest, RefusesAWrongFieldWithAHintAndKeepsWhatWasTyped)
{
    // A unit set beforehand lets each case prove that a refused save leaves realUnit as it was.
    settings.setRealUnit(RealUnit::Millimetres);
    open();
    const struct {
        const char *number;
        const char *name;
    } cases[] = {
        {"0", "m"},
        {"-2", "m"},
        {"a lot", "m"},
        {"0.5", "  "},
    };
    // The cases are zero, a negative number, text that is no number, and a name of only spaces.
    // Each must keep the panel open with a hint, keep the typed number, and leave the scale at its
    // default.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        type(view()->numberField(), QString::fromUtf8(c.number));
        type(view()->nameField(), QString::fromUtf8(c.name));
        QTest::mouseClick(view()->okButton(), Qt::LeftButton);
        EXPECT_TRUE(shown());
        EXPECT_FALSE(view()->hintLabel()->text().isEmpty());
        EXPECT_EQ(view()->numberField()->text(), QString::fromUtf8(c.number));
        EXPECT_EQ(settings.customScale(), CustomScale{});
        EXPECT_EQ(settings.realUnit(), RealUnit::Millimetres);
    }
    // Putting it right takes the hint away.
    type(view()->nameField(), QStringLiteral("yd"));
    // Editing only the name clears the hint, while the number field still holds 0.5 from the last
    // case.
    EXPECT_TRUE(view()->hintLabel()->text().isEmpty());
    QTest::mouseClick(view()->okButton(), Qt::LeftButton);
    // The 0.5 left over from the last case is the number that gets saved.
    EXPECT_EQ(settings.customScale(), (CustomScale{0.5, QStringLiteral("yd")}));
}

TEST_F(CustomScalePanelTest, EscapeCancelAndClosingChangeNothing)
{
    settings.setCustomScale({2, QStringLiteral("ft")});
    // way 0 is Escape, way 1 is the Cancel button, and way 2 closes the panel window directly.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        open();
        type(view()->numberField(), QStringLiteral("9"));
        if (way == 0)
            QTest::keyClick(view()->numberField(), Qt::Key_Escape);
        else if (way == 1)
            QTest::mouseClick(view()->cancelButton(), Qt::LeftButton);
        else
            editor.panel()->close();
        EXPECT_FALSE(shown());
        EXPECT_EQ(settings.customScale(), (CustomScale{2, QStringLiteral("ft")}));
        // realUnit is never set in this test, so it must still be its false default after each way
        // out.
        EXPECT_FALSE(settings.realUnit());
    }
}
