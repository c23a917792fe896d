/*
 * Tests one history row as a person uses it, on a view from HistoryViewFixture. Each test adds
 * measurements, calls open(), and then clicks, hovers or types at part rectangles taken from
 * geometry(). geometry() is read again after each action because the layout changes with the row's
 * state. Copy feedback runs on the fixture's manual clock, so clock.advance() fires each scheduled
 * step exactly when the test says. Assertions read the fake pasteboard, the store and its saved
 * copy, and the per-row flags from HistoryRowStates.
 */
#include "HistoryViewFixture.h"
#include "store/NoteText.h"
#include "theme/MenuStyle.h"
#include "theme/Theme.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Mixing the fixture into ::testing::Test lets each TEST_F body use the fixture's members
// directly.
struct HistoryRowTest : HistoryViewFixture, ::testing::Test {};

} // namespace

// The steps give the value copy's schedule: flicker is on at the press, off at 140, on at 280, off
// at 440, and "Copied" ends at 1200. The 139 and 1199 checks pin each boundary to the exact
// millisecond.
TEST_F(HistoryRowTest, CopyPillCopiesTheValueAndFlickersOnItsOwnSchedule)
{
    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 240);
    open();

    click(geometry(m.id).copyPill);
    EXPECT_EQ(pasteboard.contents, QStringLiteral("240pt"));
    EXPECT_TRUE(flags(m.id).pxCopied);
    EXPECT_TRUE(row(m.id).look.pxCopied);

    // (time in ms, pxFlicker, pxCopied) after the press at 0.
    const std::tuple<int, bool, bool> steps[] = {
        {139, true, true},  {140, false, true},  {280, true, true},
        {440, false, true}, {1199, false, true}, {1200, false, false},
    };
    for (const auto &[at, flicker, copied] : steps) {
        // Advances only the gap to the next listed time, so each check lands on that time. For
        // example, going from 140 to 280 advances 140.
        clock.advance(int(at - clock.now()));
        EXPECT_EQ(flags(m.id).pxFlicker, flicker) << at;
        EXPECT_EQ(flags(m.id).pxCopied, copied) << at;
    }
    // A larger count would mean a step of the copy schedule was still queued after 1200.
    EXPECT_EQ(clock.pendingCount(), 1); // only the model's midnight check is left
}

// A second press at 500 queues its own steps at 640, 780 and so on beside the first press's steps.
// The first press's reset at 1200 still fires, so "Copied" ends 700 after the second press, not
// 1200 after it.
TEST_F(HistoryRowTest, CopyingAgainAddsStepsAndCancelsNone)
{
    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 240);
    open();

    click(geometry(m.id).copyPill);
    clock.advance(500);
    click(geometry(m.id).copyPill);
    EXPECT_TRUE(flags(m.id).pxFlicker);
    clock.advance(140); // 640: the second press's first step
    EXPECT_FALSE(flags(m.id).pxFlicker);
    clock.advance(140); // 780
    EXPECT_TRUE(flags(m.id).pxFlicker);
    clock.advance(420); // 1200: the first press's reset ends "Copied" already
    EXPECT_FALSE(flags(m.id).pxCopied);
    // At 1700 the second press's own reset fires, and the flag, already false, stays false.
    clock.advance(500);
    EXPECT_FALSE(flags(m.id).pxCopied);
    // Each press writes to the pasteboard once, so two presses give 2.
    EXPECT_EQ(pasteboard.writes, 2);
}

TEST_F(HistoryRowTest, CopiedPillIsFilledCyanWhileCopied)
{
    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 240);
    open();
    // Renders the whole view and reads one pixel 4 px inside the pill's left end. The point is in
    // viewport coordinates, so it is mapped to the view before sampling the image.
    const auto pillCentreColour = [&] {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view->render(&image);
        const QRectF pill = geometry(m.id).copyPill;
        // Left of the symbol, inside the rounded end: the capsule's own fill over the card.
        const QPoint inPill(int(pill.left()) + 4, int(pill.center().y()));
        return image.pixelColor(viewport()->mapTo(view.get(), inPill));
    };
    const QColor idle = pillCentreColour();
    click(geometry(m.id).copyPill);
    const QColor copied = pillCentreColour();

    // The checks only need blue and green high after copying, and the idle fill's green at least
    // 60 lower.
    EXPECT_GT(copied.blue(), 200);
    EXPECT_GT(copied.green(), 180);
    EXPECT_LT(idle.green(), copied.green() - 60);
    EXPECT_GT(geometry(m.id).copyPill.width(), 0);
}

TEST_F(HistoryRowTest, RecordsWithoutAUnitShowAndCopyPoints)
{
    // std::nullopt for the unit makes the row fall back to "pt"; the second row gives "px"
    // explicitly.
    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 120, {}, std::nullopt);
    const Measurement big = add(localTime(2025, 3, 7, 8, 1), 12000, {}, QStringLiteral("px"));
    open();

    EXPECT_EQ(row(m.id).valueText(), QStringLiteral("120pt"));
    EXPECT_EQ(row(m.id).helpText(HistoryRow::Part::CopyValue), QStringLiteral("Copy 120pt"));
    click(geometry(m.id).copyPill);
    EXPECT_EQ(pasteboard.contents, QStringLiteral("120pt"));
    // No grouping separators, and the value block keeps its width.
    EXPECT_EQ(row(big.id).valueText(), QStringLiteral("12000px"));
    // Five digits still get the fixed ValueBlockWidth, so the value column does not shift from row
    // to row.
    EXPECT_EQ(geometry(big.id).valueBlock.width(), HistoryRow::ValueBlockWidth);
    // Time shows in 12-hour form with seconds for the 8:00 measurement.
    EXPECT_EQ(row(m.id).timeText, QStringLiteral("8:00:00 AM"));
}

// Each key click saves straight away, and saved() shows the persisted items, not just the
// in-memory store.
TEST_F(HistoryRowTest, TypingSavesEveryKeystrokeAndStopsAtThirtyTwoCharacters)
{
    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 240);
    open();

    click(geometry(m.id).noteField);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), QStringLiteral("Side"));
    EXPECT_EQ(saved().first().note, QStringLiteral("Side"));

    const QString longText = QStringLiteral("bar gutter between the two column");
    QTest::keyClicks(editor(), longText);
    // "Side" plus the 33-character text makes 37, and left(32) cuts the last five characters. The
    // store, the saved file and the editor must all agree on that cut text.
    const QString expected = (QStringLiteral("Side") + longText).left(32);
    EXPECT_EQ(store.items().first().note, expected);
    EXPECT_EQ(saved().first().note, expected);
    EXPECT_EQ(editor()->text(), expected);

    // A character beyond the limit changes nothing.
    QTest::keyClick(editor(), Qt::Key_X);
    // Once the note holds 32 characters, a further key is dropped, not swapped for the last one.
    EXPECT_EQ(store.items().first().note, expected);
}

// Cut and paste here use the system clipboard (QGuiApplication::clipboard()), not the fixture's
// pasteboard, which only the row's copy buttons write.
TEST_F(HistoryRowTest, NoteFieldTakesTheStandardEditingKeys)
{
    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 240, QStringLiteral("header"));
    open();
    click(geometry(m.id).noteField);
    ASSERT_NE(editor(), nullptr);

    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(store.items().first().note, QString());
    // Ctrl+A then Ctrl+X empties the note and puts the whole old text on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("header"));

    QGuiApplication::clipboard()->setText(QStringLiteral("footer"));
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(store.items().first().note, QStringLiteral("footer"));

    // Esc ends the editing; the note stays saved.
    QTest::keyClick(editor(), Qt::Key_Escape);
    // The editor closes through queued events, so they are processed before checking that it is
    // gone.
    QApplication::processEvents();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(saved().first().note, QStringLiteral("footer"));

    // So do Return and Tab, without opening another row's note.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        // Each pass reopens the same row's note, because the previous key closed the editor.
        click(geometry(m.id).noteField);
        ASSERT_NE(editor(), nullptr);
        QTest::keyClick(editor(), key);
        QApplication::processEvents();
        EXPECT_EQ(editor(), nullptr) << key;
    }
}

// The note copy uses its own schedule: flicker ends at 160, not 140. "Copied" still ends at 1200
// in total (160 + 1040).
TEST_F(HistoryRowTest, CopyNoteCopiesTheTrimmedNoteAndIgnoresABlankOne)
{
    const Measurement spaced = add(localTime(2025, 3, 7, 8, 0), 1, QStringLiteral("  abc\n"));
    const Measurement blank = add(localTime(2025, 3, 7, 8, 1), 2, QStringLiteral("   "));
    open();

    click(geometry(spaced.id).copyNote);
    EXPECT_EQ(pasteboard.contents, QStringLiteral("abc"));
    EXPECT_TRUE(flags(spaced.id).noteCopied);
    EXPECT_TRUE(flags(spaced.id).noteFlicker);
    clock.advance(160);
    EXPECT_FALSE(flags(spaced.id).noteFlicker);
    EXPECT_TRUE(flags(spaced.id).noteCopied);
    // 160 + 1040 = 1200 after the press.
    clock.advance(1040);
    EXPECT_FALSE(flags(spaced.id).noteCopied);

    // Spaces only: the buttons are there, but copying does nothing at all.
    ASSERT_FALSE(geometry(blank.id).copyNote.isEmpty());
    // Records the write count so the blank-note click can be shown to add none.
    const int writes = pasteboard.writes;
    click(geometry(blank.id).copyNote);
    EXPECT_EQ(pasteboard.writes, writes);
    EXPECT_FALSE(flags(blank.id).noteCopied);
    EXPECT_FALSE(flags(blank.id).noteFlicker);
}

// When the note is emptied, its copy and clear buttons leave the layout, and the note field widens
// into their space.
TEST_F(HistoryRowTest, ClearNoteEmptiesItAndHidesTheNoteButtons)
{
    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 240, QStringLiteral("menu"));
    open();
    const HistoryRow::Geometry before = geometry(m.id);
    ASSERT_FALSE(before.clearNote.isEmpty());

    click(before.clearNote);

    EXPECT_EQ(saved().first().note, QString());
    const HistoryRow::Geometry after = geometry(m.id);
    EXPECT_TRUE(after.copyNote.isEmpty());
    EXPECT_TRUE(after.clearNote.isEmpty());
    // Only the width is compared, because the freed space goes to the note field.
    EXPECT_GT(after.noteField.width(), before.noteField.width());
}

// The delete button is hit-tested only while the row is hovered. The same corner point maps to
// Part::None before hover and to Part::Delete after it.
TEST_F(HistoryRowTest, DeleteButtonShowsOnHoverAndRemovesTheRow)
{
    const Measurement keep = add(localTime(2025, 3, 7, 8, 0), 1);
    const Measurement gone = add(localTime(2025, 3, 7, 8, 1), 2);
    open();

    // Not hovered: the corner is no button.
    EXPECT_EQ(list()->partAt(geometry(gone.id).deleteButton.center().toPoint()),
              HistoryRow::Part::None);
    hover(gone.id);
    EXPECT_TRUE(flags(gone.id).hovering);
    const QRectF button = geometry(gone.id).deleteButton;
    EXPECT_EQ(list()->partAt(button.center().toPoint()), HistoryRow::Part::Delete);

    // Deleting changes the store, the saved file and the model. rowForId returns -1 once the id is
    // gone.
    click(button);

    ASSERT_EQ(store.items().size(), 1);
    EXPECT_EQ(store.items().first().id, keep.id);
    EXPECT_EQ(saved().size(), 1);
    EXPECT_EQ(model()->rowForId(gone.id), -1);

    // Leaving the list takes the hover away.
    hover(keep.id);
    // A Leave event sent straight to the list clears the hovering flag without moving the mouse.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list(), &leave);
    EXPECT_FALSE(flags(keep.id).hovering);
}

// "Copy note" appears only for a row that has a note. The value item reuses the row's value text,
// such as "Copy 12px".
TEST_F(HistoryRowTest, ContextMenuRepeatsCopyCopyNoteAndDelete)
{
    const Measurement plain = add(localTime(2025, 3, 7, 8, 0), 240);
    const Measurement noted =
        add(localTime(2025, 3, 7, 8, 1), 12, QStringLiteral(" nav "), QStringLiteral("px"));
    open();
    const auto texts = [](QMenu *menu) {
        QStringList result;
        for (QAction *action : menu->actions())
            result << action->text();
        return result;
    };

    // nullptr is passed as the parent, so each menu is held in a unique_ptr and deleted at the end
    // of the test.
    std::unique_ptr<QMenu> plainMenu(list()->contextMenuFor(indexOf(plain.id), nullptr));
    EXPECT_EQ(texts(plainMenu.get()), (QStringList{"Copy 240pt", "Delete"}));
    std::unique_ptr<QMenu> notedMenu(list()->contextMenuFor(indexOf(noted.id), nullptr));
    EXPECT_EQ(texts(notedMenu.get()), (QStringList{"Copy 12px", "Copy note", "Delete"}));
    // The panel's dark scheme, not the desktop's, and a destructive Delete.
    EXPECT_EQ(notedMenu->palette().color(QPalette::Window),
              Theme::darkPalette().color(QPalette::Window));
    EXPECT_EQ(notedMenu->palette().color(QPalette::Text),
              Theme::darkPalette().color(QPalette::Text));
    EXPECT_EQ(notedMenu->style(), MenuStyle::instance());
    // Index 2 is Delete in the noted menu. In the plain menu, Delete is index 1 because there is
    // no note item.
    EXPECT_EQ(MenuStyle::role(notedMenu->actions().at(2)), MenuStyle::Role::Destructive);
    EXPECT_EQ(MenuStyle::role(notedMenu->actions().at(0)), MenuStyle::Role::Normal);

    // Triggering a menu item works like the row's button: the note " nav " is copied trimmed, and
    // the value copy sets pxCopied.
    notedMenu->actions().at(1)->trigger();
    EXPECT_EQ(pasteboard.contents, QStringLiteral("nav"));
    notedMenu->actions().at(0)->trigger();
    EXPECT_EQ(pasteboard.contents, QStringLiteral("12px"));
    EXPECT_TRUE(flags(noted.id).pxCopied);
    // Triggers the plain row's Delete, leaving only the noted row.
    plainMenu->actions().at(1)->trigger();
    EXPECT_EQ(store.items().size(), 1);
}

// The row is removed while its copy steps are still queued. Advancing 2000 ms runs every step past
// 1200, and none of them may bring back flags or rows for the gone id.
TEST_F(HistoryRowTest, AStepThatFiresAfterTheRowLeftChangesNothing)
{
    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 240);
    open();
    click(geometry(m.id).copyPill);
    store.remove(m.id);

    clock.advance(2000);

    EXPECT_FALSE(flags(m.id).pxCopied);
    EXPECT_EQ(model()->rowCount(), 0);
}

// The measurement is removed and added again with a length of 52.9219 mm, so the row has a
// real-world value as well as its point value.
TEST_F(HistoryRowTest, RowsWithALengthShowAndCopyTheChosenUnit)
{
    Measurement measured = add(localTime(2025, 3, 7, 8, 0), 200);
    store.remove(measured.id);
    measured.length = RealLength{52.9219, QStringLiteral("mm")};
    store.add(measured);
    const Measurement plain = add(localTime(2025, 3, 7, 8, 1), 120, {}, QStringLiteral("px"));
    open();

    // With no unit chosen, the point value shows. Inches give 52.9219 / 25.4 ≈ 2.08in, and
    // millimetres give 52.9mm. Custom shows the length in its own stored unit, here mm. The plain
    // row has no length and stays "120px" in every case.
    const struct {
        std::optional<RealUnit> chosen;
        const char *measured;
    } cases[] = {
        {std::nullopt, "200pt"},
        {RealUnit::Inches, "2.08in"},
        {RealUnit::Millimetres, "52.9mm"},
        {RealUnit::Custom, "52.9mm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.measured);
        settings.setRealUnit(c.chosen);
        const QString text = QString::fromLatin1(c.measured);
        EXPECT_EQ(row(measured.id).valueText(), text);
        EXPECT_EQ(row(measured.id).helpText(HistoryRow::Part::CopyValue), "Copy " + text);
        EXPECT_EQ(row(plain.id).valueText(), QStringLiteral("120px"));
        click(geometry(measured.id).copyPill);
        EXPECT_EQ(pasteboard.contents, text);
        // Runs each case's copy schedule to its 1200 end before the next case presses again.
        clock.advance(1200);
    }
}

// A long number with a long unit name must be set smaller so it does not spill past the value
// block. The check renders onto black and compares pixel brightness on both sides of the block's
// right edge.
TEST_F(HistoryRowTest, ALongLengthStaysInsideTheValueBlock)
{
    settings.setRealUnit(RealUnit::Custom);
    Measurement m = add(localTime(2025, 3, 7, 8, 0), 99999);
    store.remove(m.id);
    m.length = RealLength{123456789, QStringLiteral("furlongs")};
    store.add(m);
    open();
    ASSERT_EQ(row(m.id).valueText(), QStringLiteral("123456789furlongs"));

    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    view->render(&image);
    const HistoryRow::Geometry g = geometry(m.id);
    const auto brightestIn = [&](qreal left, qreal right) {
        int brightest = 0;
        // Uses ceil for the left edge, so a partly covered column outside the range is not
        // sampled. Rows run from the block's top down to the text baseline.
        for (int x = int(std::ceil(left)); x < int(right); ++x) {
            for (int y = int(g.valueBlock.top()); y < int(g.valueBaseline); ++y) {
                const QPoint at = viewport()->mapTo(view.get(), QPoint(x, y));
                brightest = std::max(brightest, qGray(image.pixel(at)));
            }
        }
        return brightest;
    };
    // The white text is there, set smaller, and nothing of it reaches the gap before the copy
    // pill, where only the grey card shows.
    EXPECT_GT(brightestIn(g.valueBlock.left() + 18, g.valueBlock.right()), 150);
    // The strip from just past the block to the copy pill must show only the card, so no text
    // pixel may reach a grey level of 100.
    EXPECT_LT(brightestIn(g.valueBlock.right() + 1, g.copyPill.left()), 100);
}

// A note loaded from the file is shown as a typed one would be: its first 32 characters on one
// line, inside its pill, drawn at the same cost however long the stored text is.
TEST_F(HistoryRowTest, ALongLoadedNoteIsShownAndEditedByTheThirtyTwoCharacterRule)
{
    // The head mixes \n, \r\n and U+2028 breaks ahead of ten million characters. Each break shows
    // as spaces in the shown text.
    const QString head = QStringLiteral("line one\nline two\r\nline three\u2028four");
    const QString stored = head + QString(10'000'000, u'x') + u'\n' + QStringLiteral("end");
    const QString rule = NoteText::shown(stored);
    // "\r\n" is one character of two spaces.
    ASSERT_EQ(rule, QStringLiteral("line one line two  line three fou"));

    // Paints a standalone HistoryRow with no view or model, so two notes can be compared pixel for
    // pixel.
    const auto painted = [](const QString &note) {
        HistoryRow row;
        row.number = QStringLiteral("240");
        row.timeText = QStringLiteral("08:00");
        row.note = note;
        QImage image(420, int(HistoryRow::height()), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        row.paint(painter, QRectF(image.rect()));
        return image;
    };
    // Identical images show that only NoteText::shown's prefix reaches the painter.
    EXPECT_EQ(painted(stored), painted(rule)) << "the stored text adds nothing to what is drawn";

    const Measurement m = add(localTime(2025, 3, 7, 8, 0), 240, stored);
    open();
    click(geometry(m.id).noteField);
    ASSERT_NE(editor(), nullptr);
    // The editor opens with the first graphemes of the stored note, not the ten-million-character
    // text.
    EXPECT_EQ(editor()->text(), NoteText::firstGraphemes(stored));
    QTest::keyClick(editor(), Qt::Key_Return); // ends editing, committing what the field holds
    // Committing without typing leaves the stored note whole, even though the field held only its
    // head.
    EXPECT_EQ(store.items().first().note, stored) << "kept as it is until the user types";
}

// Plain TEST, with no fixture: the row is filled in by hand. Known units are spoken as words, and
// any other unit name is spoken as it stands. A note adds ", note: …" at the end.
TEST(HistoryRow, SaysItsValueInWordsForAssistiveTechnology)
{
    struct Case {
        QString number, unit;
        Axis axis;
        QString note, spoken;
    };
    const Case cases[] = {
        {"240", "pt", Axis::Horizontal, "", "240 points, horizontal, 14:02"},
        {"480", "px", Axis::Vertical, "", "480 pixels, vertical, 14:02"},
        {"52.9", "mm", Axis::Horizontal, "Gap left",
         "52.9 millimetres, horizontal, 14:02, note: Gap left"},
        {"2.5", "in", Axis::Vertical, "", "2.5 inches, vertical, 14:02"},
        {"8.47", "m", Axis::Horizontal, "", "8.47 m, horizontal, 14:02"}, // a custom unit's name
    };
    for (const Case &c : cases) {
        HistoryRow row;
        row.number = c.number;
        row.unit = c.unit;
        row.axis = c.axis;
        row.note = c.note;
        row.timeText = QStringLiteral("14:02");
        EXPECT_EQ(row.accessibleName(), c.spoken);
        EXPECT_EQ(row.partName(HistoryRow::Part::Delete), QStringLiteral("Delete ") + c.spoken);
        // The CopyNote part can be reached only when the row has a note.
        EXPECT_EQ(row.reachableParts().contains(HistoryRow::Part::CopyNote), !c.note.isEmpty());
    }
}
