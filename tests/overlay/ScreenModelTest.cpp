/*
 * Tests ScreenModel, which turns drag updates on one screen into an active drag and, on dragEnded,
 * into a saved Measurement and a Pin. Each model is built over ScratchStores with a recording
 * panel and observer, and a fixed date source. A gesture is one or more dragChanged calls followed
 * by dragEnded. The cases cover axis choice, clamping to the screen, rounding to the point or
 * device-pixel grid, and the order of steps when a drag ends. They also cover snapping to earlier
 * pin ends, timed fading on the manual clock, pin removal, real-length units and chip frames.
 */
#include "overlay/ScreenModel.h"
#include "FakeDesktop.h"
#include "ScratchStores.h"
#include "overlay/HistoryPanelPresenter.h"
#include "overlay/MeasurementObserver.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct RecordingPanel final : HistoryPanelPresenter {
    bool dismissedByUser() const override { return dismissed; }
    void show() override
    {
        ++shows;
        if (log)
            log->append(QStringLiteral("panel"));
    }
    bool dismissed = false;
    int shows = 0;
    QStringList *log = nullptr;
};

struct RecordingObserver final : MeasurementObserver {
    void measurementFinished() override
    {
        ++finished;
        if (log)
            log->append(QStringLiteral("finished"));
    }
    int finished = 0;
    QStringList *log = nullptr;
};

// Fixed instant returned by each model's date source, so a saved measurement's date compares
// exactly.
const QDateTime Now = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53), Qt::UTC);

class ScreenModelTest : public ::testing::Test {
protected:
    std::unique_ptr<ScreenModel> makeModel(QRect geometry = {0, 0, 1440, 900}, qreal scale = 1)
    {
        // The screen gets an empty name and the same rectangle for both of its geometries.
        return makeModel(ScreenInfo{{}, geometry, geometry, scale});
    }

    std::unique_ptr<ScreenModel> makeModel(const ScreenInfo &screen)
    {
        auto model = std::make_unique<ScreenModel>(screen, stores.history, stores.settings,
                                                   stores.clock, &panel, &observer);
        // Replaces only the date source; delayed steps still run on the stores' ManualClock.
        model->setClock([] { return Now; });
        return model;
    }

    // A whole gesture: press at from, move to to, release.
    static void measure(ScreenModel &model, QPointF from, QPointF to)
    {
        // No separate press: the first dragChanged starts the drag with from as its origin.
        model.dragChanged(from, to);
        model.dragEnded();
    }

    ScratchStores stores;
    RecordingPanel panel;
    RecordingObserver observer;
};

TEST_F(ScreenModelTest, TakesScaleAndSizeFromItsScreen)
{
    // A screen at a negative x with a fractional scale: the size comes from the geometry alone and
    // the scale is kept as given.
    const auto model = makeModel({-1920, 120, 1920, 1080}, 1.25);
    EXPECT_EQ(model->scale(), 1.25);
    EXPECT_EQ(model->size(), QSizeF(1920, 1080));
    EXPECT_FALSE(model->hover());
    EXPECT_FALSE(model->drag());
    EXPECT_TRUE(model->pins().isEmpty());
    EXPECT_FALSE(model->measuring());
    EXPECT_FALSE(model->snapped());
}

TEST_F(ScreenModelTest, UnusableScaleCountsAsOne)
{
    // Zero, negative and NaN scales fall back to 1, so even when counting pixels the grid is whole
    // points: 10.4 → 10, 10.6 → 11.
    for (qreal scale : {0.0, -2.0, std::numeric_limits<qreal>::quiet_NaN()}) {
        stores.settings.setPhysicalPixels(true);
        const auto model = makeModel({0, 0, 800, 600}, scale);
        EXPECT_EQ(model->scale(), 1.0) << scale;
        EXPECT_EQ(model->roundToGrid({10.4, 10.6}), QPointF(10, 11)) << scale;
    }
}

TEST_F(ScreenModelTest, PressAndReleaseWithoutMovementRecordsNothing)
{
    const auto model = makeModel();
    measure(*model, {100, 100}, {100, 100});
    EXPECT_TRUE(stores.history.items().isEmpty());
    EXPECT_TRUE(model->pins().isEmpty());
    EXPECT_FALSE(model->drag());
    EXPECT_EQ(observer.finished, 0);
    EXPECT_EQ(panel.shows, 0);
}

TEST_F(ScreenModelTest, DragBackToItsOriginRecordsNothing)
{
    const auto model = makeModel();
    model->dragChanged({100, 100}, {160, 100});
    // Moving back onto the origin keeps the axis already decided but measures zero, so dragEnded
    // saves nothing.
    model->dragChanged({100, 100}, {100, 100});
    ASSERT_EQ(model->drag()->axis, Axis::Horizontal);
    model->dragEnded();
    EXPECT_TRUE(stores.history.items().isEmpty());
    EXPECT_TRUE(model->pins().isEmpty());
    EXPECT_FALSE(model->drag());
}

// Each step moves the pointer to origin + offset within one gesture; the axis after the step.
struct AxisStep {
    // Offset from the origin for this step; axis is the decision expected after it, empty while
    // undecided.
    QPointF offset;
    std::optional<Axis> axis;
};
struct AxisCase {
    const char *name;
    std::vector<AxisStep> steps;
};

TEST_F(ScreenModelTest, DecidesTheAxisWithThresholdTieAndHysteresis)
{
    const auto H = Axis::Horizontal;
    const auto V = Axis::Vertical;
    // Steps within a case share one model, so each case is one gesture. Horizontal at (20, 0)
    // stays horizontal at dy 34, since 34 − 20 = 14, and turns vertical at dy 35. It turns back at
    // dx 50, since 50 − 35 = 15, while dx 49 gives only 14.
    const std::vector<AxisCase> cases = {
        {"below three points stays undecided", {{{2, 2}, {}}, {{-2, 0}, {}}}},
        {"three points across", {{{3, 0}, H}}},
        {"three points down", {{{0, -3}, V}}},
        {"a tie goes horizontal", {{{3, 3}, H}}},
        {"larger dy first is vertical", {{{3, 4}, V}}},
        {"horizontal turns only past 14 points",
         {{{20, 0}, H}, {{20, 34}, H}, {{20, 35}, V}, {{49, 35}, V}, {{50, 35}, H}}},
        {"vertical turns only past 14 points", {{{0, 20}, V}, {{34, 20}, V}, {{35, 20}, H}}},
        {"never returns to undecided", {{{20, 0}, H}, {{0, 0}, H}, {{1, 1}, H}}},
    };
    const QPointF origin(500, 400);
    for (const AxisCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = makeModel();
        for (const AxisStep &step : c.steps) {
            model->dragChanged(origin, origin + step.offset);
            ASSERT_TRUE(model->drag());
            EXPECT_EQ(model->drag()->origin, origin);
            EXPECT_EQ(model->drag()->current, origin + step.offset);
            EXPECT_EQ(model->drag()->axis, step.axis) << step.offset.x() << "," << step.offset.y();
        }
    }
}

TEST_F(ScreenModelTest, LaterUpdatesKeepTheFirstOrigin)
{
    const auto model = makeModel();
    model->dragChanged({100, 100}, {120, 100});
    // The gesture reports the same start each time; a different one must not move the origin.
    model->dragChanged({300, 300}, {140, 100});
    EXPECT_EQ(model->drag()->origin, QPointF(100, 100));
    EXPECT_EQ(model->drag()->current, QPointF(140, 100));
}

TEST_F(ScreenModelTest, ClampsBothEndsToTheScreen)
{
    const auto model = makeModel({0, 0, 1440, 900});
    // Both ends clamp into 1440 × 900: −5 becomes 0 and 2000 becomes 1440. The pin's end keeps the
    // origin's y, so it lies at (1440, 50) and counts 1440.
    model->dragChanged({-5, 50}, {2000, 60});
    EXPECT_EQ(model->drag()->origin, QPointF(0, 50));
    EXPECT_EQ(model->drag()->current, QPointF(1440, 60));
    model->dragEnded();
    ASSERT_EQ(model->pins().size(), 1);
    EXPECT_EQ(model->pins()[0].end, QPointF(1440, 50));
    EXPECT_EQ(model->pins()[0].value, 1440);

    // Vertically as well: 950 clamps to 900 and −40 to 0.
    model->dragChanged({300, 950}, {300, -40});
    EXPECT_EQ(model->drag()->origin, QPointF(300, 900));
    EXPECT_EQ(model->drag()->current, QPointF(300, 0));
}

// Expected x of the current point after dragging to 70.5, the counted value, the unit, and the
// pin's tick step.
struct UnitCase {
    bool physicalPixels;
    qreal scale;
    qreal current;
    qint64 value;
    const char *unit;
    qreal tickStep;
};

TEST_F(ScreenModelTest, CountsPointsOrPhysicalPixels)
{
    // Worked cases: at 2x with pixels, 70.5 is on the half-point grid and (70.5 − 10) × 2 = 121.
    // Counting points, 70.5 becomes 71, giving 61. At 1.25 the grid is 0.8 points, so the origin
    // 10 snaps to 10.4 and 70.5 snaps to 70.4, and 60 × 1.25 = 75.
    const std::vector<UnitCase> cases = {
        {true, 2, 70.5, 121, "px", 5},   // half-point grid on a 2x screen
        {false, 2, 71, 61, "pt", 10},    // 70.5 rounds away from zero
        {true, 1, 71, 61, "px", 10},     // pixels on a 1x screen are points
        {true, 1.25, 70.4, 75, "px", 8}, // fractional scale: grid of 0.8 points
    };
    for (const UnitCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.physicalPixels << " scale " << c.scale);
        stores.settings.setPhysicalPixels(c.physicalPixels);
        const auto model = makeModel({0, 0, 1440, 900}, c.scale);
        model->dragChanged({10, 200}, {70.5, 200});
        EXPECT_DOUBLE_EQ(model->drag()->current.x(), c.current);
        EXPECT_EQ(model->value(*model->drag()), c.value);
        model->dragEnded();
        ASSERT_EQ(model->pins().size(), 1);
        EXPECT_EQ(model->pins()[0].value, c.value);
        EXPECT_EQ(model->pins()[0].unit, QLatin1String(c.unit));
        EXPECT_DOUBLE_EQ(model->pins()[0].tickStep, c.tickStep);
        EXPECT_EQ(stores.history.items().first().unit, QString::fromLatin1(c.unit));
    }
}

TEST_F(ScreenModelTest, ADragBetweenTwoDevicePixelsCountsEveryPixelBetweenThem)
{
    // The gesture delivers device pixel / scale; counting pixels gives back the pixel distance
    // at every scale, odd pixels included.
    struct Case {
        qreal scale;
        int fromPixel;
        int toPixel;
        qint64 pixels;
    };
    // The last case drags right to left and still counts 399.
    const Case cases[] = {
        {1.0, 201, 600, 399}, {1.25, 201, 600, 399}, {1.5, 201, 600, 399},
        {2.0, 201, 600, 399}, {2.0, 1, 1440, 1439},  {1.5, 599, 200, 399},
    };
    stores.settings.setPhysicalPixels(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale << " " << c.fromPixel << " to " << c.toPixel);
        const auto model = makeModel({0, 0, 1440, 900}, c.scale);
        // Device pixel 301, an odd one, expressed in points at each scale.
        const qreal y = 301 / c.scale;
        model->dragChanged({c.fromPixel / c.scale, y}, {c.toPixel / c.scale, y});
        ASSERT_TRUE(model->drag());
        // Scaled back, the origin lands on the device pixel it came from, so no half pixel is
        // lost.
        EXPECT_DOUBLE_EQ(model->drag()->origin.x() * c.scale, c.fromPixel);
        EXPECT_DOUBLE_EQ(model->drag()->origin.y() * c.scale, 301);
        EXPECT_EQ(model->value(*model->drag()), c.pixels);
        model->dragEnded();
    }
}

TEST_F(ScreenModelTest, RoundsHalfAwayFromZero)
{
    const auto model = makeModel();
    EXPECT_EQ(model->roundToGrid({2.5, -2.5}), QPointF(3, -3));
    EXPECT_EQ(model->roundToGrid({0.49, -0.49}), QPointF(0, 0));
    // A drag to −2.5 counts 3: the end rounds to −3 and the value is its distance; with no axis
    // decided the value is 0.
    ActiveDrag drag{{0, 0}, {-2.5, 0}, Axis::Horizontal};
    EXPECT_EQ(model->value(drag), 3);
    drag.axis.reset();
    EXPECT_EQ(model->value(drag), 0);
}

TEST_F(ScreenModelTest, VerticalPinEndsOnTheLineThroughItsOrigin)
{
    const auto model = makeModel();
    // A 4-point sideways drift over a 200-point drop is vertical, and the end is moved onto x =
    // 100.
    measure(*model, {100, 100}, {104, 300});
    ASSERT_EQ(model->pins().size(), 1);
    const Pin &pin = model->pins()[0];
    EXPECT_EQ(pin.axis, Axis::Vertical);
    EXPECT_EQ(pin.start, QPointF(100, 100));
    EXPECT_EQ(pin.end, QPointF(100, 300));
    EXPECT_EQ(pin.value, 200);
}

TEST_F(ScreenModelTest, EndOfDragRunsItsStepsInOrder)
{
    QStringList log;
    panel.log = &log;
    observer.log = &log;
    // Fade adds one pending clock step at the drag's end; pins start hidden, so the log shows them
    // being shown again.
    stores.settings.setPinBehavior(PinBehavior::Fade);
    stores.settings.setPinsHidden(true);
    const auto model = makeModel();
    QObject::connect(&stores.history, &HistoryStore::inserted, [&] { log.append("history"); });
    QObject::connect(&stores.settings, &Settings::pinsHiddenChanged,
                     [&](bool hidden) { log.append(hidden ? "hidden" : "shown"); });
    QObject::connect(model.get(), &ScreenModel::pinsChanged, [&] { log.append("pin"); });
    QObject::connect(model.get(), &ScreenModel::activeDragChanged,
                     [&](std::optional<ActiveDrag> drag) {
                         if (!drag)
                             log.append("drag cleared");
                     });

    // dy 2 keeps it horizontal; the drag is started before pending steps are counted, so only
    // dragEnded's step adds to the count.
    model->dragChanged({100, 100}, {340, 102});
    const int pendingBefore = stores.clock.pendingCount();
    model->dragEnded();

    // The history insert comes first, then pins are shown, the pin is added, and the panel and
    // observer run; the drag is cleared last.
    EXPECT_EQ(log, QStringList({"history", "shown", "pin", "panel", "finished", "drag cleared"}));
    EXPECT_EQ(stores.clock.pendingCount(), pendingBefore + 1); // the fade

    ASSERT_EQ(stores.history.items().size(), 1);
    const Measurement &m = stores.history.items().first();
    ASSERT_EQ(model->pins().size(), 1);
    EXPECT_EQ(m.id, model->pins()[0].id);
    EXPECT_FALSE(m.id.isNull());
    EXPECT_EQ(m.date, Now);
    EXPECT_EQ(m.axis, Axis::Horizontal);
    // 340 − 100 points, counted in points with physical pixels off.
    EXPECT_EQ(m.value, 240);
    EXPECT_EQ(m.note, QString());
    EXPECT_EQ(m.unit, QStringLiteral("pt"));
}

TEST_F(ScreenModelTest, NewestMeasurementGoesFirstInTheHistory)
{
    const auto model = makeModel();
    measure(*model, {10, 10}, {50, 10});
    measure(*model, {10, 100}, {10, 170});
    ASSERT_EQ(stores.history.items().size(), 2);
    // The history lists the newest first (70 then 40), while the pins keep the oldest first.
    EXPECT_EQ(stores.history.items()[0].value, 70);
    EXPECT_EQ(stores.history.items()[1].value, 40);
    EXPECT_EQ(model->pins()[0].value, 40); // pins oldest first
}

TEST_F(ScreenModelTest, DismissedOrMissingPanelIsNotShown)
{
    panel.dismissed = true;
    const auto model = makeModel();
    measure(*model, {10, 10}, {50, 10});
    EXPECT_EQ(panel.shows, 0);
    EXPECT_EQ(observer.finished, 1);

    // With no panel and no observer a drag still ends and leaves a pin.
    ScreenModel bare(FakeDesktop::screen({0, 0, 800, 600}), stores.history, stores.settings,
                     stores.clock, nullptr, nullptr);
    measure(bare, {10, 10}, {50, 10});
    EXPECT_EQ(bare.pins().size(), 1);
}

class SnapTest : public ScreenModelTest {
protected:
    void SetUp() override
    {
        model = makeModel();
        // Snapping is switched on only after this first drag, so the first pin's own ends were not
        // snapped.
        measure(*model, {100, 100}, {200, 100}); // ends (100,100) and (200,100)
        stores.settings.setSnapToPrevious(true);
    }
    std::unique_ptr<ScreenModel> model;
};

TEST_F(SnapTest, OriginSnapsToPinEndsStrictlyCloserThanTenPoints)
{
    struct Case {
        QPointF press;
        QPointF origin;
    };
    // (107, 107) is about 9.9 from (100, 100) and snaps; (106, 108) is exactly 10 away and does
    // not. (193, 93) is about 9.9 from (200, 100). (150, 100) is on the line but 50 from either
    // end, so it stays put.
    const std::vector<Case> cases = {
        {{107, 107}, {100, 100}}, // 9.9 away
        {{106, 108}, {106, 108}}, // exactly 10 away
        {{193, 93}, {200, 100}},  // the end point snaps too
        {{150, 100}, {150, 100}}, // along the line is no candidate
    };
    for (const Case &c : cases) {
        // Each press drags 300 points straight down; only the origin may snap.
        model->dragChanged(c.press, c.press + QPointF(0, 300));
        EXPECT_EQ(model->drag()->origin, c.origin) << c.press.x() << "," << c.press.y();
        EXPECT_EQ(model->drag()->current, c.press + QPointF(0, 300)); // never snaps
        model->dragEnded();
    }
}

TEST_F(SnapTest, SnapToPinsTakesTheNearestAndTheEarlierOnATie)
{
    // A point 9.9 from the end snaps to it; one exactly 10 away does not.
    EXPECT_EQ(model->snapToPins({109.9, 100}), QPointF(100, 100));
    EXPECT_EQ(model->snapToPins({110, 100}), QPointF(110, 100));
    // A second pin whose end lies 4 points right of the first pin's end.
    measure(*model, {204, 300}, {204, 100}); // vertical, ends (204,300) and (204,100)
    EXPECT_EQ(model->pins()[1].end, QPointF(204, 100));
    // (203, 100) is 1 from (204, 100) and 3 from (200, 100); (202, 100) is 2 from both, and the
    // earlier pin's end wins.
    EXPECT_EQ(model->snapToPins({203, 100}), QPointF(204, 100)); // nearer
    EXPECT_EQ(model->snapToPins({202, 100}), QPointF(200, 100)); // tie: earlier pin
}

TEST_F(SnapTest, NoSnappingWhenOffOrWhilePinsAreHidden)
{
    stores.settings.setPinsHidden(true);
    // With snapping on, hidden pins are still no candidates.
    EXPECT_EQ(model->snapToPins({103, 100}), QPointF(103, 100));
    stores.settings.setPinsHidden(false);
    stores.settings.setSnapToPrevious(false);
    EXPECT_EQ(model->snapToPins({103, 100}), QPointF(103, 100));
}

TEST_F(ScreenModelTest, DragChangeClearsTheHover)
{
    const auto model = makeModel();
    model->setHover(QPointF(5, 5));
    QSignalSpy hover(model.get(), &ScreenModel::hoverChanged);
    // The hover is cleared by the drag with exactly one hoverChanged.
    model->dragChanged({5, 5}, {6, 5});
    EXPECT_FALSE(model->hover());
    EXPECT_EQ(hover.count(), 1);
}

TEST_F(ScreenModelTest, SettersAnnounceOnlyRealChangesBeforeStoring)
{
    const auto model = makeModel();
    QSignalSpy changed(model.get(), &ScreenModel::changed);
    std::optional<bool> measuringWhenAnnounced;
    QObject::connect(model.get(), &ScreenModel::changed,
                     [&] { measuringWhenAnnounced = model->measuring(); });
    QSignalSpy measuring(model.get(), &ScreenModel::measuringChanged);

    model->setMeasuring(true);
    EXPECT_EQ(measuringWhenAnnounced, false); // announced while the old value still holds
    EXPECT_EQ(measuring.count(), 1);
    EXPECT_EQ(measuring.at(0).at(0).toBool(), true);

    // Repeating the current values (measuring on, not snapped, no hover) adds no changed signal.
    model->setMeasuring(true);
    model->setSnapped(false);
    model->setHover(std::nullopt);
    EXPECT_EQ(changed.count(), 1);

    model->setHover(QPointF(1, 2));
    model->setHover(QPointF(1, 2));
    model->setSnapped(true);
    model->setSnapped(true);
    // A new hover point and snapped turning true count once each and their repeats not at all: 3
    // in all.
    EXPECT_EQ(changed.count(), 3);
}

class FadeTest : public ScreenModelTest {
protected:
    void SetUp() override
    {
        // Fade is chosen before the drag so that its end schedules the pin's removal on the manual
        // clock.
        stores.settings.setPinBehavior(PinBehavior::Fade);
        model = makeModel();
        measure(*model, {10, 10}, {60, 10});
        ASSERT_EQ(model->pins().size(), 1);
    }
    std::unique_ptr<ScreenModel> model;
};

TEST_F(FadeTest, RemovesThePinFourSecondsLaterAndLetsTheViewAnimateIt)
{
    const Pin pin = model->pins()[0];
    QSignalSpy fading(model.get(), &ScreenModel::pinFading);
    QStringList order;
    QObject::connect(model.get(), &ScreenModel::pinFading, [&] { order.append("fading"); });
    QObject::connect(model.get(), &ScreenModel::pinsChanged, [&] { order.append("removed"); });

    // One millisecond before the delay the pin is still there.
    stores.clock.advance(PinFadeDelayMs - 1);
    EXPECT_EQ(model->pins().size(), 1);
    stores.clock.advance(1);
    EXPECT_TRUE(model->pins().isEmpty());
    ASSERT_EQ(fading.count(), 1);
    EXPECT_EQ(fading.at(0).at(0).value<Pin>(), pin);
    // pinFading carries the pin and comes before pinsChanged, so the view still has the pin to
    // animate when it is removed.
    EXPECT_EQ(order, QStringList({"fading", "removed"}));
    EXPECT_EQ(stores.history.items().size(), 1); // the history keeps it
}

TEST_F(FadeTest, SwitchingToStayWithinTheDelayKeepsThePin)
{
    stores.clock.advance(2000);
    // Switching to Stay 2000 ms in keeps the pin well past the delay.
    stores.settings.setPinBehavior(PinBehavior::Stay);
    stores.clock.advance(5000);
    EXPECT_EQ(model->pins().size(), 1);
}

TEST_F(FadeTest, AClosedPinOrAGoneModelMakesTheFadeDoNothing)
{
    QSignalSpy fading(model.get(), &ScreenModel::pinFading);
    // The pin is removed before its step fires, so the step finds nothing to fade.
    model->removePin(model->pins()[0].id);
    stores.clock.advance(PinFadeDelayMs);
    EXPECT_EQ(fading.count(), 0);

    measure(*model, {10, 10}, {60, 10});
    // The model is destroyed with a fade pending; advancing must not reach it, and nothing is left
    // pending.
    model.reset();
    stores.clock.advance(PinFadeDelayMs); // must not touch the destroyed model
    EXPECT_EQ(stores.clock.pendingCount(), 0);
}

TEST_F(FadeTest, FadingAllPinsTwiceRemovesEachOnce)
{
    // Under Stay the first pin's scheduled fade passes without removing it, and then a second pin
    // is added.
    stores.settings.setPinBehavior(PinBehavior::Stay);
    stores.clock.advance(5000);
    measure(*model, {10, 100}, {10, 160});
    ASSERT_EQ(model->pins().size(), 2);

    stores.settings.setPinBehavior(PinBehavior::Fade);
    // Scheduling twice over two pins still gives one fade and one removal per pin.
    model->scheduleFadeForAllPins();
    model->scheduleFadeForAllPins();
    QSignalSpy fading(model.get(), &ScreenModel::pinFading);
    stores.clock.advance(PinFadeDelayMs);
    EXPECT_TRUE(model->pins().isEmpty());
    EXPECT_EQ(fading.count(), 2);
}

TEST_F(ScreenModelTest, RemovePinRemovesEveryPinWithThatIdAndKeepsTheOrder)
{
    const auto model = makeModel();
    measure(*model, {10, 10}, {50, 10});
    measure(*model, {10, 100}, {80, 100});
    measure(*model, {10, 200}, {90, 200});
    const QUuid middle = model->pins()[1].id;
    QSignalSpy pins(model.get(), &ScreenModel::pinsChanged);
    model->removePin(middle);
    ASSERT_EQ(model->pins().size(), 2);
    EXPECT_EQ(model->pins()[0].value, 40);
    EXPECT_EQ(model->pins()[1].value, 80);
    // Removing the same id again, or an unknown one, emits nothing more.
    model->removePin(middle);
    model->removePin(QUuid::createUuid());
    EXPECT_EQ(pins.count(), 1); // an unknown id changes nothing
}

// 1280 × 800 device pixels that say they are 338.7 × 211.7 mm: 0.2646 mm a pixel.
ScreenInfo laptop(qreal scale = 1, QSizeF millimetres = {338.7, 211.7})
{
    // Frame in points: 1280 × 800 device pixels divided by the scale and rounded, so scale 2 gives
    // 640 × 400.
    const QRect frame(0, 0, qRound(1280 / scale), qRound(800 / scale));
    return {QStringLiteral("eDP-1"), frame, frame, scale, millimetres, QStringLiteral("eDP-1")};
}

TEST_F(ScreenModelTest, KeepsTheLengthInTheChosenUnitBesideItsPointsOrPixels)
{
    // The custom factor applies per point: 100.5 points × 0.0352778 = 3.54542 m, while the count
    // stays 201 px.
    stores.settings.setCustomScale({0.0352778, QStringLiteral("m")});
    const struct {
        const char *name;
        std::optional<RealUnit> unit;
        bool physicalPixels;
        qreal scale;
        QPointF to;
        qint64 value;
        const char *countUnit;
        std::optional<RealLength> length;
        const char *shown;
    } cases[] = {
        {"mm",
         RealUnit::Millimetres,
         false,
         1,
         {210, 50},
         200,
         "pt",
         RealLength{52.9219, QStringLiteral("mm")},
         "52.9mm"},
        {"cm",
         RealUnit::Centimetres,
         false,
         1,
         {210, 50},
         200,
         "pt",
         RealLength{5.29219, QStringLiteral("cm")},
         "5.29cm"},
        // 100.5 points on a 2x screen are 201 device pixels, counted or not.
        {"inches counting pixels",
         RealUnit::Inches,
         true,
         2,
         {110.5, 50},
         201,
         "px",
         RealLength{2.09396, QStringLiteral("in")},
         "2.09in"},
        // Counting points, the end rounds to a whole point first: 101 points, 202 pixels.
        {"inches counting points",
         RealUnit::Inches,
         false,
         2,
         {110.5, 50},
         101,
         "pt",
         RealLength{2.10437, QStringLiteral("in")},
         "2.10in"},
        {"custom, from points",
         RealUnit::Custom,
         true,
         2,
         {110.5, 50},
         201,
         "px",
         RealLength{3.54542, QStringLiteral("m")},
         "3.55m"},
        {"none chosen", std::nullopt, false, 1, {210, 50}, 200, "pt", std::nullopt, "200pt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        stores.settings.setRealUnit(c.unit);
        stores.settings.setPhysicalPixels(c.physicalPixels);
        const auto model = makeModel(laptop(c.scale));
        model->dragChanged({10, 50}, c.to);
        // The shown text keeps three significant digits (52.9mm, 5.29cm, 2.09in); with no unit
        // chosen it is the count.
        EXPECT_EQ(model->shownLength(*model->drag()).text(), QLatin1String(c.shown));
        model->dragEnded();

        // The history's first item is the drag just ended, since the newest goes first.
        const Measurement &saved = stores.history.items().first();
        EXPECT_EQ(saved.value, c.value);
        EXPECT_EQ(saved.unit, QLatin1String(c.countUnit));
        EXPECT_EQ(saved.length, c.length);
        ASSERT_EQ(model->pins().size(), 1);
        EXPECT_EQ(model->pins()[0].length, c.length);
        EXPECT_EQ(model->pins()[0].shown().text(), QLatin1String(c.shown));
    }
}

TEST_F(ScreenModelTest, AScreenOfUnknownSizeCountsAsBeforeUntilCalibrated)
{
    stores.settings.setRealUnit(RealUnit::Millimetres);
    // A screen reporting 16 × 10 mm is treated as of unknown size here, so no length is kept and
    // the count is shown.
    const auto model = makeModel(laptop(1, {16, 10}));
    measure(*model, {10, 50}, {210, 50});
    EXPECT_FALSE(stores.history.items().first().length);
    EXPECT_EQ(model->pins().last().shown().text(), QStringLiteral("200pt"));

    // A calibration made while the overlay runs applies to the next drag.
    stores.settings.setScreenCalibration(QStringLiteral("eDP-1"), 320.0);
    measure(*model, {10, 50}, {210, 50});
    EXPECT_EQ(stores.history.items().first().length, (RealLength{50, QStringLiteral("mm")}));
    EXPECT_EQ(model->pins().last().shown().text(), QStringLiteral("50.0mm"));
}

TEST(PinChip, FrameFollowsDigitsAxisAndScreenEdges)
{
    const QSizeF screen(1440, 900);
    struct Case {
        const char *name;
        Pin pin;
        QRectF frame;
    };
    auto pin = [](QPointF start, QPointF end, Axis axis, qint64 value) {
        Pin p;
        p.start = start;
        p.end = end;
        p.axis = axis;
        p.value = value;
        return p;
    };
    auto withLength = [](Pin p, RealLength length) {
        p.length = length;
        return p;
    };
    // Every chip is 34 high, and its width grows with the text: 148.5 for one digit and 10.5 more
    // per digit, up to 180 for four. A horizontal chip is centred 32 above the line's midpoint; a
    // vertical chip sits 20 to the right, centred on the middle. Screen edges push the chip 10
    // points inside.
    const std::vector<Case> cases = {
        {"one digit, above a horizontal pin",
         pin({100, 400}, {107, 400}, Axis::Horizontal, 7),
         {103.5 - 74.25, 368 - 17, 148.5, 34}},
        {"two digits from ten",
         pin({100, 400}, {110, 400}, Axis::Horizontal, 10),
         {105 - 79.5, 368 - 17, 159, 34}},
        {"four digits",
         pin({200, 400}, {600, 400}, Axis::Horizontal, 1234),
         {400 - 90, 368 - 17, 180, 34}},
        {"right of a vertical pin",
         pin({300, 100}, {300, 300}, Axis::Vertical, 200),
         {320, 200 - 17, 169.5, 34}},
        {"vertical pin at the right edge pushed inside",
         pin({1430, 100}, {1430, 300}, Axis::Vertical, 200),
         {1440 - 10 - 169.5, 200 - 17, 169.5, 34}},
        {"horizontal pin at the top held 10 points down",
         pin({100, 5}, {300, 5}, Axis::Horizontal, 200),
         {200 - 84.75, 10, 169.5, 34}},
        {"bottom and left edges",
         pin({0, 895}, {0, 900}, Axis::Vertical, 5),
         {20, 900 - 10 - 34, 148.5, 34}},
        {"a length: its characters, not the value's digits",
         withLength(pin({200, 400}, {600, 400}, Axis::Horizontal, 1234), {63.5, "mm"}),
         {400 - 90, 368 - 17, 180, 34}},
        {"a custom unit longer than two letters",
         withLength(pin({200, 400}, {600, 400}, Axis::Horizontal, 1234), {1.5, "yard"}),
         {400 - 96.5, 368 - 17, 193, 34}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.pin.chipFrame(screen), c.frame) << c.name;
}

TEST_F(ScreenModelTest, InteractiveRectsAreChipFramesGrownByEightUnlessHidden)
{
    const auto model = makeModel();
    measure(*model, {100, 400}, {300, 400});
    measure(*model, {500, 100}, {500, 300});
    const QList<QRectF> rects = model->interactiveRects();
    ASSERT_EQ(rects.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Each rect is its pin's chip frame grown 8 points on every side, in pin order.
        EXPECT_EQ(rects[i], model->pins()[i].chipFrame(model->size()).adjusted(-8, -8, 8, 8));
        EXPECT_TRUE(model->isInteractiveAt(rects[i].topLeft() + QPointF(1, 1)));
    }
    EXPECT_FALSE(model->isInteractiveAt({5, 5}));

    stores.settings.setPinsHidden(true);
    // Hidden pins leave no interactive area at all.
    EXPECT_TRUE(model->interactiveRects().isEmpty());
    EXPECT_FALSE(model->isInteractiveAt(rects[0].center()));
}

} // namespace
