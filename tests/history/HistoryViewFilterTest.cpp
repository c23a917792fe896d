#include "HistoryViewFixture.h"
#include "history/HistoryFilterField.h"
#include "history/HistoryHeader.h"
#include "history/SettingsMenu.h"
#include "theme/IconButton.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct HistoryViewFilterTest : HistoryViewFixture, ::testing::Test {
    Measurement gap, wide, narrow;

    void openWithHistory()
    {
        gap = add(localTime(2025, 3, 6, 10, 0), 240, QStringLiteral("Gap left"));
        wide = add(localTime(2025, 3, 7, 8, 0), 1200);
        narrow = add(localTime(2025, 3, 7, 8, 30), 24);
        open();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    // Presses a key where the keyboard is now, as the desktop would deliver it.
    void press(int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &event);
    }
    void type(const QString &text)
    {
        for (QChar c : text)
            press(c.toUpper().unicode(), {}, QString(c));
    }
    // Clicks the list where no row part is: below the last row.
    void clickCardBackground()
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, {},
                          QPoint(viewport()->width() / 2, viewport()->height() - 5));
    }

    HistoryFilterField *field() const { return view->filterField(); }
    QStringList shownRows() const
    {
        QStringList rows;
        for (int row = 0; row < model()->rowCount(); ++row)
            rows << model()->index(row).data().toString();
        return rows;
    }
};

} // namespace

TEST_F(HistoryViewFilterTest, TypingIntoTheClickedPanelOpensTheFilterWithTheFirstKey)
{
    openWithHistory();
    QSignalSpy keyboard(view.get(), &HistoryView::keyboardWanted);
    EXPECT_FALSE(field()->isVisible());

    clickCardBackground();
    ASSERT_EQ(keyboard.count(), 1);
    EXPECT_TRUE(keyboard.at(0).at(0).toBool()) << "the panel asks for the keyboard";
    type(QStringLiteral("24"));

    EXPECT_TRUE(field()->isVisible());
    EXPECT_EQ(field()->text(), QStringLiteral("24")) << "the first key is not lost";
    EXPECT_TRUE(field()->lineEdit()->hasFocus());
    EXPECT_EQ(shownRows(), (QStringList{"TODAY", "24pt", "YESTERDAY", "240pt"}));
    EXPECT_EQ(view->header()->countText(), QStringLiteral("2/3"));
    // The line sits between the header and the list.
    EXPECT_EQ(field()->geometry().top(), view->header()->geometry().bottom() + 1);
    EXPECT_GT(list()->mapTo(view.get(), QPoint(0, 0)).y(), field()->geometry().bottom());
}

// The filter can be found without knowing to type: the header's magnifier names its shortcut,
// reads to a screen reader, is reached with Tab and opens the filter with the keys in it.
TEST_F(HistoryViewFilterTest, TheHeadersMagnifierOpensTheFilter)
{
    openWithHistory();
    IconButton *magnifier = view->header()->filterButton();
    EXPECT_EQ(magnifier->toolTip(), QStringLiteral("Filter (Ctrl+F)"));
    EXPECT_EQ(magnifier->accessibleName(), QStringLiteral("Filter"));
    EXPECT_EQ(magnifier->symbol(), QStringLiteral("magnifyingglass"));
    EXPECT_TRUE(magnifier->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(magnifier->isVisible());

    QTest::mouseClick(magnifier, Qt::LeftButton, {}, magnifier->rect().center());
    ASSERT_TRUE(field()->isVisible());
    EXPECT_TRUE(field()->lineEdit()->hasFocus());
    type(QStringLiteral("gap"));
    EXPECT_EQ(shownRows(), (QStringList{"YESTERDAY", "240pt"}));
}

TEST_F(HistoryViewFilterTest, CtrlFOpensAnEmptyFilterAndEscClosesIt)
{
    openWithHistory();
    view->setFocus();
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(field()->isVisible());
    EXPECT_TRUE(field()->text().isEmpty());
    EXPECT_EQ(field()->lineEdit()->placeholderText(), QStringLiteral("Filter by note or value"));
    EXPECT_EQ(view->header()->countText(), QStringLiteral("3"));

    type(QStringLiteral("GAP"));
    EXPECT_EQ(shownRows(), (QStringList{"YESTERDAY", "240pt"}));
    EXPECT_EQ(view->header()->countText(), QStringLiteral("1/3"));

    press(Qt::Key_Escape);
    EXPECT_FALSE(field()->isVisible());
    EXPECT_TRUE(field()->text().isEmpty());
    EXPECT_EQ(model()->rowCount(), 5);
    EXPECT_EQ(view->header()->countText(), QStringLiteral("3"));

    // The panel keeps the keyboard: the next key opens the filter again; Esc on an empty one
    // closes it.
    type(QStringLiteral("w"));
    EXPECT_EQ(field()->text(), QStringLiteral("w"));
    press(Qt::Key_Backspace);
    EXPECT_TRUE(field()->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(field()->isVisible());
}

TEST_F(HistoryViewFilterTest, TheClearButtonEmptiesAndClosesTheFilter)
{
    openWithHistory();
    view->openFilter(QStringLiteral("1200"));
    ASSERT_TRUE(field()->clearButton()->isVisible());
    EXPECT_EQ(shownRows(), (QStringList{"TODAY", "1200pt"}));

    QTest::mouseClick(field()->clearButton(), Qt::LeftButton, {},
                      field()->clearButton()->rect().center());
    EXPECT_FALSE(field()->isVisible());
    EXPECT_EQ(model()->rowCount(), 5);
}

TEST_F(HistoryViewFilterTest, NothingMatchingShowsAQuietLineNotTheEmptyHistory)
{
    openWithHistory();
    view->openFilter(QStringLiteral("zebra"));
    EXPECT_TRUE(view->showsNoMatches());
    EXPECT_FALSE(view->showsEmptyState());
    EXPECT_EQ(view->header()->countText(), QStringLiteral("0/3"));
    const QList<QLabel *> labels = view->findChildren<QLabel *>();
    const auto noMatches = std::find_if(labels.begin(), labels.end(), [](QLabel *label) {
        return label->isVisible() && label->text() == QStringLiteral("No matches");
    });
    EXPECT_NE(noMatches, labels.end());

    // A measurement that matches brings the list back.
    add(localTime(2025, 3, 7, 8, 40), 5, QStringLiteral("zebra crossing"));
    EXPECT_FALSE(view->showsNoMatches());
    EXPECT_EQ(shownRows(), (QStringList{"TODAY", "5pt"}));
    EXPECT_EQ(view->header()->countText(), QStringLiteral("1/4"));
}

TEST_F(HistoryViewFilterTest, KeysTypedIntoANoteStayInTheNote)
{
    openWithHistory();
    click(geometry(gap.id).noteField);
    ASSERT_NE(editor(), nullptr);
    press(Qt::Key_S, {}, QStringLiteral("s"));
    EXPECT_FALSE(field()->isVisible());
    EXPECT_EQ(store.items().at(store.indexOf(gap.id)).note, QStringLiteral("Gap lefts"));
}

// Copy All takes what the list shows: with a filter, its matches, newest first.
TEST_F(HistoryViewFilterTest, CopyAllTakesTheShownRows)
{
    openWithHistory();
    const QStringList all = view->shownRowsAsText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(all.size(), 4);
    EXPECT_TRUE(all[1].contains(QStringLiteral("\t24\tpt\t")));

    view->openFilter(QStringLiteral("24"));
    const QStringList shown = view->shownRowsAsText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], all[0]);
    EXPECT_EQ(shown[1], all[1]);
    EXPECT_EQ(shown[2], all[3]);
    // A line has no height or angle: its last three columns stay empty.
    EXPECT_TRUE(shown[2].endsWith(QStringLiteral("\tGap left\t\t\t"))) << shown[2].toStdString();

    QSignalSpy copyAll(view.get(), &HistoryView::copyAllRequested);
    QSignalSpy exportHistory(view.get(), &HistoryView::exportRequested);
    view->header()->settingsMenu()->copyAllItem()->trigger();
    view->header()->settingsMenu()->exportItem()->trigger();
    EXPECT_EQ(copyAll.count(), 1);
    EXPECT_EQ(exportHistory.count(), 1);
}

// While measuring, Esc stops the overlay; with the filter open it closes the filter first.
// Esc belongs to the panel while it has the keyboard: it closes the filter, and measuring goes
// on, also at a second Esc.
TEST_F(HistoryViewFilterTest, EscInThePanelClosesTheFilterAndMeasuringGoesOn)
{
    openWithHistory();
    overlay.start();
    ASSERT_TRUE(overlay.isActive());
    clickCardBackground();
    type(QStringLiteral("gap"));
    ASSERT_TRUE(field()->isVisible());

    // A click on the card while filtering gives the keys back to the filter.
    clickCardBackground();
    EXPECT_TRUE(field()->lineEdit()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(field()->isVisible());
    EXPECT_EQ(model()->rowCount(), 5);
    EXPECT_TRUE(overlay.isActive());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(overlay.isActive());
}

// The panel pops up after each measurement: once hidden, it comes back showing everything.
TEST_F(HistoryViewFilterTest, AHiddenPanelComesBackUnfiltered)
{
    openWithHistory();
    view->openFilter(QStringLiteral("gap"));
    ASSERT_EQ(model()->shownCount(), 1);
    view->hide();
    view->show();
    EXPECT_FALSE(field()->isVisible());
    EXPECT_FALSE(model()->isFiltering());
    EXPECT_EQ(view->header()->countText(), QStringLiteral("3"));
}
