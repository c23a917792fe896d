// The edge tools' costs on a 4K screen, each as a share of one 60 Hz frame measured in the same
// run, and the picture's cost as a ratio to a bare xcb_get_image of the same area beside it:
//   edges: a Spacing hover at one pointer position through the screen model (all four edges);
//   picture: the screen grabber the program uses, on the X server's root window (run under an
//   X server of at least 3840 × 2160 with QT_QPA_PLATFORM=xcb; skipped elsewhere). Each grab
//   starts from fresh memory, as every start of measuring does; beside it, the time to write
//   a fresh buffer of the same size shows what the machine's page faults alone cost, and a
//   copy into a shared segment already in memory what the server's copy alone costs.
#include "BenchStandIns.h"
#include "overlay/ScreenModel.h"
#include "platform/Scheduler.h"
#include "platform/ScreenPicture.h"
#include "platform/TaskbarPolicy.h"
#include "platform/X11Connection.h"
#include "store/HistoryStore.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sys/mman.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

constexpr double FrameMs = 1000.0 / 60.0;
const QSize FourK(3840, 2160);

// A desktop's worth of flat panels with a few controls: long flat runs are the slow case.
QImage desktopPicture()
{
    QImage image(FourK, QImage::Format_RGB32);
    image.fill(QColor(246, 246, 246));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 3840, 60), QColor(40, 40, 48));
    painter.fillRect(QRect(200, 300, 1400, 1500), Qt::white);
    painter.fillRect(QRect(2000, 300, 1600, 1500), Qt::white);
    for (int i = 0; i < 12; ++i)
        painter.fillRect(QRect(260, 380 + i * 110, 600, 64), QColor(30, 110, 230));
    return image;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void SpacingAtOnePosition4K(benchmark::State &state)
{
    QTemporaryDir dir;
    IniFileDefaults storage(dir.filePath(QStringLiteral("settings.ini")));
    NoLoginItem loginItem;
    TaskbarPolicy taskbar;
    Settings settings(storage, loginItem, taskbar);
    settings.setMeasureTool(MeasureTool::Spacing);
    HistoryStore history(dir.filePath(QStringLiteral("history.json")));
    TimerScheduler scheduler;
    const QRect geometry(QPoint(0, 0), FourK);
    ScreenModel model(ScreenInfo{QStringLiteral("bench"), geometry, geometry, 1.0}, history,
                      settings, scheduler, nullptr, nullptr);
    ScreenPicture picture;
    picture.image = desktopPicture();
    model.setPicture(picture);

    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, FourK.width() - 1), y(0, FourK.height() - 1);
    double totalMs = 0;
    for (auto _ : state) {
        const QPointF at(x(random), y(random));
        const auto start = Clock::now();
        model.setHover(at);
        benchmark::DoNotOptimize(model.spacing());
        totalMs += msSince(start);
    }
    const double perPosition = totalMs / double(state.iterations());
    state.counters["ms_per_position"] = perPosition;
    state.counters["share_of_frame"] = perPosition / FrameMs;
}
BENCHMARK(SpacingAtOnePosition4K)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// One bare request and reply of the same area, the baseline.
double bareGetImageMs(const QRect &area)
{
    xcb_connection_t *conn = X11Connection::connection();
    const auto start = Clock::now();
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, X11Connection::rootWindow(), 0, 0,
                      uint16_t(area.width()), uint16_t(area.height()), ~0u);
    std::free(xcb_get_image_reply(conn, cookie, nullptr));
    return msSince(start);
}

// The server's copy alone: xcb_shm_get_image into a segment both sides have already written,
// so no page is new. Negative when the server has no MIT-SHM.
class WarmSegment {
public:
    explicit WarmSegment(size_t bytes)
    {
        xcb_connection_t *conn = X11Connection::connection();
        const xcb_query_extension_reply_t *shm = xcb_get_extension_data(conn, &xcb_shm_id);
        m_id = shm && shm->present ? shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : -1;
        if (m_id < 0)
            return;
        m_address = shmat(m_id, nullptr, 0);
        m_segment = xcb_generate_id(conn);
        std::free(xcb_request_check(conn, xcb_shm_attach_checked(conn, m_segment, m_id, 0)));
        shmctl(m_id, IPC_RMID, nullptr);
        std::memset(m_address, 0, bytes);
        copyMs(QRect(QPoint(0, 0), FourK));
    }
    ~WarmSegment()
    {
        if (m_id < 0)
            return;
        xcb_shm_detach(X11Connection::connection(), m_segment);
        xcb_flush(X11Connection::connection());
        shmdt(m_address);
    }
    double copyMs(const QRect &area)
    {
        if (m_id < 0)
            return -1;
        xcb_connection_t *conn = X11Connection::connection();
        const auto start = Clock::now();
        std::free(xcb_shm_get_image_reply(
            conn,
            xcb_shm_get_image(conn, X11Connection::rootWindow(), 0, 0, uint16_t(area.width()),
                              uint16_t(area.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment,
                              0),
            nullptr));
        return msSince(start);
    }

private:
    int m_id = -1;
    void *m_address = nullptr;
    xcb_shm_seg_t m_segment = 0;
};

// Writes a freshly mapped buffer of a 4K picture's size once: the page faults any new picture
// pays, whichever way it is read.
double freshMemoryMs()
{
    const size_t bytes = size_t(FourK.width()) * size_t(FourK.height()) * 4;
    const auto start = Clock::now();
    void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return 0;
    std::memset(memory, 0x5a, bytes);
    benchmark::DoNotOptimize(memory);
    munmap(memory, bytes);
    return msSince(start);
}

void PictureOf4KScreen(benchmark::State &state)
{
    const std::unique_ptr<ScreenGrabber> grabber = createScreenGrabber();
    const QRect geometry(QPoint(0, 0), FourK);
    const ScreenInfo screen{QStringLiteral("bench"), geometry, geometry, 1.0};
    if (!X11Connection::connection() || grabber->grab(screen).image.size() != FourK) {
        state.SkipWithError("needs an X server of at least 3840x2160 (QT_QPA_PLATFORM=xcb)");
        return;
    }
    WarmSegment warm(size_t(FourK.width()) * size_t(FourK.height()) * 4);
    double grabMs = 0, bareMs = 0, freshMs = 0, warmMs = 0;
    for (auto _ : state) {
        bareMs += bareGetImageMs(geometry);
        freshMs += freshMemoryMs();
        warmMs += warm.copyMs(geometry);
        const auto start = Clock::now();
        ScreenPicture picture = grabber->grab(screen);
        benchmark::DoNotOptimize(picture.image.constBits());
        grabMs += msSince(start);
    }
    const double n = double(state.iterations());
    state.counters["picture_ms"] = grabMs / n;
    state.counters["bare_get_image_ms"] = bareMs / n;
    state.counters["ratio_to_bare"] = grabMs / bareMs;
    state.counters["share_of_frame"] = grabMs / n / FrameMs;
    state.counters["fresh_memory_ms"] = freshMs / n;
    state.counters["warm_shm_copy_ms"] = warmMs / n;
}
BENCHMARK(PictureOf4KScreen)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
