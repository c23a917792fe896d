#pragma once

// What the history panel's benchmarks run against: a plain desktop, no login item, a pasteboard
// in memory, and a long history of made-up measurements.

#include "platform/Desktop.h"
#include "platform/LoginItem.h"
#include "platform/Pasteboard.h"
#include "store/Measurement.h"

#include <QList>
#include <algorithm>
#include <vector>

inline double median(std::vector<double> runs)
{
    // Partially orders the copy so the middle index holds its sorted value. With an even count it
    // returns the upper middle, e.g. {4,1,3,2} gives 3. Callers must pass at least one run.
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

class BenchDesktop final : public Desktop {
public:
    QList<ScreenInfo> screens() const override
    {
        const QRect screen(0, 0, 1920, 1080);
        // The usable area drops a 25-pixel strip at the top, leaving 1920 × 1055.
        return {{QStringLiteral("bench"), screen, screen.adjusted(0, 25, 0, 0), 1.0}};
    }
    PointerState pointerState() const override { return {{960, 540}, 0}; }
    void activateApplication() override {}
    void giveKeyboard(QWindow *) override {}
};

class NoLoginItem final : public LoginItem {
public:
    bool isEnabled() const override { return false; }
    // Registration always fails, so isEnabled stays false.
    bool registerItem() override { return false; }
    bool unregisterItem() override { return false; }
};

class MemoryPasteboard final : public Pasteboard {
public:
    void setText(const QString &text) override { m_text = text; }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

// `count` measurements, newest first, `secondsApart` from each other, a quarter with notes.
inline QList<Measurement> sampleRecords(int count, qint64 secondsApart)
{
    QList<Measurement> items;
    items.reserve(count);
    // Timestamps follow the clock at call time, so they differ from run to run.
    const QDateTime newest = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i) {
        // For example, i=0 is vertical with length 1, a note and no unit, and i=1 is horizontal
        // with length 2, no note and unit "pt". Lengths repeat after 1200.
        items.append(
            Measurement{QUuid::createUuid(), newest.addSecs(-qint64(i) * secondsApart),
                        i % 3 ? Axis::Horizontal : Axis::Vertical, 1 + i % 1200,
                        i % 4 ? QString() : QStringLiteral("sidebar gutter %1").arg(i),
                        i % 5 ? std::optional<QString>(QStringLiteral("pt")) : std::nullopt});
    }
    return items;
}
