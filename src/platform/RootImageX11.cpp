#include "platform/RootImageX11.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

qsizetype byteCount(const QRect &native)
{
    return qsizetype(native.width()) * native.height() * 4;
}

bool sharedMemoryOffered(xcb_connection_t *conn)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(conn, &xcb_shm_id);
    return extension && extension->present;
}

void detachSegment(void *address)
{
    shmdt(address);
}

// A private segment attached here and by the server. It is marked for removal at once, so the
// kernel frees it when both have let go, even if the program dies in between.
class AttachedSegment {
public:
    AttachedSegment(xcb_connection_t *conn, qsizetype bytes)
        : m_conn(conn)
    {
        const int id = shmget(IPC_PRIVATE, size_t(bytes), IPC_CREAT | 0600);
        if (id < 0)
            return;
        void *mapped = shmat(id, nullptr, 0);
        if (mapped == reinterpret_cast<void *>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return;
        }
        m_segment = xcb_generate_id(conn);
        Reply<xcb_generic_error_t> error(
            xcb_request_check(conn, xcb_shm_attach_checked(conn, m_segment, uint32_t(id), 0)));
        shmctl(id, IPC_RMID, nullptr);
        if (error) {
            // The server cannot reach this machine's memory: it runs elsewhere.
            m_refused = true;
            shmdt(mapped);
            return;
        }
        m_address = mapped;
    }
    ~AttachedSegment()
    {
        if (!m_address)
            return;
        // The server lets go at once, so only the image keeps the memory alive.
        xcb_shm_detach(m_conn, m_segment);
        xcb_flush(m_conn);
        if (!m_handedOver)
            shmdt(m_address);
    }
    AttachedSegment(const AttachedSegment &) = delete;
    AttachedSegment &operator=(const AttachedSegment &) = delete;

    bool refused() const { return m_refused; }
    xcb_shm_seg_t segment() const { return m_segment; }
    void *address() const { return m_address; }
    // The mapping is now detached by whoever took it.
    void handOver() { m_handedOver = true; }

private:
    xcb_connection_t *m_conn;
    xcb_shm_seg_t m_segment = 0;
    void *m_address = nullptr;
    bool m_refused = false;
    bool m_handedOver = false;
};

} // namespace

namespace RootImageX11 {

bool rootIsRgb32(xcb_connection_t *conn, uint32_t root)
{
    // 32 bits holding 24 of colour, blue in the lowest byte: every true-colour server here.
    const xcb_setup_t *setup = xcb_get_setup(conn);
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        if (screens.data->root != root)
            continue;
        if (screens.data->root_depth != 24 && screens.data->root_depth != 32)
            return false;
        for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
             xcb_format_next(&formats)) {
            if (formats.data->depth == screens.data->root_depth)
                return formats.data->bits_per_pixel == 32 &&
                       setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
        }
    }
    return false;
}

SharedResult viaSharedMemory(xcb_connection_t *conn, uint32_t root, const QRect &native,
                             QImage &image)
{
    if (!sharedMemoryOffered(conn))
        return SharedResult::Refused;
    AttachedSegment shared(conn, byteCount(native));
    if (shared.refused())
        return SharedResult::Refused;
    if (!shared.address())
        return SharedResult::Failed;
    const xcb_shm_get_image_cookie_t cookie = xcb_shm_get_image(
        conn, root, int16_t(native.x()), int16_t(native.y()), uint16_t(native.width()),
        uint16_t(native.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, shared.segment(), 0);
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(conn, cookie, &error));
    std::free(error);
    if (!reply || qsizetype(reply->size) < byteCount(native))
        return SharedResult::Failed;
    image = QImage(static_cast<uchar *>(shared.address()), native.width(), native.height(),
                   qsizetype(native.width()) * 4, QImage::Format_RGB32, detachSegment,
                   shared.address());
    if (image.isNull())
        return SharedResult::Failed;
    shared.handOver();
    return SharedResult::Taken;
}

QImage viaGetImage(xcb_connection_t *conn, uint32_t root, const QRect &native)
{
    const xcb_get_image_cookie_t cookie = xcb_get_image(
        conn, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(native.x()), int16_t(native.y()),
        uint16_t(native.width()), uint16_t(native.height()), ~0u);
    // An error (an area off the screen) is taken here, not left for Qt to log.
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(conn, cookie, &error));
    std::free(error);
    const qsizetype bytes = byteCount(native);
    if (!reply || xcb_get_image_data_length(reply.get()) < bytes)
        return {};
    QImage image(native.size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    std::memcpy(image.bits(), xcb_get_image_data(reply.get()), size_t(bytes));
    return image;
}

} // namespace RootImageX11
