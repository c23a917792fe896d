/*
 * Tests CalibrationSession, which takes one screen and the settings, a typed length and unit, and
 * a press-move-release drag. On use() it stores the screen's width in millimetres under the
 * screen's identity: the known length divided by the drag in device pixels, times the screen's
 * width in device pixels. No drag, a drag too short, an unreadable length or an implausible
 * density makes use() refuse and leaves the settings file untouched. cancel and forget finish the
 * session. KnownLength's parsing is tested here too.
 */
#include "calibration/CalibrationSession.h"

#include "CalibrationFixture.h"
#include "calibration/KnownLength.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Problem = CalibrationSession::Problem;

// A move to the midpoint between press and release, as a real drag would give.
void dragAlong(CalibrationSession &session, QPointF from, QPointF to)
{
    session.pressAt(from);
    session.moveTo((from + to) / 2);
    session.releaseAt(to);
}

struct MathsCase {
    const char *name;
    qreal scale;
    QString length;
    RealUnit unit;
    QPointF from, to;
    // expectedDevicePixels is the drag's length in points times the scale. expectedWidth is the
    // screen width in millimetres the session should store.
    double expectedDevicePixels;
    double expectedWidth;
};

// Lets gtest print a parameter by its name instead of as raw bytes, and the name also labels each
// instantiated test.
void PrintTo(const MathsCase &c, std::ostream *out)
{
    *out << c.name;
}

class CalibrationMaths : public ::testing::TestWithParam<MathsCase> {};

TEST_P(CalibrationMaths, StoresTheWidthTheDragGivesUnderTheScreensIdentity)
{
    const MathsCase &c = GetParam();
    CalibrationStores stores;
    CalibrationSession session(calibrationScreen(c.scale), stores.settings);
    session.setLengthText(c.length);
    session.setLengthUnit(c.unit);
    dragAlong(session, c.from, c.to);

    EXPECT_NEAR(session.draggedDevicePixels(), c.expectedDevicePixels, 1e-6);
    ASSERT_EQ(session.problem(), Problem::None) << session.statusText().toStdString();
    ASSERT_TRUE(session.use());
    // The identity is the default one calibrationScreen gives.
    const std::optional<double> stored = stores.settings.screenCalibration("Maker/Model/1");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*stored, c.expectedWidth, 1e-6);
}

// In Scale1, 85.60 mm over 323 px is about 0.265 mm per pixel, and times 1280 pixels that is about
// 339.2 mm. In the diagonal case the drag is (−300, −400), length 500, and 3.37 in is 85.598 mm.
// In the fractional case 248.4 points × 1.25 give 310.5 pixels, 8,56 cm reads as 85.6 mm, and the
// screen is 1280 × 1.25 = 1600 pixels wide.
INSTANTIATE_TEST_SUITE_P(
    ScalesAndAngles, CalibrationMaths,
    ::testing::Values(
        // 85.60 mm over 323 pixels of a 1280-pixel-wide screen.
        MathsCase{"Scale1",
                  1.0,
                  "85.60",
                  RealUnit::Millimetres,
                  {100, 300},
                  {423, 300},
                  323,
                  85.60 / 323 * 1280},
        // The same card at scale 2 spans 161.5 points, still 323 device pixels of 2560.
        MathsCase{"Scale2",
                  2.0,
                  "85.60",
                  RealUnit::Millimetres,
                  {100, 300},
                  {261.5, 300},
                  323,
                  85.60 / 323 * 2560},
        // Any angle counts its full length: a 3-4-5 triangle, right to left and upward.
        MathsCase{"DiagonalInInches",
                  1.0,
                  "3.37",
                  RealUnit::Inches,
                  {700, 600},
                  {400, 200},
                  500,
                  3.37 * 25.4 / 500 * 1280},
        // A fractional scale keeps the fraction of a point.
        MathsCase{"FractionalScaleInCentimetres",
                  1.25,
                  "8,56",
                  RealUnit::Centimetres,
                  {10, 10},
                  {10, 258.4},
                  310.5,
                  85.6 / 310.5 * 1600}),
    [](const ::testing::TestParamInfo<MathsCase> &info) { return std::string(info.param.name); });

struct TypedLength {
    const char *text;
    // Empty where the text must be refused.
    std::optional<double> value;
};

// A positive finite number is accepted, with a decimal point or comma and surrounding spaces.
// Refused are blanks, words, zero, negatives, thousands separators, doubled points, attached
// units, infinity, NaN, and 1e999, which overflows a double.
TEST(KnownLength, ReadsADecimalPointOrCommaAndRefusesAnythingElse)
{
    const TypedLength cases[] = {
        {"85.60", 85.60},
        {"85,60", 85.60},
        {" 3.37 ", 3.37},
        {"54", 54.0},
        {"0.5", 0.5},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"card", std::nullopt},
        {"0", std::nullopt},
        {"-85.6", std::nullopt},
        {"1,085.6", std::nullopt},
        {"85..6", std::nullopt},
        {"85.6mm", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const TypedLength &c : cases) {
        const std::optional<double> parsed = KnownLength::parse(QString::fromUtf8(c.text));
        // ASSERT stops at the first case whose acceptance differs, before *parsed is read from an
        // empty optional.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_DOUBLE_EQ(*parsed, *c.value) << '"' << c.text << '"';
        }
    }
}

TEST(CalibrationSession, StartsWithABankCardsLongEdgeInMillimetres)
{
    CalibrationStores stores;
    CalibrationSession session(calibrationScreen(), stores.settings);
    EXPECT_EQ(session.lengthText(), QStringLiteral("85.60"));
    EXPECT_EQ(session.lengthUnit(), RealUnit::Millimetres);
    EXPECT_DOUBLE_EQ(*session.knownMillimetres(), 85.60);
    // The default text already gives a length, so the drag is the only thing missing.
    EXPECT_EQ(session.problem(), Problem::NoDrag);
}

struct RefusalCase {
    const char *name;
    QString length;
    RealUnit unit;
    double dragPoints; // along x; 0 for no drag
    Problem problem;
};

TEST(CalibrationSession, RefusesToUseWhatCannotBeACalibrationAndStoresNothing)
{
    // For "far too dense", 1 mm over 323 px is 323 px per mm, about 8200 per inch.
    const RefusalCase cases[] = {
        {"no drag yet", "85.60", RealUnit::Millimetres, 0, Problem::NoDrag},
        {"a slip", "85.60", RealUnit::Millimetres, 12, Problem::TooShort},
        {"just under the shortest drag", "85.60", RealUnit::Millimetres, 19.9, Problem::TooShort},
        {"length not a number", "card", RealUnit::Millimetres, 323, Problem::NoLength},
        {"length of zero", "0", RealUnit::Millimetres, 323, Problem::NoLength},
        {"negative length", "-85.6", RealUnit::Millimetres, 323, Problem::NoLength},
        // Millimetres typed with inches chosen: 3.8 px per inch is no screen.
        {"wrong unit", "85.60", RealUnit::Inches, 323, Problem::Implausible},
        {"far too dense", "1", RealUnit::Millimetres, 323, Problem::Implausible},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh stores for each case, so no refusal can see another case's settings.
        CalibrationStores stores;
        // The file's bytes before the session, compared at the end to show nothing was written.
        const QByteArray before = stores.fileText();
        CalibrationSession session(calibrationScreen(), stores.settings);
        QSignalSpy finished(&session, &CalibrationSession::finished);
        session.setLengthText(c.length);
        session.setLengthUnit(c.unit);
        if (c.dragPoints > 0)
            dragAlong(session, {100, 100}, {100 + c.dragPoints, 100});

        EXPECT_EQ(session.problem(), c.problem);
        // A refused use neither finishes the session nor emits finished.
        EXPECT_FALSE(session.use());
        EXPECT_FALSE(session.isFinished());
        EXPECT_EQ(finished.count(), 0);
        EXPECT_TRUE(stores.settings.screenCalibrations().isEmpty());
        EXPECT_EQ(stores.fileText(), before);
    }
}

TEST(CalibrationSession, AClickKeepsTheLastDragAndANewDragReplacesIt)
{
    CalibrationStores stores;
    CalibrationSession session(calibrationScreen(2.0), stores.settings);
    dragAlong(session, {100, 100}, {261.5, 100});
    ASSERT_EQ(session.problem(), Problem::None);

    // Moving 1.5 points at scale 2 is 3 device pixels: still a click.
    session.pressAt({600, 600});
    session.moveTo({601.5, 600});
    session.releaseAt({601.5, 600});
    EXPECT_EQ(session.drag(), QLineF(100, 100, 261.5, 100));

    // 6 points at scale 2 are 12 device pixels: enough to count as a drag and replace the last
    // one, but too short to use.
    dragAlong(session, {600, 600}, {606, 600});
    EXPECT_EQ(session.drag(), QLineF(600, 600, 606, 600));
    EXPECT_EQ(session.problem(), Problem::TooShort);
}

TEST(CalibrationSession, CancelLeavesTheSettingsAsTheyWere)
{
    CalibrationStores stores;
    // An earlier calibration for the same screen, which cancel must leave in place.
    stores.settings.setScreenCalibration("Maker/Model/1", 300.0);
    const QByteArray before = stores.fileText();
    QSignalSpy calibrationsChanged(&stores.settings, &Settings::screenCalibrationsChanged);

    CalibrationSession session(calibrationScreen(), stores.settings);
    QSignalSpy finished(&session, &CalibrationSession::finished);
    dragAlong(session, {100, 300}, {423, 300});
    ASSERT_TRUE(session.canUse());
    session.cancel();

    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<CalibrationSession::Outcome>(),
              CalibrationSession::Outcome::Cancelled);
    // A finished session takes nothing more.
    EXPECT_FALSE(session.use());
    // After cancel, forget neither emits finished again nor removes the stored width.
    session.forget();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(calibrationsChanged.count(), 0);
    EXPECT_EQ(stores.settings.screenCalibration("Maker/Model/1"), 300.0);
    EXPECT_EQ(stores.fileText(), before);
}

TEST(CalibrationSession, ForgetRemovesOnlyThisScreensCalibration)
{
    CalibrationStores stores;
    CalibrationSession uncalibrated(calibrationScreen(), stores.settings);
    EXPECT_FALSE(uncalibrated.hasCalibration());
    // With nothing stored, forget does nothing and leaves the session open.
    uncalibrated.forget();
    EXPECT_FALSE(uncalibrated.isFinished());

    stores.settings.setScreenCalibration("Maker/Model/1", 300.0);
    stores.settings.setScreenCalibration("Other/Screen/2", 500.0);
    CalibrationSession session(calibrationScreen(), stores.settings);
    ASSERT_TRUE(session.hasCalibration());
    // Removes the width stored under this screen's identity and finishes the session; the other
    // identity's entry stays.
    session.forget();

    EXPECT_TRUE(session.isFinished());
    EXPECT_FALSE(stores.settings.screenCalibration("Maker/Model/1"));
    EXPECT_EQ(stores.settings.screenCalibration("Other/Screen/2"), 500.0);
}

TEST(CalibrationSession, TellsWhereTheScreensScaleComesFrom)
{
    CalibrationStores stores;
    // 1280 pixels over 338.7 mm: 96 px per inch.
    CalibrationSession reported(calibrationScreen(1.0, QSizeF(338.7, 211.7)), stores.settings);
    EXPECT_EQ(reported.currentScaleText(),
              QStringLiteral("Now ≈ 96 px per inch, as the screen reports."));

    // A reported 16 × 9 mm counts as no usable size, so the text says so until a calibration is
    // stored.
    CalibrationSession unknown(calibrationScreen(1.0, QSizeF(16, 9)), stores.settings);
    EXPECT_EQ(unknown.currentScaleText(),
              QStringLiteral("This screen does not report a size that can be used."));

    // 1280 pixels over 270.9 mm: 120 px per inch.
    stores.settings.setScreenCalibration("Maker/Model/1", 270.93);
    EXPECT_EQ(unknown.currentScaleText(),
              QStringLiteral("Now ≈ 120 px per inch, from an earlier calibration."));
}

TEST(CalibrationSession, ShowsTheDragInDevicePixelsAndTheDensityItGives)
{
    CalibrationStores stores;
    CalibrationSession session(calibrationScreen(2.0), stores.settings);
    // 161.5 points at scale 2 are 323 device pixels, and 85.60 mm is 3.370 in, so 323 / 3.370 ≈
    // 95.8, shown rounded to 96.
    dragAlong(session, {100, 100}, {261.5, 100});
    // 323 pixels over 85.60 mm: 95.8 px per inch.
    EXPECT_EQ(session.statusText(), QStringLiteral("323 px  ·  ≈ 96 px per inch"));
}

} // namespace
