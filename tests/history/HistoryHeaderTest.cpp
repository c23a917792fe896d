#include "history/HistoryHeader.h"
#include "HistoryFixture.h"
#include "history/ClearAllButton.h"
#include "history/EyeButton.h"
#include "history/SettingsMenu.h"
#include "history/StartStopButton.h"
#include "store/Measurement.h"
#include "theme/IconButton.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

namespace {

enum class State { Start, Stop, Measure, Cancel, ConfirmClear };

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
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(items).toJson());
}

struct Frame {
    const char *what;
    QRectF rect;
};

// Every control is a direct child of the header.
QRectF inHeader(const QWidget *child)
{
    return QRectF(child->geometry());
}

} // namespace

// Every state of the Start/Stop capsule and the trash, every count, every shortcut length: the
// title, the badge and each control keep their own place.
TEST(HistoryHeader, TitleBadgeAndControlsNeverOverlap)
{
    for (const int count : {0, 3, 15, 999}) {
        HistoryFixture f;
        const QString path = f.dir.filePath(QStringLiteral("header-%1.json").arg(count));
        writeHistory(path, count);
        HistoryStore store(path);
        ASSERT_EQ(store.items().size(), count);
        for (const ToggleShortcut &shortcut : Shortcuts) {
            for (const State state :
                 {State::Start, State::Stop, State::Measure, State::Cancel, State::ConfirmClear}) {
                if (state == State::ConfirmClear && count == 0)
                    continue; // no trash without history
                SCOPED_TRACE(testing::Message() << name(state) << ", " << count << " items, "
                                                << shortcut.displayText().toStdString());
                f.overlay.stop();
                f.settings.setCaptureMode(state == State::Measure || state == State::Cancel
                                              ? CaptureMode::Once
                                              : CaptureMode::HoldShift);
                f.settings.setToggleShortcut(shortcut);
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
                ASSERT_EQ(header.startStopButton()->look().title,
                          state == State::ConfirmClear ? QStringLiteral("Start")
                                                       : QString::fromLatin1(name(state)));

                StartStopButton *startStop = header.startStopButton();
                QList<Frame> frames = {
                    {"ruler", header.rulerRect()},
                    {"title", header.titleRect()},
                    {"badge", header.badgeRect()},
                    {"start/stop", startStop->capsuleRect().translated(startStop->pos())},
                    {"eye", inHeader(header.eyeButton())},
                    {"gear", inHeader(header.settingsMenu())},
                    {"close", inHeader(header.closeButton())},
                };
                if (count > 0)
                    frames.append({"trash", inHeader(header.clearAllButton())});
                EXPECT_EQ(startStop->capsuleRect().width(), StartStopButton::CapsuleWidth);
                for (int i = 0; i < frames.size(); ++i) {
                    EXPECT_TRUE(QRectF(header.rect()).contains(frames[i].rect)) << frames[i].what;
                    for (int j = i + 1; j < frames.size(); ++j) {
                        EXPECT_FALSE(frames[i].rect.intersects(frames[j].rect))
                            << frames[i].what << " overlaps " << frames[j].what;
                    }
                }
            }
        }
        f.overlay.stop();
    }
}

// While filtering, the badge reads "3 of 15"; where that is too long for the room before the
// Start/Stop capsule it shortens, and it never runs into the controls.
TEST(HistoryHeader, MatchesOfAllFitBeforeTheControls)
{
    const struct {
        int count;
        qsizetype matches;
        const char *text;
    } cases[] = {
        {15, 3, "3 of 15"},
        {15, 0, "0 of 15"},
        {999, 998, "998/999"},
        {12000, 11999, "11999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        HistoryFixture f;
        const QString path = f.dir.filePath(QStringLiteral("filtered.json"));
        writeHistory(path, c.count);
        HistoryStore store(path);
        HistoryHeader header(store, f.settings, f.overlay, f.clock, nullptr);
        header.resize(400, HistoryHeader::Height);
        header.show();
        QCoreApplication::sendPostedEvents();

        header.setMatchCount(c.matches);
        const QString text = header.countText();
        const QRectF capsule =
            header.startStopButton()->capsuleRect().translated(header.startStopButton()->pos());
        EXPECT_LT(header.badgeRect().right(), capsule.left()) << text.toStdString();
        EXPECT_FALSE(header.badgeRect().intersects(header.titleRect()));
        EXPECT_TRUE(text == QString::fromLatin1(c.text) ||
                    text == QStringLiteral("%1 of %2").arg(c.matches).arg(c.count))
            << text.toStdString();
        EXPECT_TRUE(
            header.toolTip().startsWith(QStringLiteral("%1 of %2").arg(c.matches).arg(c.count)));

        header.setMatchCount(std::nullopt);
        EXPECT_EQ(header.countText(), QString::number(c.count));
    }
}
