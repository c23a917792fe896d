/*
 * Copies one Wayland output's pixels through the wlroots screencopy protocol, on a connection
 * opened for that single request. Copier binds the shared-memory, screencopy-manager and output
 * globals from the registry and learns each output's position from its geometry event. It then
 * asks for a frame of the output at the wanted position. The compositor describes a buffer layout,
 * SharedPixels creates a memory file and buffer of that layout, and the compositor copies into it
 * and reports ready or failed. All waiting goes through waitFor, which dispatches events against a
 * deadline.
 */
#include "platform/ScreenCopy.h"

#include "platform/DesktopSession.h"

#include <QDeadlineTimer>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-screencopy-client.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// A copy takes one of the compositor's frames; one that never answers must not hold up the
// start of measuring for longer than this.
constexpr int AnswerMs = 500;

// One copy's pixels, in a memory file shared with the compositor.
class SharedPixels {
public:
    SharedPixels() = default;
    SharedPixels(const SharedPixels &) = delete;
    SharedPixels &operator=(const SharedPixels &) = delete;
    ~SharedPixels()
    {
        if (m_buffer)
            wl_buffer_destroy(m_buffer);
        if (m_data)
            munmap(m_data, m_bytes);
    }

    bool create(wl_shm *shm, uint32_t format, QSize size, int stride)
    {
        // The stride comes from the compositor: for example 7680 bytes per row times 1080 rows is
        // 8294400 bytes.
        m_bytes = size_t(stride) * size_t(size.height());
        // MFD_CLOEXEC keeps the descriptor out of any child process.
        const int fd = memfd_create("linnaro-picture", MFD_CLOEXEC);
        if (fd < 0)
            return false;
        if (ftruncate(fd, off_t(m_bytes)) == 0) {
            void *data = mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (data != MAP_FAILED) {
                m_data = data;
                wl_shm_pool *pool = wl_shm_create_pool(shm, fd, int(m_bytes));
                m_buffer =
                    wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride, format);
                // Buffers made from a pool stay valid after the pool is destroyed, so the pool is
                // not kept.
                wl_shm_pool_destroy(pool);
            }
        }
        // The local descriptor is not needed once the memory is mapped and the pool has passed it
        // to the compositor.
        close(fd);
        m_size = size;
        m_stride = stride;
        // Only a created buffer counts as success. A partial failure leaves the mapping to the
        // destructor.
        return m_buffer != nullptr;
    }

    wl_buffer *buffer() const { return m_buffer; }

    // A copy of the pixels that outlives the memory file; null for a layout we do not read.
    QImage image(uint32_t format) const
    {
        const auto *bits = static_cast<const uchar *>(m_data);
        switch (format) {
        case WL_SHM_FORMAT_XRGB8888:
        case WL_SHM_FORMAT_ARGB8888:
            // The desktop is opaque: whatever its alpha says, it is read as such.
            return QImage(bits, m_size.width(), m_size.height(), m_stride, QImage::Format_RGB32)
                .copy();
        case WL_SHM_FORMAT_XBGR8888:
        case WL_SHM_FORMAT_ABGR8888:
            // In memory these formats lay bytes out as R,G,B,X, which Format_RGBX8888 reads
            // directly. The conversion then gives an independent RGB32 image.
            return QImage(bits, m_size.width(), m_size.height(), m_stride, QImage::Format_RGBX8888)
                .convertToFormat(QImage::Format_RGB32);
        default:
            // Any other format yields a null image, which copyOutputAt passes on as a failed copy.
            return {};
        }
    }

private:
    wl_buffer *m_buffer = nullptr;
    void *m_data = nullptr;
    size_t m_bytes = 0;
    QSize m_size;
    int m_stride = 0;
};

struct Output {
    wl_output *proxy = nullptr;
    // This stays (0,0) until the output's geometry event arrives during the second round trip.
    QPoint origin;
};

// One connection for one picture: opened when measuring starts and closed right after, so an
// idle program holds nothing of the compositor's.
class Copier {
public:
    explicit Copier(wl_display *display)
        : m_display(display)
        , m_registry(wl_display_get_registry(display))
    {
        // Globals are announced only once events are dispatched, which first happens in introduce.
        wl_registry_add_listener(m_registry, &RegistryListener, this);
    }

    ~Copier()
    {
        m_pixels.reset();
        for (const Output &output : m_outputs)
            wl_output_destroy(output.proxy);
        if (m_manager)
            zwlr_screencopy_manager_v1_destroy(m_manager);
        if (m_shm)
            wl_shm_destroy(m_shm);
        wl_registry_destroy(m_registry);
        // Every proxy is destroyed before the disconnect, which frees the display itself.
        wl_display_disconnect(m_display);
    }

    // The globals, then what the outputs say about themselves.
    bool introduce() { return roundtrip() && roundtrip() && m_manager && m_shm; }

    // This needs a successful introduce, since it uses m_manager and m_shm unchecked.
    QImage copyOutputAt(QPoint origin)
    {
        wl_output *output = outputAt(origin);
        if (!output)
            return {};
        zwlr_screencopy_frame_v1 *frame =
            zwlr_screencopy_manager_v1_capture_output(m_manager, 0, output);
        zwlr_screencopy_frame_v1_add_listener(frame, &FrameListener, this);
        // m_finished is set by ready, by failed, or by bufferOffered when the buffer cannot be
        // made.
        const bool answered = waitFor(m_finished);
        // The frame is destroyed on timeout too, so a late answer finds no listener.
        zwlr_screencopy_frame_v1_destroy(frame);
        if (!answered || !m_copied)
            return {};
        const QImage image = m_pixels->image(m_format);
        // The y-invert flag means rows arrive bottom first, so the image is flipped vertically.
        return m_flipped ? image.mirrored(false, true) : image;
    }

private:
    wl_output *outputAt(QPoint origin) const
    {
        for (const Output &output : m_outputs) {
            // The match is exact. With outputs at (0,0) and (1920,0), an origin of (1920,0) picks
            // the second.
            if (output.origin == origin)
                return output.proxy;
        }
        // One output cannot be mistaken for another, wherever the X side places it.
        return m_outputs.size() == 1 ? m_outputs.front().proxy : nullptr;
    }

    bool roundtrip()
    {
        bool done = false;
        static const wl_callback_listener listener{
            .done =
                [](void *flag, wl_callback *callback, uint32_t) {
                    *static_cast<bool *>(flag) = true;
                    wl_callback_destroy(callback);
                },
        };
        // The shared static listener gets this call's own flag through its data pointer.
        wl_callback_add_listener(wl_display_sync(m_display), &listener, &done);
        return waitFor(done);
    }

    // Reads and dispatches until flag is set, the connection breaks or the time is up.
    bool waitFor(const bool &flag)
    {
        // Each wait gets its own deadline, so introduce's two round trips and the copy may each
        // take up to AnswerMs.
        const QDeadlineTimer deadline(AnswerMs);
        while (!flag) {
            // prepare_read refuses while events are already queued. Those are dispatched first,
            // and they may set the flag.
            while (wl_display_prepare_read(m_display) != 0) {
                if (wl_display_dispatch_pending(m_display) < 0)
                    return false;
                if (flag)
                    return true;
            }
            // Requests must reach the compositor before waiting for its answer.
            wl_display_flush(m_display);
            pollfd readable{wl_display_get_fd(m_display), POLLIN, 0};
            // An expired deadline gives a timeout of 0, so poll returns at once. After a
            // successful prepare_read, the read must be cancelled.
            if (poll(&readable, 1, int(deadline.remainingTime())) <= 0) {
                wl_display_cancel_read(m_display);
                return false;
            }
            // The loop test then decides whether the dispatched events set the flag.
            if (wl_display_read_events(m_display) != 0 ||
                wl_display_dispatch_pending(m_display) < 0)
                return false;
        }
        return true;
    }

    void global(uint32_t name, const char *interface, uint32_t version)
    {
        const std::string_view offered(interface);
        if (offered == wl_shm_interface.name) {
            m_shm = static_cast<wl_shm *>(wl_registry_bind(m_registry, name, &wl_shm_interface, 1));
        } else if (offered == zwlr_screencopy_manager_v1_interface.name) {
            // Version 1 copies shared memory as soon as the buffer's layout is known.
            m_manager = static_cast<zwlr_screencopy_manager_v1 *>(
                wl_registry_bind(m_registry, name, &zwlr_screencopy_manager_v1_interface, 1));
        } else if (offered == wl_output_interface.name) {
            auto *proxy = static_cast<wl_output *>(
                wl_registry_bind(m_registry, name, &wl_output_interface, std::min(version, 2u)));
            // The origin is filled in by placed once the geometry event arrives.
            m_outputs.push_back({proxy, {}});
            wl_output_add_listener(proxy, &OutputListener, this);
        }
    }

    void placed(wl_output *proxy, QPoint origin)
    {
        for (Output &output : m_outputs) {
            if (output.proxy == proxy)
                output.origin = origin;
        }
    }

    // The buffer event describes the layout the compositor will copy. Without a buffer, finishing
    // here with m_copied false makes the copy fail.
    void bufferOffered(uint32_t format, QSize size, int stride, zwlr_screencopy_frame_v1 *frame)
    {
        m_format = format;
        m_pixels = std::make_unique<SharedPixels>();
        if (m_pixels->create(m_shm, format, size, stride))
            zwlr_screencopy_frame_v1_copy(frame, m_pixels->buffer());
        else
            m_finished = true;
    }

    static const wl_registry_listener RegistryListener;
    static const wl_output_listener OutputListener;
    static const zwlr_screencopy_frame_v1_listener FrameListener;

    wl_display *m_display;
    wl_registry *m_registry;
    wl_shm *m_shm = nullptr;
    zwlr_screencopy_manager_v1 *m_manager = nullptr;
    std::vector<Output> m_outputs;
    // Its buffer goes before the connection does.
    std::unique_ptr<SharedPixels> m_pixels;
    uint32_t m_format = 0;
    bool m_flipped = false;
    bool m_copied = false;
    bool m_finished = false;
};

const wl_registry_listener Copier::RegistryListener{
    .global =
        [](void *self, wl_registry *, uint32_t name, const char *interface, uint32_t version) {
            static_cast<Copier *>(self)->global(name, interface, version);
        },
    .global_remove = [](void *, wl_registry *, uint32_t) {},
};

const wl_output_listener Copier::OutputListener{
    .geometry =
        [](void *self, wl_output *output, int32_t x, int32_t y, int32_t, int32_t, int32_t,
           const char *, const char *, int32_t) {
            // x and y are the output's position in the compositor's layout. The other geometry
            // arguments are not used.
            static_cast<Copier *>(self)->placed(output, {x, y});
        },
    .mode = [](void *, wl_output *, uint32_t, int32_t, int32_t, int32_t) {},
    .done = [](void *, wl_output *) {},
    .scale = [](void *, wl_output *, int32_t) {},
    .name = [](void *, wl_output *, const char *) {},
    .description = [](void *, wl_output *, const char *) {},
};

const zwlr_screencopy_frame_v1_listener Copier::FrameListener{
    .buffer =
        [](void *self, zwlr_screencopy_frame_v1 *frame, uint32_t format, uint32_t width,
           uint32_t height, uint32_t stride) {
            static_cast<Copier *>(self)->bufferOffered(format, QSize(int(width), int(height)),
                                                       int(stride), frame);
        },
    .flags =
        [](void *self, zwlr_screencopy_frame_v1 *, uint32_t flags) {
            // Only the y-invert bit is kept, converted to bool.
            static_cast<Copier *>(self)->m_flipped =
                flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
        },
    .ready =
        [](void *self, zwlr_screencopy_frame_v1 *, uint32_t, uint32_t, uint32_t) {
            auto *copier = static_cast<Copier *>(self);
            // Ready is the only event that marks the pixels as copied.
            copier->m_copied = copier->m_finished = true;
        },
    .failed = [](void *self,
                 zwlr_screencopy_frame_v1 *) { static_cast<Copier *>(self)->m_finished = true; },
    .damage = [](void *, zwlr_screencopy_frame_v1 *, uint32_t, uint32_t, uint32_t, uint32_t) {},
    .linux_dmabuf = [](void *, zwlr_screencopy_frame_v1 *, uint32_t, uint32_t, uint32_t) {},
    .buffer_done = [](void *, zwlr_screencopy_frame_v1 *) {},
};

} // namespace

bool ScreenCopy::isOffered()
{
    // Outside a Wayland session no connection is even attempted.
    if (!DesktopSession::isWayland())
        return false;
    // A null name connects to the default display of the environment.
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return false;
    Copier copier(display);
    // The Copier closes its connection on return, so each call opens and drops one.
    return copier.introduce();
}

QImage ScreenCopy::captureOutputAt(const QRect &area)
{
    if (!DesktopSession::isWayland())
        return {};
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return {};
    Copier copier(display);
    // Only the area's top-left is used, to pick the output. The image has the output's own size.
    return copier.introduce() ? copier.copyOutputAt(area.topLeft()) : QImage();
}
