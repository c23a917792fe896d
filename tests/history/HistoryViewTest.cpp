/*
 * Drives a real HistoryView built by HistoryViewFixture and checks what it shows as the store, the
 * settings and the fake clock change. Covered are the card inside its margin, the empty-state
 * how-to, the count badge and list, the two-step clear-all with its three-second window, the
 * save-problem notice, background loading and where rows sit. Most tests call open() before or
 * after adding measurements, then change the store or settings directly and read the view back at
 * once, so the view must update without a turn of the event loop except where processEvents or a
 * spy's wait is used. Timeouts fire only when the test calls clock.advance.
 */
#include "HistoryViewFixture.h"
#include "history/ClearAllButton.h"
#include "history/EmptyHistoryView.h"
#include "history/HistoryHeader.h"
#include "history/HowTo.h"
#include "history/SaveProblemNotice.h"
#include "platform/DesktopWords.h"
#include "theme/IconButton.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Adds shortcuts for the header's clear-all control and for comparing the shown how-to with the
// one HowTo builds from the current settings.
struct HistoryViewTest : HistoryViewFixture, ::testing::Test {
    ClearAllButton *clearAll() const { return view->header()->clearAllButton(); }
    // The last two words are held together by a no-break space.
    QString shownHowTo() const { return view->emptyView()->howToText().replace(QChar::Nbsp, u' '); }
    // Rebuilds the expected sentence from the three settings it depends on, passed through
    // DesktopWords::display as the test's literal sentences are.
    QString expectedHowTo() const
    {
        return DesktopWords::display(
            HowTo::sentence(settings.captureMode(), settings.holdKey(), settings.pinBehavior()));
    }
};

} // namespace

// The panel is the 400 by 440 card plus 28 transparent pixels on each side: 400 + 2 × 28 = 456 and
// 440 + 2 × 28 = 496. The 48-high header starts at the card's top-left corner.
TEST_F(HistoryViewTest, IsTheCardInsideItsTransparentMargin)
{
    open();
    EXPECT_EQ(HistoryView::panelSize(), QSize(456, 496));
    EXPECT_EQ(view->cardRect(), QRectF(28, 28, 400, 440));
    EXPECT_EQ(view->header()->geometry(), QRect(28, 28, 400, 48));
}

TEST_F(HistoryViewTest, EmptyHistoryExplainsHowToMeasureWithTheCurrentSettings)
{
    open();
    // With no rows the badge reads 0 and there is nothing to clear, so the clear-all control is
    // hidden.
    EXPECT_TRUE(view->showsEmptyState());
    EXPECT_EQ(view->header()->countText(), QStringLiteral("0"));
    EXPECT_FALSE(clearAll()->isVisible());
    EXPECT_EQ(shownHowTo(), expectedHowTo());

    // Any change of mode, hold key or pin behaviour, from any menu, shows at once.
    settings.setHoldKey(HoldKey::Option);
    // Two setter calls in a row and the text already reflects both, with no event processing in
    // between.
    settings.setPinBehavior(PinBehavior::Fade);
    EXPECT_EQ(shownHowTo(),
              DesktopWords::display(QStringLiteral(
                  "Hold ⌥ and drag across or down. Otherwise clicks pass through. Pins fade "
                  "after 4 seconds. Change this in the gear menu.")));
    settings.setCaptureMode(CaptureMode::Once);
    EXPECT_EQ(shownHowTo(), expectedHowTo());
    // However it wraps, "menu." never sits alone on the last line.
    EXPECT_TRUE(view->emptyView()->howToText().endsWith(QStringLiteral("gear\u00A0menu.")));
}

// The first measurement is a minute before midnight and the next two are after it, so they fall on
// two days and the list holds 3 rows plus 2 day headers, newest first.
TEST_F(HistoryViewTest, CountBadgeAndListFollowTheStore)
{
    open();
    add(localTime(2025, 3, 6, 23, 59), 10);
    add(localTime(2025, 3, 7, 0, 1), 20);
    const Measurement third = add(localTime(2025, 3, 7, 8, 0), 30);

    EXPECT_FALSE(view->showsEmptyState());
    EXPECT_EQ(view->header()->countText(), QStringLiteral("3"));
    EXPECT_TRUE(clearAll()->isVisible());
    // TODAY, 30, 20, YESTERDAY, 10.
    ASSERT_EQ(model()->rowCount(), 5);
    // Row 0 is TODAY, rows 1 and 2 are 30 and 20, so row 3 is the header above the oldest row.
    EXPECT_EQ(model()->index(3).data().toString(), QStringLiteral("YESTERDAY"));

    // Removing straight from the store updates the badge: 3 − 1 = 2.
    store.remove(third.id);
    EXPECT_EQ(view->header()->countText(), QStringLiteral("2"));
}

TEST_F(HistoryViewTest, TrashAsksForConfirmationForThreeSecondsAndDeletesNothing)
{
    add(localTime(2025, 3, 7, 8, 0), 10);
    open();
    EXPECT_TRUE(clearAll()->trashButton()->isVisible());
    EXPECT_FALSE(clearAll()->confirmButton()->isVisible());

    // One click swaps the trash for the confirm button and deletes nothing yet.
    QTest::mouseClick(clearAll()->trashButton(), Qt::LeftButton);
    EXPECT_TRUE(clearAll()->confirming());
    EXPECT_TRUE(clearAll()->confirmButton()->isVisible());
    EXPECT_FALSE(clearAll()->trashButton()->isVisible());

    // The window is exactly 3000 ms on the fake clock: still confirming at 2999, over at the next
    // millisecond, and the timeout only brings the trash back while the one measurement stays
    // stored.
    clock.advance(2999);
    EXPECT_TRUE(clearAll()->confirming());
    clock.advance(1);
    EXPECT_FALSE(clearAll()->confirming());
    EXPECT_TRUE(clearAll()->trashButton()->isVisible());
    EXPECT_EQ(store.items().size(), 1);
}

TEST_F(HistoryViewTest, ConfirmingClearsEverythingAndShowsTheEmptyState)
{
    add(localTime(2025, 3, 7, 8, 0), 10);
    add(localTime(2025, 3, 7, 8, 1), 11);
    open();

    QTest::mouseClick(clearAll()->trashButton(), Qt::LeftButton);
    // Confirm is pressed 2000 ms in, inside the 3000 ms window.
    clock.advance(2000);
    QTest::mouseClick(clearAll()->confirmButton(), Qt::LeftButton);

    EXPECT_TRUE(store.items().isEmpty());
    // The clear must reach saved() as well as the store's items.
    EXPECT_TRUE(saved().isEmpty());
    EXPECT_TRUE(view->showsEmptyState());
    EXPECT_EQ(view->header()->countText(), QStringLiteral("0"));
    EXPECT_FALSE(clearAll()->confirming());
    EXPECT_FALSE(clearAll()->isVisible());
}

// A second press starts a fresh window. The first times out at 3000 and the second press comes at
// 4000, so it must last until 4000 + 3000: still confirming at 6500 and over at 7000, with nothing
// left from the first window ending it early.
TEST_F(HistoryViewTest, AConfirmationOutlivedByAnEarlierTimeoutLastsItsOwnThreeSeconds)
{
    add(localTime(2025, 3, 7, 8, 0), 10);
    open();

    QTest::mouseClick(clearAll()->trashButton(), Qt::LeftButton);
    clock.advance(3000);
    clock.advance(1000);
    QTest::mouseClick(clearAll()->trashButton(), Qt::LeftButton);
    clock.advance(2500);
    EXPECT_TRUE(clearAll()->confirming());
    clock.advance(500);
    EXPECT_FALSE(clearAll()->confirming());
}

TEST_F(HistoryViewTest, DeletingTheLastRowWhileConfirmingEndsTheConfirmation)
{
    const Measurement only = add(localTime(2025, 3, 7, 8, 0), 10);
    open();
    QTest::mouseClick(clearAll()->trashButton(), Qt::LeftButton);

    // Removing the only row while confirming ends the confirmation and hides the control, since
    // nothing is left to clear.
    store.remove(only.id);
    EXPECT_FALSE(clearAll()->confirming());
    EXPECT_FALSE(clearAll()->isVisible());

    // The next first measurement shows the trash again, not "Clear?".
    add(localTime(2025, 3, 7, 8, 5), 12);
    EXPECT_TRUE(clearAll()->isVisible());
    EXPECT_TRUE(clearAll()->trashButton()->isVisible());
    EXPECT_FALSE(clearAll()->confirmButton()->isVisible());
    // Running past where the old window would have ended deletes nothing, so the ended
    // confirmation must not act later.
    clock.advance(3000);
    EXPECT_EQ(store.items().size(), 1);
}

TEST_F(HistoryViewTest, CloseButtonAsksToClose)
{
    open();
    // closeRequested must fire once for one click.
    QSignalSpy closes(view.get(), &HistoryView::closeRequested);
    QTest::mouseClick(view->header()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(closes.count(), 1);
}

TEST_F(HistoryViewTest, ManyMeasurementsScrollWithoutScrollBarsUnderAFixedHeader)
{
    // Forty rows a minute apart overflow the card, so the list must scroll while both bars stay
    // off and the header keeps its place.
    for (int i = 0; i < 40; ++i)
        add(localTime(2025, 3, 7, 8, i), 100 + i);
    open();
    EXPECT_EQ(list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QRect headerBefore = view->header()->geometry();

    // Scrolled to the end, the last model row, the oldest measurement, must intersect the
    // viewport.
    list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum());
    EXPECT_GT(list()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->header()->geometry(), headerBefore);
    // The oldest row is in view at the bottom.
    const QModelIndex last = model()->index(model()->rowCount() - 1);
    EXPECT_TRUE(list()->viewport()->rect().intersects(list()->visualRect(last)));
}

TEST_F(HistoryViewTest, ANoticeUnderTheHeaderTellsWhileMeasurementsCannotBeSaved)
{
    open();
    const SaveProblemNotice *notice = view->saveProblemNotice();
    EXPECT_FALSE(notice->isVisible());

    // The history now leads to a folder on a drive that is not there.
    ASSERT_TRUE(QFile::link(dir.filePath("unplugged/history.json"), dir.filePath("history.json")));
    add(localTime(2025, 3, 7, 8, 0), 240);
    // flush makes the store write now, and processEvents lets the failure reach the notice before
    // it is checked.
    store.flush();
    QApplication::processEvents();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "Measurements can't be saved: it links to " +
                                  QDir::toNativeSeparators(dir.filePath("unplugged/history.json")) +
                                  ", whose folder is missing");
    // QRect::bottom is the last pixel row, hence the + 1. The list starts just under the notice,
    // so header plus notice height equals the list's top in view coordinates less Margin and one
    // pixel.
    EXPECT_EQ(notice->geometry().top(), view->header()->geometry().bottom() + 1);
    EXPECT_EQ(view->header()->height() + notice->height(),
              list()->mapTo(view.get(), QPoint(0, 0)).y() - HistoryView::Margin - 1);
    // The grab is only saved as an image in the test folder; nothing here reads it back.
    view->grab().save(dir.filePath("notice.png"));

    // Creating the folder makes the link resolve, so the next flush succeeds, hides the notice and
    // writes both measurements.
    QDir().mkpath(dir.filePath("unplugged"));
    add(localTime(2025, 3, 7, 8, 5), 120);
    store.flush();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(saved().size(), 2);
}

TEST_F(HistoryViewTest, DestroyingTheViewWithAnOpenNoteEditorSignalsNothingOnTheWayOut)
{
    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 240);
    open();
    // Clicking the row's note field leaves an editor open when the view is destroyed.
    click(geometry(m.id).noteField);
    ASSERT_NE(editor(), nullptr);

    bool destroying = false;
    int lateSignals = 0;
    // A plain flag counts only signals emitted after destroying is set, so any noteEditingChanged
    // fired during teardown with the editor open fails the test.
    QObject::connect(view.get(), &HistoryView::noteEditingChanged,
                     [&] { lateSignals += destroying; });
    destroying = true;
    view.reset();
    EXPECT_EQ(lateSignals, 0);
}

TEST_F(HistoryViewTest, ALineSaysLoadingUntilTheRowsArriveAndAMeasurementTakenMeanwhileJoinsThem)
{
    const QString path = dir.filePath(QStringLiteral("long/history.json"));
    {
        // A first store writes two rows on the day before the fixed calendar's today and is closed
        // at the end of the block, leaving a file for the second store to read.
        HistoryStore earlier(path);
        earlier.add({QUuid::createUuid(),
                     localTime(2025, 3, 6, 9, 0),
                     Axis::Horizontal,
                     10,
                     {},
                     QStringLiteral("pt")});
        earlier.add({QUuid::createUuid(),
                     localTime(2025, 3, 6, 9, 5),
                     Axis::Vertical,
                     20,
                     {},
                     QStringLiteral("pt")});
    }
    // Loading in the background means the panel is built before the rows arrive, so it must show
    // loading rather than the empty state.
    HistoryStore loading(path, HistoryStore::Loading::InBackground);
    HistoryView panel(loading, settings, overlay, clock, pasteboard, nullptr,
                      fixedCalendar(localTime(2025, 3, 7, 9, 0)));
    panel.resize(HistoryView::panelSize());
    panel.show();
    EXPECT_TRUE(panel.showsLoading());
    EXPECT_FALSE(panel.showsEmptyState());

    // A measurement added before the load ends keeps loading shown, and it must not be lost when
    // the loaded rows arrive.
    loading.add({QUuid::createUuid(),
                 localTime(2025, 3, 7, 8, 0),
                 Axis::Horizontal,
                 30,
                 {},
                 QStringLiteral("pt")});
    EXPECT_TRUE(panel.showsLoading());

    QSignalSpy loaded(&loading, &HistoryStore::loaded);
    // wait() runs the event loop until loaded fires or the spy's default timeout passes.
    ASSERT_TRUE(loaded.wait());
    EXPECT_FALSE(panel.showsLoading());
    // TODAY, 30, YESTERDAY, 20, 10.
    ASSERT_EQ(panel.model()->rowCount(), 5);
    // Merged newest first, the added 30pt sits under TODAY at row 1 and the older 10pt ends the
    // list; the badge counts all three.
    EXPECT_EQ(panel.model()->index(1).data().toString(), QStringLiteral("30pt"));
    EXPECT_EQ(panel.model()->index(4).data().toString(), QStringLiteral("10pt"));
    EXPECT_EQ(panel.header()->countText(), QStringLiteral("3"));
}

// A note, a unit or a width never changes a row's height, so the list does not lay itself out
// again for them: its rows must still sit where a fresh layout puts them.
TEST_F(HistoryViewTest, RowsStayWhereAFreshLayoutPutsThemAfterANoteAUnitAndAResize)
{
    QList<Measurement> rows;
    // i % 2 alternates the six rows between two days, so day headers sit among them.
    for (int i = 0; i < 6; ++i)
        rows << add(localTime(2025, 3, 6 + i % 2, 8, i), 100 + i);
    open();
    const auto rects = [&] {
        QList<QRect> all;
        for (int row = 0; row < model()->rowCount(); ++row)
            all << list()->visualRect(model()->index(row));
        return all;
    };
    // Records the rects as the list now has them, forces a full layout with doItemsLayout, and
    // requires the same rects, so any row the change left misplaced shows up as a difference named
    // by step.
    const auto check = [&](const char *step) {
        QApplication::processEvents();
        const QList<QRect> shown = rects();
        list()->doItemsLayout();
        EXPECT_EQ(shown, rects()) << step;
    };
    store.setNote(rows.at(2).id,
                  QStringLiteral("a note long enough to want two lines if it could"));
    check("note");
    settings.setRealUnit(RealUnit::Millimetres);
    check("unit");
    view->resize(HistoryView::panelSize() + QSize(80, 40));
    check("resize");
    // After widening, a row still spans the whole viewport width.
    EXPECT_EQ(list()->visualRect(model()->index(1)).width(), list()->viewport()->width());
}

// Settings that cannot be written are told in the same place and the same way.
TEST_F(HistoryViewTest, TheNoticeTellsASettingsWriteThatFailed)
{
    open();
    const SaveProblemNotice *notice = view->saveProblemNotice();
    // The existing file is removed first, since QFile::link does not replace an existing file.
    QFile::remove(dir.filePath("settings.ini"));
    ASSERT_TRUE(QFile::link(dir.filePath("unplugged/settings.ini"), dir.filePath("settings.ini")));
    // A settings change writes at once, so the notice shows without any flush.
    settings.setCaptureMode(CaptureMode::Once);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "Settings can't be saved: it links to " +
                                  QDir::toNativeSeparators(dir.filePath("unplugged/settings.ini")) +
                                  ", whose folder is missing");

    QDir().mkpath(dir.filePath("unplugged"));
    // With the folder in place the next write succeeds and the notice hides.
    settings.setCaptureMode(CaptureMode::Always);
    EXPECT_FALSE(notice->isVisible());
}

// Facts holds, in order, the measurements error, the settings error, the unreadable history file
// and the name it was kept under. Empty facts give an empty sentence. Equal errors share one
// clause, while different ones get two clauses joined by a semicolon. A save error is told instead
// of the unreadable history, as the last case shows.
TEST(SaveProblemNotice, SaysWhatCannotBeSavedOrWhereAnUnreadableHistoryWasKept)
{
    using Facts = SaveProblemNotice::Facts;
    const struct {
        Facts facts;
        const char *sentence;
    } cases[] = {
        {{}, ""},
        {{"disk full", {}, {}, {}}, "Measurements can't be saved: disk full"},
        {{{}, "disk full", {}, {}}, "Settings can't be saved: disk full"},
        {{"disk full", "disk full", {}, {}}, "Measurements and settings can't be saved: disk full"},
        {{"disk full", "the disk is read-only", {}, {}},
         "Measurements can't be saved: disk full; settings can't be saved: the disk is read-only"},
        {{{}, {}, "history.json", {}},
         "Couldn't read the history: history.json will be kept aside at the next save"},
        {{{}, {}, "history.json", "history.unreadable-20261216T101500Z.json"},
         "Couldn't read the history: history.json was kept as "
         "history.unreadable-20261216T101500Z.json and a new one started"},
        {{"disk full", {}, "history.json", {}}, "Measurements can't be saved: disk full"},
    };
    for (const auto &c : cases) {
        // Each failure is labelled with the sentence it expected.
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(SaveProblemNotice::sentence(c.facts), QString::fromUtf8(c.sentence));
    }
}

// The list places its rows by arithmetic over the two heights; they must sit exactly where the
// delegate's sizes stacked one under the other put them, with or without a filter, and a point
// inside a row must find that row.
TEST_F(HistoryViewTest, RowsSitWhereTheDelegatesSizesStackThem)
{
    // Days 2 to 7 get day % 3 + 1 rows each, that is 3, 1, 2, 3, 1, 2. Every row but the first of
    // a day is added with the text gap, so a filter changes both rows and headers.
    for (int day = 2; day <= 7; ++day) {
        for (int i = 0; i < day % 3 + 1; ++i)
            add(localTime(2025, 3, day, 8, i), day * 10 + i, i ? QStringLiteral("gap") : QString());
    }
    open();
    // Each query, the empty one included, starts from the top, because the scroll is set back to 0
    // at the end of each pass.
    for (const char *query : {"", "gap", "5", "zzz"}) {
        SCOPED_TRACE(query);
        model()->setFilterQuery(QString::fromUtf8(query));
        QStyleOptionViewItem option;
        option.rect = viewport()->rect();
        int top = 0;
        for (int row = 0; row < model()->rowCount(); ++row) {
            const QModelIndex index = model()->index(row);
            const QSize size = list()->rowDelegate()->sizeHint(option, index);
            const QRect rect =
                list()->visualRect(index).translated(0, list()->verticalScrollBar()->value());
            ASSERT_EQ(rect, QRect(0, top, viewport()->width(), size.height())) << "row " << row;
            top += size.height();
        }
        EXPECT_EQ(list()->contentHeight(), top);
        // The scroll range is content height less viewport height, and never below 0 when
        // everything fits.
        EXPECT_EQ(list()->verticalScrollBar()->maximum(), std::max(0, top - viewport()->height()));
        list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum());
        // At the bottom, each row that shows must be found again by indexAt at its centre.
        for (int row = 0; row < model()->rowCount(); ++row) {
            const QRect rect = list()->visualRect(model()->index(row));
            if (rect.intersects(viewport()->rect()))
                EXPECT_EQ(list()->indexAt(rect.center()).row(), row);
        }
        list()->verticalScrollBar()->setValue(0);
    }
}
