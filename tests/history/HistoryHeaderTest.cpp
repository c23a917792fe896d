/*
 * Checks the history card's header layout and its count badge. Each test writes a history file
 * straight to disk and reads it with a store of its own, builds a HistoryHeader over that store
 * and the fixture's settings, overlay and clock, then reaches a state by driving the overlay
 * (start, measurementFinished) and the clear button's confirmation. Posted events are flushed
 * before any rectangle is read, so the header's relayout has run. The last test calls
 * CountBadge::text directly with a width function of its own, so its cases do not depend on fonts.
 */
#include "history/HistoryHeader.h"
#include "HistoryFixture.h"
#include "history/ClearAllButton.h"
#include "history/CountBadge.h"
#include "history/EyeButton.h"
#include "history/SettingsMenu.h"
#include "history/StartStopButton.h"
#include "store/Measurement.h"
#include "theme/IconButton.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The header states walked through. ConfirmClear is the clear button asking for confirmation while
// the overlay stays stopped.
enum class State { Start, Stop, Measure, Cancel, ConfirmClear };

// Gives the trace label for a state. For every state but ConfirmClear it is also the capsule title
// the first test expects, so these strings must match the header's wording exactly.
const char *name(State state)
{
    switch (state) {
    case State::Start:
        return "Start";
    case State::Stop:
        return "Stop";
    case State::Measure:
        return "Measure";
    case State::Cancel:
        return "Cancel";
    case State::ConfirmClear:
        return "Clear?";
    }
    // Reached only for a value outside the enum, so that every path returns.
    return "";
}

// The pause/resume shortcut with two, three and four modifiers (control, option, shift,
// command in Carbon's bits) on M.
const ToggleShortcut Shortcuts[] = {
    {46, 4096 | 2048, QStringLiteral("M")},
    {46, 4096 | 2048 | 512, QStringLiteral("M")},
    {46, 4096 | 2048 | 512 | 256, QStringLiteral("M")},
};

// A history file of `count` measurements, read by a store of its own (adding them one by one
// would rewrite the file each time).
void writeHistory(const QString &path, int count)
{
    // Every record has the same moment and the value 100 + i, so `count` records carry distinct
    // ids and the values 100 to 99 + count.
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        items.append(Measurement{QUuid::createUuid(),
                                 localTime(2025, 3, 7, 9, 0),
                                 Axis::Horizontal,
                                 100 + i,
                                 {},
                                 QStringLiteral("pt")}
                         .toJson());
    }
    QFile file(path);
    // An ASSERT in a void helper returns only from this helper. The caller's check on the store's
    // size then reports the failed write.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(items).toJson());
}

// A named rectangle in header coordinates, so that an overlap failure can say which two parts met.
struct Frame {
    const char *what;
    QRectF rect;
};

// Every control is a direct child of the header.
QRectF inHeader(const QWidget *child)
{
    // geometry() is already in the parent's coordinates. These rectangles therefore compare
    // directly with the header's own rect results, but only while each control is a direct child.
    return QRectF(child->geometry());
}

} // namespace

// Every state of the Start/Stop capsule and the trash, every count, every shortcut length: the
// title, the badge and each control keep their own place.
TEST(HistoryHeader, TitleBadgeAndControlsNeverOverlap)
{
    // Covers an empty history, which shows no trash, and badges of one, two and three digits.
    for (const int count : {0, 3, 15, 999}) {
        // A fresh fixture for each count, so settings and overlay state from one count never reach
        // the next.
        HistoryFixture f;
        const QString path = f.dir.filePath(QStringLiteral("header-%1.json").arg(count));
        writeHistory(path, count);
        // The header reads this store, not f.store, so the history it shows is the file just
        // written.
        HistoryStore store(path);
        ASSERT_EQ(store.items().size(), count);
        for (const ToggleShortcut &shortcut : Shortcuts) {
            for (const State state :
                 {State::Start, State::Stop, State::Measure, State::Cancel, State::ConfirmClear}) {
                if (state == State::ConfirmClear && count == 0)
                    continue; // no trash without history
                SCOPED_TRACE(testing::Message() << name(state) << ", " << count << " items, "
                                                << shortcut.displayText().toStdString());
                // The previous pass may have left the overlay running. Stopping it first makes
                // each state start from a stopped overlay.
                f.overlay.stop();
                // With Once, start() alone gives the title "Cancel" and a finished measurement
                // gives "Measure". With HoldShift, start() gives "Stop". The title assert below
                // depends on this pairing.
                f.settings.setCaptureMode(state == State::Measure || state == State::Cancel
                                              ? CaptureMode::Once
                                              : CaptureMode::HoldShift);
                f.settings.setToggleShortcut(shortcut);
                // Built after the shortcut is set, so the header lays out with this shortcut's
                // text from the start.
                HistoryHeader header(store, f.settings, f.overlay, f.clock, nullptr);
                header.resize(400, HistoryHeader::Height);
                header.show();
                if (state != State::Start && state != State::ConfirmClear)
                    f.overlay.start();
                if (state == State::Measure)
                    f.overlay.measurementFinished();
                if (state == State::ConfirmClear)
                    header.clearAllButton()->requestConfirmation();
                QCoreApplication::sendPostedEvents(); // the header lays out again on request
                // Proves the state was really reached before any frame is measured. ConfirmClear
                // never starts the overlay, so its capsule still reads Start.
                ASSERT_EQ(header.startStopButton()->look().title,
                          state == State::ConfirmClear ? QStringLiteral("Start")
                                                       : QString::fromLatin1(name(state)));

                StartStopButton *startStop = header.startStopButton();
                // The capsule rectangle is in the button's own coordinates, so it is moved by the
                // button's position. The other three rectangles come from the header already in
                // its coordinates.
                QList<Frame> frames = {
                    {"ruler", header.rulerRect()},
                    {"title", header.titleRect()},
                    {"badge", header.badgeRect()},
                    {"start/stop", startStop->capsuleRect().translated(startStop->pos())},
                };
                // The controls shown: "Clear?" lies over those that step aside for it.
                const std::pair<const char *, QWidget *> controls[] = {
                    {"filter", header.filterButton()},  {"eye", header.eyeButton()},
                    {"gear", header.settingsMenu()},    {"close", header.closeButton()},
                    {"trash", header.clearAllButton()},
                };
                // Hidden controls are skipped. While "Clear?" asks, the neighbours it covers are
                // hidden, so only the controls actually shown must keep apart.
                for (const auto &[what, control] : controls) {
                    if (control->isVisible())
                        frames.append({what, inHeader(control)});
                }
                // The capsule keeps one width whatever its title, so a change of state never
                // shifts the title or the badge.
                EXPECT_EQ(startStop->capsuleRect().width(), StartStopButton::CapsuleWidth);
                // Each pair is compared once (j > i). Each frame must also lie inside the 400-wide
                // header, so nothing can be pushed past its edge.
                for (int i = 0; i < frames.size(); ++i) {
                    EXPECT_TRUE(QRectF(header.rect()).contains(frames[i].rect)) << frames[i].what;
                    for (int j = i + 1; j < frames.size(); ++j) {
                        EXPECT_FALSE(frames[i].rect.intersects(frames[j].rect))
                            << frames[i].what << " overlaps " << frames[j].what;
                    }
                }
            }
        }
        // Leaves the overlay stopped before this count's fixture is destroyed.
        f.overlay.stop();
    }
}

// Records the areas of a widget that were painted.
class PaintedAreas final : public QObject {
public:
    // From here on, the widget's paint events pass through eventFilter below.
    explicit PaintedAreas(QWidget *widget) { widget->installEventFilter(this); }
    // The union of every painted region since construction or since the test last reset it.
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the paint event go on to the header; the filter only watches.
        return false;
    }
};

// Every header state (the controls' widths: Start/Stop, the trash or "Clear?"), filtered or not,
// every count: the badge keeps to one form ("14/15") where it fits, shortens where it does not,
// never runs under the controls, and is painted whole again when the controls change width.
TEST(HistoryHeader, BadgeIsFittedAgainWheneverTheControlsChangeWidth)
{
    // 15 gives the "14/15" form; 100000 forces the short forms. Filtering 100000 allows
    // "99999/100000", "99999" or "99k".
    for (const int count : {15, 999, 100000}) {
        HistoryFixture f;
        const QString path = f.dir.filePath(QStringLiteral("header-%1.json").arg(count));
        writeHistory(path, count);
        HistoryStore store(path);
        const int width = 400; // the card's
        for (const bool filtering : {false, true}) {
            for (const State state : {State::Start, State::Stop, State::ConfirmClear}) {
                SCOPED_TRACE(testing::Message() << name(state) << ", " << count << " items, width "
                                                << width << (filtering ? ", filtering" : ""));
                f.overlay.stop();
                HistoryHeader header(store, f.settings, f.overlay, f.clock, nullptr);
                header.resize(width, HistoryHeader::Height);
                header.show();
                if (state == State::Stop)
                    f.overlay.start();
                // One match fewer than all, so the filtered badge differs from the plain count,
                // e.g. "14/15".
                const qsizetype matches = count - 1;
                header.setFilterOpen(filtering);
                header.setMatchCount(filtering ? std::optional(matches) : std::nullopt);
                // Relayout and the first paint are done here, before the recorder exists. Only
                // paints caused by the confirmation are then recorded.
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();

                PaintedAreas paints(&header);
                if (state == State::ConfirmClear)
                    header.clearAllButton()->requestConfirmation();
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();

                const QString text = header.countText();
                // The allowed forms, longest first, follow the same arithmetic. For 999 unfiltered
                // they are "999" or "0k"; filtered they are "998/999", "998" or "0k".
                const QStringList forms =
                    filtering ? QStringList{QStringLiteral("%1/%2").arg(matches).arg(count),
                                            QString::number(matches),
                                            QStringLiteral("%1k").arg(matches / 1000)}
                              : QStringList{QString::number(count),
                                            QStringLiteral("%1k").arg(count / 1000)};
                EXPECT_TRUE(forms.contains(text)) << text.toStdString();
                StartStopButton *startStop = header.startStopButton();
                const QRectF capsule = startStop->capsuleRect().translated(startStop->pos());
                // Strictly left of the capsule, so the badge never runs under the controls,
                // whatever its form.
                EXPECT_LT(header.badgeRect().right(), capsule.left()) << text.toStdString();
                EXPECT_FALSE(header.badgeRect().intersects(header.titleRect()));
                if (state == State::ConfirmClear) {
                    // The ask widens the controls and changes the badge's room. The whole badge
                    // rectangle, not only a strip of it, must have been repainted.
                    EXPECT_TRUE(paints.painted.contains(header.badgeRect().toAlignedRect()))
                        << "the badge was not painted again";
                    // And back, when the confirmation is over.
                    paints.painted = QRegion();
                    // The manual clock drives the confirmation timeout. Advancing it by ConfirmMs
                    // ends the ask, and the event processing lets the header relayout and repaint.
                    f.clock.advance(ClearAllButton::ConfirmMs);
                    QCoreApplication::sendPostedEvents();
                    QCoreApplication::processEvents();
                    EXPECT_FALSE(header.clearAllButton()->confirming());
                    EXPECT_TRUE(paints.painted.contains(header.badgeRect().toAlignedRect()));
                }
            }
        }
        f.overlay.stop();
    }
}

// "Clear?" grows from the trash's place over its neighbours, which step aside for its few
// seconds, and gives the place back: no other control moves, none overlaps a visible one.
TEST(HistoryHeader, ClearAskingMovesNoOtherControl)
{
    HistoryFixture f;
    const QString path = f.dir.filePath(QStringLiteral("header-clear.json"));
    // Fifteen items, so the trash is shown; an empty history has none.
    writeHistory(path, 15);
    HistoryStore store(path);
    HistoryHeader header(store, f.settings, f.overlay, f.clock, nullptr);
    header.resize(400, HistoryHeader::Height);
    header.show();
    QCoreApplication::processEvents();
    // Every control but the clear button, read as a lambda so the same list can be taken before,
    // during and after the ask.
    const auto places = [&header] {
        return QList<QRect>{header.startStopButton()->geometry(), header.filterButton()->geometry(),
                            header.eyeButton()->geometry(), header.settingsMenu()->geometry(),
                            header.closeButton()->geometry()};
    };
    const QList<QRect> before = places();
    // The trash sits inside the clear button, so its geometry is moved into header coordinates.
    const QRect trash = header.clearAllButton()->trashButton()->geometry().translated(
        header.clearAllButton()->pos());

    header.clearAllButton()->requestConfirmation();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(header.clearAllButton()->confirming());
    // Geometry is compared even for controls now hidden, so none was moved or resized to make
    // room.
    EXPECT_EQ(places(), before);
    const QRect asking = header.clearAllButton()->confirmButton()->geometry().translated(
        header.clearAllButton()->pos());
    EXPECT_TRUE(asking.contains(trash)) << "\"Clear?\" stands where the trash was";
    // A neighbour may stay visible only if it does not meet the ask.
    for (QWidget *neighbour :
         {static_cast<QWidget *>(header.settingsMenu()), static_cast<QWidget *>(header.eyeButton()),
          static_cast<QWidget *>(header.filterButton()),
          static_cast<QWidget *>(header.startStopButton())})
        EXPECT_FALSE(neighbour->isVisible() && neighbour->geometry().intersects(asking));
    // The ask grows sideways only; the header keeps its height.
    EXPECT_EQ(header.height(), HistoryHeader::Height);

    f.clock.advance(ClearAllButton::ConfirmMs);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_FALSE(header.clearAllButton()->confirming());
    EXPECT_EQ(places(), before);
    // The neighbours hidden for the ask are shown again once it ends.
    EXPECT_TRUE(header.settingsMenu()->isVisible());
    EXPECT_TRUE(header.eyeButton()->isVisible());
}

// Filtered, the badge reads its matches of all in one form wherever there is room for it; the
// tooltip says the same in words.
TEST(HistoryHeader, MatchesOfAllUseOneForm)
{
    HistoryFixture f;
    const QString path = f.dir.filePath(QStringLiteral("filtered.json"));
    // With 999 items, even "999/999" fits in a 400-wide header, so the full form is expected for
    // every match count below.
    writeHistory(path, 999);
    HistoryStore store(path);
    HistoryHeader header(store, f.settings, f.overlay, f.clock, nullptr);
    header.resize(400, HistoryHeader::Height);
    header.show();
    QCoreApplication::sendPostedEvents();
    header.setFilterOpen(true);
    for (const qsizetype matches : {0, 3, 305, 999}) {
        // Set after the filter is open; each call refits the badge at once, with no event
        // processing in between.
        header.setMatchCount(matches);
        EXPECT_EQ(header.countText(), QStringLiteral("%1/999").arg(matches));
        EXPECT_TRUE(header.toolTip().startsWith(QStringLiteral("%1 of 999").arg(matches)));
    }
    // Clearing the match count returns the badge to the plain total.
    header.setMatchCount(std::nullopt);
    EXPECT_EQ(header.countText(), QStringLiteral("999"));
}

// The badge's forms, longest first, as the room shrinks; every character 10 wide here.
TEST(CountBadge, ShortensOnlyWhereTheLongerFormDoesNotFit)
{
    // Ten per character. For example, "100000" needs 60, so a room of 59 drops to "100k";
    // "12345/100000" needs 120, so at 119 "12345" (50) is used, and at 49 "12k" is used.
    const auto width = [](const QString &text) { return 10.0 * text.size(); };
    const struct {
        qsizetype all;
        std::optional<qsizetype> matches;
        qreal room;
        const char *text;
    } cases[] = {
        {999, std::nullopt, 30, "999"},
        {999, std::nullopt, 10, "999"}, // nothing shorter to say
        {100000, std::nullopt, 60, "100000"},
        {100000, std::nullopt, 59, "100k"},
        {100000, std::nullopt, 5, "100k"},
        {999, 305, 70, "305/999"},
        {999, 305, 69, "305"},
        {999, 305, 1, "305"},
        {100000, 12345, 120, "12345/100000"},
        {100000, 12345, 119, "12345"},
        {100000, 12345, 49, "12k"},
        {15, 0, 40, "0/15"},
    };
    // The width function is passed in, so the fitting rule is tested without a font or a widget.
    for (const auto &c : cases) {
        EXPECT_EQ(CountBadge::text(c.all, c.matches, c.room, width), QString::fromLatin1(c.text))
            << c.all << " room " << c.room;
    }
}
