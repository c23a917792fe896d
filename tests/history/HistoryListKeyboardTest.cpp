/*
 * Checks keyboard and accessibility access to the history list. The fixture adds a plain
 * measurement at 8:00 and a noted one at 8:30, opens the view and makes it the active window, so
 * key clicks reach the list. The later row is listed first, and only a row with a note offers the
 * copy-note and clear-note parts. keyPosition reads the list's key row id and part, which each
 * test compares after each keystroke.
 */
#include "HistoryViewFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <gtest/gtest.h>

namespace {

using Part = HistoryRow::Part;

struct HistoryListKeyboardTest : HistoryViewFixture, ::testing::Test {
    Measurement noted;
    Measurement plain;

    // The noted measurement is added second, at a later time, so it is the first row.
    void SetUp() override
    {
        plain = add(localTime(2025, 3, 7, 8, 0), 20);
        noted = add(localTime(2025, 3, 7, 8, 30), 30, QStringLiteral("gap"));
        open();
        // Makes the view the active window, so focus changes and key clicks land in it.
        QApplication::setActiveWindow(view.get());
    }

    std::pair<QUuid, Part> keyPosition() const
    {
        // The key row's id comes from the model's IdRole, so positions compare by measurement, not
        // by row number.
        return {list()->keyRow().data(HistoryListModel::IdRole).toUuid(), list()->keyPart()};
    }
    // A tab focus reason, unlike a click, makes the list take the keyboard and start at its first
    // part.
    void focusListByTab()
    {
        list()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(HistoryListKeyboardTest, TabReachesEveryPartOfEveryRowThenLeavesTheList)
{
    focusListByTab();
    ASSERT_TRUE(list()->hasFocus());
    // Five stops for the noted row, but only three for the plain one, which has no note to copy or
    // clear.
    const std::vector<std::pair<QUuid, Part>> expected = {
        {noted.id, Part::CopyValue}, {noted.id, Part::NoteField}, {noted.id, Part::CopyNote},
        {noted.id, Part::ClearNote}, {noted.id, Part::Delete},    {plain.id, Part::CopyValue},
        {plain.id, Part::NoteField}, {plain.id, Part::Delete},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(keyPosition(), expected[i]) << "stop " << i;
        QTest::keyClick(list(), Qt::Key_Tab);
    }
    EXPECT_FALSE(list()->hasFocus()) << "Tab after the last part leaves the list";

    // Shift+Tab comes back in at the last part.
    list()->setFocus(Qt::BacktabFocusReason);
    // Entering with a backtab reason starts at the last part of the last row.
    EXPECT_EQ(keyPosition(), std::make_pair(plain.id, Part::Delete));
    QTest::keyClick(list(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(keyPosition(), std::make_pair(plain.id, Part::NoteField));
}

TEST_F(HistoryListKeyboardTest, ReturnAndSpacePressThePartInFocus)
{
    focusListByTab();
    // Return on the first part copies the value with the fixture's default unit "pt".
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(pasteboard.contents, QStringLiteral("30pt"));

    QTest::keyClick(list(), Qt::Key_Down); // same part, next row
    EXPECT_EQ(keyPosition(), std::make_pair(plain.id, Part::CopyValue));
    QTest::keyClick(list(), Qt::Key_Tab);
    QTest::keyClick(list(), Qt::Key_Space);
    ASSERT_NE(editor(), nullptr) << "Space on the note field opens it for typing";
    EXPECT_EQ(list()->rowDelegate()->editingId(), plain.id);
}

TEST_F(HistoryListKeyboardTest, AClickOnARowNeverGivesTheListTheFocus)
{
    // A mouse click on the noted row's copy pill does the same copy as Return does.
    click(geometry(noted.id).copyPill);
    EXPECT_EQ(pasteboard.contents, QStringLiteral("30pt"));
    EXPECT_FALSE(list()->hasFocus());
}

TEST_F(HistoryListKeyboardTest, RowsAndTheirPartsAreNamedAndPressableThroughAccessibility)
{
    QAccessibleInterface *listInterface = QAccessible::queryAccessibleInterface(list());
    ASSERT_NE(listInterface, nullptr);
    EXPECT_EQ(listInterface->role(), QAccessible::List);
    ASSERT_GE(listInterface->childCount(), 3);
    EXPECT_EQ(listInterface->child(0)->role(), QAccessible::StaticText); // TODAY
    // Child 0 is the day heading, so child 1 is the first row, the noted one.
    QAccessibleInterface *row = listInterface->child(1);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    // The time text is taken from the model, so the expected name does not depend on how times are
    // formatted.
    const QString time = indexOf(noted.id).data(HistoryListModel::TimeTextRole).toString();
    const QString spoken = QStringLiteral("30 points, horizontal, %1, note: gap").arg(time);
    EXPECT_EQ(row->text(QAccessible::Name), spoken);

    QStringList names;
    for (int i = 0; i < row->childCount(); ++i)
        names << row->child(i)->text(QAccessible::Name);
    // The Delete part repeats the row's whole spoken name.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Copy 30pt"), QStringLiteral("Note"),
                                  QStringLiteral("Copy note"), QStringLiteral("Clear note"),
                                  QStringLiteral("Delete ") + spoken}));
    EXPECT_EQ(row->child(1)->role(), QAccessible::EditableText);
    EXPECT_EQ(row->child(1)->text(QAccessible::Value), QStringLiteral("gap"));
    EXPECT_EQ(row->indexOfChild(row->child(2)), 2);
    EXPECT_TRUE(listInterface->rect().contains(row->child(0)->rect()));

    // Child 2 is "Copy note" and child 4 is "Delete". The delete removes the noted row and leaves
    // one item.
    row->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pasteboard.contents, QStringLiteral("gap"));
    row->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(store.items().size(), 1);
}
