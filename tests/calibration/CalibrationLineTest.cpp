/*
 * Checks that CalibrationLine::marks returns the dragged line unchanged and puts a cap of
 * MeasureGeometry::CapLength at each end. Each cap is centred on its end and perpendicular to the
 * line, for horizontal, vertical and diagonal drags. A line of zero length gets no caps.
 */
#include "calibration/CalibrationLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CalibrationLine, CapsCrossBothEndsAtRightAnglesWhateverTheAngle)
{
    const QLineF drags[] = {{100, 100, 423, 100}, {50, 400, 50, 80}, {700, 600, 400, 200}};
    for (const QLineF &drag : drags) {
        const MeasureGeometry::LineMarks marks = CalibrationLine::marks(drag);
        EXPECT_EQ(marks.line, drag);
        ASSERT_EQ(marks.marks.size(), 2);
        const QPointF ends[] = {drag.p1(), drag.p2()};
        for (int i = 0; i < 2; ++i) {
            const QLineF cap = marks.marks.at(i);
            EXPECT_NEAR(cap.length(), MeasureGeometry::CapLength, 1e-9);
            EXPECT_NEAR(QLineF(cap.center(), ends[i]).length(), 0, 1e-9);
            // angleTo gives 90 or 270 for a perpendicular cap depending on its direction; taking
            // it modulo 180 folds both to 90.
            EXPECT_NEAR(std::fmod(cap.angleTo(drag), 180), 90, 1e-9);
        }
    }
}

TEST(CalibrationLine, ALineOfNoLengthHasNoCaps)
{
    EXPECT_TRUE(CalibrationLine::marks(QLineF(5, 5, 5, 5)).marks.isEmpty());
}

} // namespace
