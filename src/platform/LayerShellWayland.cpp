/*
 * Speaks the wlr layer shell over a Wayland connection of its own. Connection binds the
 * compositor, shared memory, layer shell, seat and outputs from the registry, and keeps one
 * WaylandSurface per output, destroyed when that output's global goes away. Its socket is read on
 * Qt's event loop through a socket notifier, and each Wayland event reaches its object through the
 * listener's user data. A surface is created by show(), waits for the compositor's configure, then
 * paints into one of two shared-memory buffers and commits with a frame callback; later paints
 * wait for that callback or for a buffer's release. Pointer events go to the surface the pointer
 * entered, keys to the first surface.
 */
#include "platform/LayerShell.h"

#include "platform/DesktopSession.h"
#include "platform/KeyTable.h"

#include <QImage>
#include <QPainter>
#include <QSocketNotifier>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-cursor.h>
#include <wlr-layer-shell-client.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <functional>
#include <vector>

namespace {

// No size is ever set, so anchoring to all four edges leaves the size to the compositor, and
// configure carries the output's full extent.
constexpr uint32_t AllEdges =
    ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

// One frame's pixels, shared with the compositor through a memory file.
struct ShmBuffer {
    // Made by create() and destroyed with the struct.
    wl_buffer *buffer = nullptr;
    // The writable mapping of the memory file; null until create() maps it.
    void *data = nullptr;
    // Length of the mapping: 4 bytes per pixel times width times height, e.g. 1920x1080 gives
    // 8294400.
    size_t bytes = 0;
    // Size in device pixels, set only once the wl_buffer exists.
    QSize pixels;
    // Set by paint() when the buffer is attached and committed, cleared by the compositor's
    // release event; a busy buffer is never painted into.
    bool busy = false;
    // Told when the compositor is done with the pixels.
    std::function<void()> released;

    // create() can fail part way, so each resource is freed only if it was made.
    ~ShmBuffer()
    {
        if (buffer)
            wl_buffer_destroy(buffer);
        if (data)
            munmap(data, bytes);
    }

    // Returns false if the memory file cannot be made, sized or mapped; the caller then discards
    // the object.
    bool create(wl_shm *shm, QSize size)
    {
        // Rows are packed with no padding, the same stride paint() gives the QImage it lays over
        // this memory.
        const int stride = size.width() * 4;
        bytes = size_t(stride) * size.height();
        // MFD_CLOEXEC keeps the descriptor out of child processes; the name is only a label.
        const int fd = memfd_create("linnaro-overlay", MFD_CLOEXEC);
        if (fd < 0)
            return false;
        if (ftruncate(fd, off_t(bytes)) != 0) {
            close(fd);
            return false;
        }
        data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (data == MAP_FAILED) {
            data = nullptr;
            close(fd);
            return false;
        }
        // The pool covers the whole file and is destroyed at once: the buffer made from it keeps
        // the memory on the compositor's side and the mapping keeps it here, so the descriptor can
        // be closed too.
        wl_shm_pool *pool = wl_shm_create_pool(shm, fd, int(bytes));
        // Wayland's ARGB8888 is premultiplied, in the byte order of QImage's on this machine.
        buffer = wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride,
                                           WL_SHM_FORMAT_ARGB8888);
        wl_shm_pool_destroy(pool);
        close(fd);
        pixels = size;
        // One listener serves every buffer, with the ShmBuffer as user data; the destructor
        // destroys the wl_buffer first, so no release arrives for a freed struct.
        static const wl_buffer_listener listener{
            .release =
                [](void *self, wl_buffer *) {
                    auto *buffer = static_cast<ShmBuffer *>(self);
                    // busy is cleared before released runs, so that callback can pick this buffer
                    // for the next paint.
                    buffer->busy = false;
                    if (buffer->released)
                        buffer->released();
                },
        };
        wl_buffer_add_listener(buffer, &listener, this);
        return true;
    }
};

class Connection;

// A layer surface for one wl_output, existing only while shown. It records the output's position,
// current mode and scale from the output's events, and the size from the last configure in points.
class WaylandSurface final : public LayerShellSurface {
public:
    WaylandSurface(Connection &connection, wl_output *output, uint32_t name)
        : m_connection(connection)
        , m_output(output)
        , m_name(name)
    {
        // Position, mode and scale arrive as separate events; each is stored as it comes and read
        // later by geometry() and freeBuffer().
        static const wl_output_listener listener{
            .geometry =
                [](void *self, wl_output *, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                   const char *, const char *, int32_t) {
                    static_cast<WaylandSurface *>(self)->m_origin = {x, y};
                },
            .mode =
                [](void *self, wl_output *, uint32_t flags, int32_t width, int32_t height,
                   int32_t) {
                    // Outputs may announce several modes; only the one flagged current is kept.
                    if (flags & WL_OUTPUT_MODE_CURRENT)
                        static_cast<WaylandSurface *>(self)->m_modePixels = {width, height};
                },
            .done = [](void *, wl_output *) {},
            .scale = [](void *self, wl_output *,
                        int32_t factor) { static_cast<WaylandSurface *>(self)->m_scale = factor; },
            .name = [](void *, wl_output *, const char *) {},
            .description = [](void *, wl_output *, const char *) {},
        };
        wl_output_add_listener(m_output, &listener, this);
    }

    // The layer surface goes before the output it was made for.
    ~WaylandSurface() override
    {
        destroySurface();
        wl_output_release(m_output);
    }

    // The registry name of the output's global, which Connection::remove() matches on.
    uint32_t name() const { return m_name; }

    QRect geometry() const override
    {
        // Until configured, the output's mode in its scale's points.
        const QSize size = m_size.isEmpty() ? m_modePixels / std::max(1, m_scale) : m_size;
        // E.g. before any configure, a 3840x2160 mode at scale 2 gives 1920x1080 points; std::max
        // keeps a scale of 0 from dividing by zero. After a configure the compositor's size is
        // used.
        return {m_origin, size};
    }
    // Shown as soon as the layer surface exists, configured or not.
    bool isShown() const override { return m_layer != nullptr; }
    void show() override;
    // Hiding destroys the surface and its buffers; the next show() builds new ones.
    void hide() override { destroySurface(); }
    void setPainter(Painter painter) override { m_painter = std::move(painter); }
    void requestRepaint() override;
    void setInput(const QRegion &region, LayerKeyboard keyboard) override;

    // The position is kept because button events carry none; pointerButton() reports this last
    // one.
    void pointerMotion(QPointF local) { emit pointerMoved(m_pointer = local); }
    void pointerButton(Qt::MouseButton button, bool pressed)
    {
        emit buttonChanged(button, pressed, m_pointer);
    }
    void pointerLeave() { emit pointerLeft(); }
    void escape() { emit escapePressed(); }
    void key(int qtKey, Qt::KeyboardModifiers modifiers) { emit keyPressed(qtKey, modifiers); }

private:
    void configure(uint32_t serial, QSize size);
    void paint();
    void applyInput();
    void destroySurface();
    ShmBuffer *freeBuffer();

    // The owning Connection, which holds this surface in its m_surfaces.
    Connection &m_connection;
    wl_output *m_output;
    uint32_t m_name;
    QPoint m_origin;
    QSize m_modePixels;
    // Integer output scale: device pixels per point in each buffer.
    int m_scale = 1;
    // Size in points from the last configure; empty until then, and paint() does nothing while it
    // is empty.
    QSize m_size;
    QPointF m_pointer;
    Painter m_painter;
    // The wanted input region and keyboard mode are kept while hidden, so that show() applies them
    // to the next surface.
    QRegion m_input;
    LayerKeyboard m_keyboard = LayerKeyboard::None;
    wl_surface *m_surface = nullptr;
    zwlr_layer_surface_v1 *m_layer = nullptr;
    // Pending frame callback; while it is set, repaint requests only mark the surface dirty.
    wl_callback *m_frame = nullptr;
    // Set when a configure is acknowledged, cleared when the surface is destroyed or shown anew;
    // nothing is attached before it.
    bool m_configured = false;
    // A repaint was asked for and not yet done.
    bool m_dirty = false;
    // At least one frame has been committed on this surface.
    bool m_painted = false;
    // Two buffers, so one can be painted while the compositor still reads the other.
    std::array<std::unique_ptr<ShmBuffer>, 2> m_buffers;
};

// Owns the wl_display and every object bound from it; surfaces reach it for the compositor, shm
// and layer shell globals and for flushing.
class Connection final : public LayerShell {
public:
    // Nothing is bound here: the registry events arrive only when the display is round-tripped, as
    // connectIfOffered() does, and afterwards the notifier reads on Qt's loop.
    explicit Connection(wl_display *display)
        : m_display(display)
        , m_notifier(wl_display_get_fd(display), QSocketNotifier::Read)
    {
        m_registry = wl_display_get_registry(m_display);
        static const wl_registry_listener listener{
            .global =
                [](void *self, wl_registry *, uint32_t name, const char *interface,
                   uint32_t version) {
                    static_cast<Connection *>(self)->global(name, interface, version);
                },
            .global_remove = [](void *self, wl_registry *,
                                uint32_t name) { static_cast<Connection *>(self)->remove(name); },
        };
        wl_registry_add_listener(m_registry, &listener, this);
        QObject::connect(&m_notifier, &QSocketNotifier::activated, this, [this] { read(); });
    }

    // The notifier stops first so no read runs during teardown; surfaces go while the compositor
    // and layer shell they use still exist, and the display is disconnected last.
    ~Connection() override
    {
        m_notifier.setEnabled(false);
        m_surfaces.clear();
        if (m_cursorSurface)
            wl_surface_destroy(m_cursorSurface);
        if (m_cursorTheme)
            wl_cursor_theme_destroy(m_cursorTheme);
        if (m_pointer)
            wl_pointer_release(m_pointer);
        if (m_keyboard)
            wl_keyboard_release(m_keyboard);
        if (m_xkbState)
            xkb_state_unref(m_xkbState);
        if (m_xkbKeymap)
            xkb_keymap_unref(m_xkbKeymap);
        if (m_xkb)
            xkb_context_unref(m_xkb);
        if (m_seat)
            wl_seat_release(m_seat);
        if (m_layerShell)
            zwlr_layer_shell_v1_destroy(m_layerShell);
        if (m_shm)
            wl_shm_destroy(m_shm);
        if (m_compositor)
            wl_compositor_destroy(m_compositor);
        wl_registry_destroy(m_registry);
        wl_display_disconnect(m_display);
    }

    // These three are needed to make and paint a surface; seat and outputs may be missing.
    bool offersLayerShell() const { return m_compositor && m_shm && m_layerShell; }

    // The pointers are owned here and are destroyed when their output is removed or the connection
    // is lost.
    QList<LayerShellSurface *> surfaces() const override
    {
        QList<LayerShellSurface *> all;
        for (const auto &surface : m_surfaces)
            all.append(surface.get());
        return all;
    }

    wl_compositor *compositor() const { return m_compositor; }
    wl_shm *shm() const { return m_shm; }
    zwlr_layer_shell_v1 *layerShell() const { return m_layerShell; }

    // Sends what was asked; the socket may be full, then the rest goes with the next read.
    void flush() { wl_display_flush(m_display); }

private:
    // Each global is bound at a version capped to what this code handles; a layer shell or output
    // below version 3, or a seat below 5, is ignored.
    void global(uint32_t name, const char *interface, uint32_t version)
    {
        const std::string_view kind(interface);
        if (kind == wl_compositor_interface.name) {
            m_compositor = static_cast<wl_compositor *>(wl_registry_bind(
                m_registry, name, &wl_compositor_interface, std::min(version, 4u)));
        } else if (kind == wl_shm_interface.name) {
            m_shm = static_cast<wl_shm *>(wl_registry_bind(m_registry, name, &wl_shm_interface, 1));
        } else if (kind == zwlr_layer_shell_v1_interface.name && version >= 3) {
            m_layerShell = static_cast<zwlr_layer_shell_v1 *>(wl_registry_bind(
                m_registry, name, &zwlr_layer_shell_v1_interface, std::min(version, 4u)));
        } else if (kind == wl_seat_interface.name && version >= 5 && !m_seat) {
            // Only the first seat is bound; any later one is ignored.
            m_seat =
                static_cast<wl_seat *>(wl_registry_bind(m_registry, name, &wl_seat_interface, 5));
            static const wl_seat_listener listener{
                .capabilities = [](void *self, wl_seat *,
                                   uint32_t caps) { static_cast<Connection *>(self)->seat(caps); },
                .name = [](void *, wl_seat *, const char *) {},
            };
            wl_seat_add_listener(m_seat, &listener, this);
        } else if (kind == wl_output_interface.name && version >= 3) {
            auto *output = static_cast<wl_output *>(
                wl_registry_bind(m_registry, name, &wl_output_interface, 3));
            // Each output gets its surface object at once, hidden until show().
            m_surfaces.push_back(std::make_unique<WaylandSurface>(*this, output, name));
            emit outputsChanged();
        }
    }

    // Removing a global that is not an output matches no surface and emits nothing; a removed
    // output's surface is destroyed and its wl_output released.
    void remove(uint32_t name)
    {
        const auto gone = std::erase_if(
            m_surfaces, [name](const auto &surface) { return surface->name() == name; });
        if (gone)
            emit outputsChanged();
    }

    // Capabilities may be announced more than once; the pointer and the keyboard are each fetched
    // at most once.
    void seat(uint32_t capabilities)
    {
        if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !m_pointer) {
            m_pointer = wl_seat_get_pointer(m_seat);
            wl_pointer_add_listener(m_pointer, &PointerListener, this);
        }
        if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !m_keyboard) {
            m_keyboard = wl_seat_get_keyboard(m_seat);
            wl_keyboard_add_listener(m_keyboard, &KeyboardListener, this);
        }
    }

    // Surfaces made by show() carry their WaylandSurface as user data; a null surface or any
    // other, such as the cursor's, matches none.
    WaylandSurface *owner(wl_surface *surface) const
    {
        for (const auto &candidate : m_surfaces)
            if (surface && wl_surface_get_user_data(surface) == candidate.get())
                return candidate.get();
        return nullptr;
    }

    // The theme's crosshair, as the overlay window shows over X: where the pointer enters a
    // surface that sets none, the compositor would keep whatever cursor the window below had.
    void showCrosshair(uint32_t serial)
    {
        // Theme and cursor surface are made once, on the first entry; XCURSOR_THEME and
        // XCURSOR_SIZE choose them, with the library's default theme and size 24 otherwise.
        if (!m_cursorTheme && m_shm && m_compositor) {
            const QByteArray theme = qgetenv("XCURSOR_THEME");
            const int size = qEnvironmentVariableIntValue("XCURSOR_SIZE");
            m_cursorTheme = wl_cursor_theme_load(theme.isEmpty() ? nullptr : theme.constData(),
                                                 size > 0 ? size : 24, m_shm);
            m_cursorSurface = wl_compositor_create_surface(m_compositor);
        }
        wl_cursor *cursor = nullptr;
        // Themes name the cursor differently; the first of these three that the theme has is used.
        for (const char *name : {"crosshair", "cross", "tcross"}) {
            if (m_cursorTheme && (cursor = wl_cursor_theme_get_cursor(m_cursorTheme, name)))
                break;
        }
        // No theme: the compositor's cursor stays, which is still a pointer.
        if (!cursor || cursor->image_count == 0)
            return;
        // Only the first image is shown, so an animated cursor stays still.
        wl_cursor_image *image = cursor->images[0];
        wl_buffer *buffer = wl_cursor_image_get_buffer(image);
        if (!buffer)
            return;
        wl_surface_attach(m_cursorSurface, buffer, 0, 0);
        wl_surface_damage_buffer(m_cursorSurface, 0, 0, int32_t(image->width),
                                 int32_t(image->height));
        wl_surface_commit(m_cursorSurface);
        // The enter event's serial is required here, so the cursor is set again on every entry,
        // with the image's hotspot.
        wl_pointer_set_cursor(m_pointer, serial, m_cursorSurface, int32_t(image->hotspot_x),
                              int32_t(image->hotspot_y));
    }

    // The keymap arrives as a file descriptor, closed on every path; formats other than XKB text
    // and empty maps are skipped.
    void keymap(uint32_t format, int32_t fd, uint32_t size)
    {
        if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
            close(fd);
            return;
        }
        void *text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);
        if (text == MAP_FAILED)
            return;
        // The context is made once and reused for every later keymap.
        if (!m_xkb)
            m_xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        xkb_keymap *keymap =
            m_xkb
                ? xkb_keymap_new_from_string(m_xkb, static_cast<const char *>(text),
                                             XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS)
                : nullptr;
        munmap(text, size);
        // A keymap that cannot be read leaves Esc working, as it needs none.
        if (!keymap)
            return;
        // A new keymap replaces the old one and its state, so the tracked modifiers start over
        // until the next modifiers event.
        if (m_xkbState)
            xkb_state_unref(m_xkbState);
        if (m_xkbKeymap)
            xkb_keymap_unref(m_xkbKeymap);
        m_xkbKeymap = keymap;
        m_xkbState = xkb_state_new(keymap);
    }

    // The group goes in as the locked layout; without a keymap nothing is tracked.
    void modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group)
    {
        if (m_xkbState)
            xkb_state_update_mask(m_xkbState, depressed, latched, locked, 0, 0, group);
    }

    // The keys of the program's key table (letters, digits, F-keys, Space ...), as the user's
    // layout names them.
    void pressKey(uint32_t evdevKey)
    {
        // Keys are dropped until a keymap has arrived, and while there is no surface to receive
        // them.
        if (!m_xkbState || m_surfaces.empty())
            return;
        // xkb numbers keys as X does: the kernel's code plus 8.
        const xkb_keysym_t sym =
            xkb_keysym_to_lower(xkb_state_key_get_one_sym(m_xkbState, evdevKey + 8));
        // The keysym is lowered first (Shift with the A key gives 'A', looked up as 'a'), then
        // mapped to a key code and to a Qt key; a key that either step does not know is dropped.
        const std::optional<int> keyCode = KeyTable::keyCodeForKeysym(sym);
        const std::optional<int> qtKey =
            keyCode ? KeyTable::qtKeyForKeyCode(*keyCode) : std::nullopt;
        if (!qtKey)
            return;
        // Effective modifiers count depressed, latched and locked ones alike.
        Qt::KeyboardModifiers held;
        const auto active = [this](const char *name) {
            return xkb_state_mod_name_is_active(m_xkbState, name, XKB_STATE_MODS_EFFECTIVE) > 0;
        };
        if (active(XKB_MOD_NAME_SHIFT))
            held |= Qt::ShiftModifier;
        if (active(XKB_MOD_NAME_CTRL))
            held |= Qt::ControlModifier;
        if (active(XKB_MOD_NAME_ALT))
            held |= Qt::AltModifier;
        if (active(XKB_MOD_NAME_LOGO))
            held |= Qt::MetaModifier;
        // Only the first surface in the compositor's output order receives keys, whichever one
        // holds the keyboard.
        m_surfaces.front()->key(*qtKey, held);
    }

    // Wayland sends pointer positions as 24.8 fixed point, in points local to the surface.
    static QPointF point(wl_fixed_t x, wl_fixed_t y)
    {
        return {wl_fixed_to_double(x), wl_fixed_to_double(y)};
    }

    static const wl_pointer_listener PointerListener;
    static const wl_keyboard_listener KeyboardListener;

    // Runs when the socket is readable. prepare_read fails while events are already queued, so
    // those are dispatched first; the flush then sends the requests their handlers made before
    // reading.
    void read()
    {
        // The usual reading sequence of a second event queue beside another toolkit's loop.
        while (wl_display_prepare_read(m_display) != 0)
            wl_display_dispatch_pending(m_display);
        wl_display_flush(m_display);
        // A read or dispatch error leaves the connection unusable: the notifier stops, the
        // surfaces are destroyed, and listeners learn first that the outputs changed, then that
        // the connection is lost.
        if (wl_display_read_events(m_display) != 0 || wl_display_dispatch_pending(m_display) < 0) {
            m_notifier.setEnabled(false);
            m_surfaces.clear();
            emit outputsChanged();
            emit lost();
            return;
        }
        // Requests made while dispatching, such as acknowledgements and commits, go out now rather
        // than with the next event.
        wl_display_flush(m_display);
    }

    wl_display *m_display;
    QSocketNotifier m_notifier;
    wl_registry *m_registry = nullptr;
    wl_compositor *m_compositor = nullptr;
    wl_shm *m_shm = nullptr;
    zwlr_layer_shell_v1 *m_layerShell = nullptr;
    wl_seat *m_seat = nullptr;
    wl_pointer *m_pointer = nullptr;
    wl_keyboard *m_keyboard = nullptr;
    // The surface the pointer is over, set on enter and cleared on leave; motion and buttons go
    // only to it.
    WaylandSurface *m_pointerFocus = nullptr;
    xkb_context *m_xkb = nullptr;
    xkb_keymap *m_xkbKeymap = nullptr;
    xkb_state *m_xkbState = nullptr;
    wl_cursor_theme *m_cursorTheme = nullptr;
    wl_surface *m_cursorSurface = nullptr;
    // One per bound output, in the order the registry announced them.
    std::vector<std::unique_ptr<WaylandSurface>> m_surfaces;
};

const wl_pointer_listener Connection::PointerListener{
    .enter =
        [](void *self, wl_pointer *, uint32_t serial, wl_surface *surface, wl_fixed_t x,
           wl_fixed_t y) {
            auto *connection = static_cast<Connection *>(self);
            // Entering a null surface or one not made by show() leaves no focus, so motion and
            // buttons are ignored until the next enter.
            connection->m_pointerFocus = connection->owner(surface);
            if (!connection->m_pointerFocus)
                return;
            // The cursor is set before the position is reported, on each entry into one of these
            // surfaces.
            connection->showCrosshair(serial);
            connection->m_pointerFocus->pointerMotion(point(x, y));
        },
    .leave =
        [](void *self, wl_pointer *, uint32_t, wl_surface *) {
            auto *connection = static_cast<Connection *>(self);
            if (WaylandSurface *left = std::exchange(connection->m_pointerFocus, nullptr))
                left->pointerLeave();
        },
    .motion =
        [](void *self, wl_pointer *, uint32_t, wl_fixed_t x, wl_fixed_t y) {
            if (WaylandSurface *focus = static_cast<Connection *>(self)->m_pointerFocus)
                focus->pointerMotion(point(x, y));
        },
    .button =
        [](void *self, wl_pointer *, uint32_t, uint32_t, uint32_t button, uint32_t state) {
            WaylandSurface *focus = static_cast<Connection *>(self)->m_pointerFocus;
            // Only the three main buttons map; any other button is dropped.
            const Qt::MouseButton qtButton = button == BTN_LEFT     ? Qt::LeftButton
                                             : button == BTN_RIGHT  ? Qt::RightButton
                                             : button == BTN_MIDDLE ? Qt::MiddleButton
                                                                    : Qt::NoButton;
            if (focus && qtButton != Qt::NoButton)
                focus->pointerButton(qtButton, state == WL_POINTER_BUTTON_STATE_PRESSED);
        },
    .axis = [](void *, wl_pointer *, uint32_t, uint32_t, wl_fixed_t) {},
    .frame = [](void *, wl_pointer *) {},
    .axis_source = [](void *, wl_pointer *, uint32_t) {},
    .axis_stop = [](void *, wl_pointer *, uint32_t, uint32_t) {},
    .axis_discrete = [](void *, wl_pointer *, uint32_t, int32_t) {},
    .axis_value120 = [](void *, wl_pointer *, uint32_t, int32_t) {},
};

// Keyboard focus is not tracked: the compositor sends keys only while one of these surfaces holds
// the keyboard, and every key goes to the first surface.
const wl_keyboard_listener Connection::KeyboardListener{
    .keymap = [](void *self, wl_keyboard *, uint32_t format, int32_t fd,
                 uint32_t size) { static_cast<Connection *>(self)->keymap(format, fd, size); },
    .enter = [](void *, wl_keyboard *, uint32_t, wl_surface *, wl_array *) {},
    .leave = [](void *, wl_keyboard *, uint32_t, wl_surface *) {},
    .key =
        [](void *self, wl_keyboard *, uint32_t, uint32_t, uint32_t key, uint32_t state) {
            // Releases are ignored and no key repeat is emulated, so a held key counts once.
            if (state != WL_KEYBOARD_KEY_STATE_PRESSED)
                return;
            auto *connection = static_cast<Connection *>(self);
            if (key != KEY_ESC) {
                connection->pressKey(key);
                return;
            }
            // Every surface that holds the keyboard measures; the first one stops them all.
            // Esc is the same evdev key on every layout: it needs no keymap.
            if (!connection->m_surfaces.empty())
                connection->m_surfaces.front()->escape();
        },
    .modifiers =
        [](void *self, wl_keyboard *, uint32_t, uint32_t depressed, uint32_t latched,
           uint32_t locked, uint32_t group) {
            static_cast<Connection *>(self)->modifiers(depressed, latched, locked, group);
        },
    .repeat_info = [](void *, wl_keyboard *, int32_t, int32_t) {},
};

// Does nothing when already shown. The first commit carries no buffer and asks the compositor for
// a configure, where painting begins.
void WaylandSurface::show()
{
    if (m_layer)
        return;
    m_surface = wl_compositor_create_surface(m_connection.compositor());
    // owner() finds this object for pointer events through the user data.
    wl_surface_set_user_data(m_surface, this);
    m_layer =
        zwlr_layer_shell_v1_get_layer_surface(m_connection.layerShell(), m_surface, m_output,
                                              ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "linnaro-overlay");
    // When the compositor closes the layer surface, it is destroyed as on hide(), and a later
    // show() can make a new one.
    static const zwlr_layer_surface_v1_listener listener{
        .configure =
            [](void *self, zwlr_layer_surface_v1 *, uint32_t serial, uint32_t width,
               uint32_t height) {
                static_cast<WaylandSurface *>(self)->configure(serial,
                                                               QSize(int(width), int(height)));
            },
        .closed = [](void *self,
                     zwlr_layer_surface_v1 *) { static_cast<WaylandSurface *>(self)->hide(); },
    };
    zwlr_layer_surface_v1_add_listener(m_layer, &listener, this);
    zwlr_layer_surface_v1_set_anchor(m_layer, AllEdges);
    // Over bars and panels too, moved by none of them and moving none.
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer, -1);
    // A new surface must be configured again before paint() may attach anything.
    m_configured = false;
    // The input region and keyboard mode stored while hidden take effect with this first commit.
    applyInput();
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void WaylandSurface::destroySurface()
{
    if (!m_layer)
        return;
    // A pending frame callback is destroyed with the surface, so its done event is never delivered
    // for it.
    if (m_frame)
        wl_callback_destroy(m_frame);
    m_frame = nullptr;
    zwlr_layer_surface_v1_destroy(m_layer);
    wl_surface_destroy(m_surface);
    m_layer = nullptr;
    m_surface = nullptr;
    m_configured = false;
    // m_size is kept, so geometry() still reports the last configured size while hidden.
    m_painted = false;
    // The compositor may still read them until it has seen the surface go; new ones next time.
    m_buffers = {};
    m_connection.flush();
}

// Every configure is acknowledged before anything else is committed.
void WaylandSurface::configure(uint32_t serial, QSize size)
{
    zwlr_layer_surface_v1_ack_configure(m_layer, serial);
    m_configured = true;
    // sway configures again after the first frame; the same size needs no new frame.
    if (size == m_size && m_painted)
        return;
    // A new size drops both buffers, which have the old size; freeBuffer() makes new ones at the
    // next paint.
    if (size != m_size)
        m_buffers = {};
    m_size = size;
    m_dirty = true;
    // paint() clears the dirty flag again once a frame is committed.
    paint();
}

// With a frame callback pending, only the flag is set and the callback's paint() picks it up, so
// many requests in one frame give one paint.
void WaylandSurface::requestRepaint()
{
    m_dirty = true;
    if (!m_frame)
        paint();
}

// An unchanged region and keyboard mode commit nothing; while hidden the values are only stored.
void WaylandSurface::setInput(const QRegion &region, LayerKeyboard keyboard)
{
    if (region == m_input && keyboard == m_keyboard)
        return;
    m_input = region;
    m_keyboard = keyboard;
    if (!m_layer)
        return;
    applyInput();
    wl_surface_commit(m_surface);
    m_connection.flush();
}

// The wl_region is built anew from the QRegion's rectangles each time; an empty one takes no
// input, so every click passes to the windows below.
void WaylandSurface::applyInput()
{
    wl_region *region = wl_compositor_create_region(m_connection.compositor());
    for (const QRect &rect : m_input)
        wl_region_add(region, rect.x(), rect.y(), rect.width(), rect.height());
    wl_surface_set_input_region(m_surface, region);
    // The surface keeps its own copy of the region, so the wl_region can go at once; all of this
    // takes effect with the caller's commit.
    wl_region_destroy(region);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        m_layer, m_keyboard == LayerKeyboard::Exclusive
                     ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                     : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
}

// Walks both slots in order: an empty slot gets a new buffer in device pixels, e.g. 1920x1080
// points at scale 2 gives 3840x2160, and the first buffer not busy is returned. A failed
// allocation returns null at once.
ShmBuffer *WaylandSurface::freeBuffer()
{
    const QSize pixels = m_size * m_scale;
    for (auto &buffer : m_buffers) {
        if (!buffer) {
            buffer = std::make_unique<ShmBuffer>();
            if (!buffer->create(m_connection.shm(), pixels)) {
                buffer.reset();
                return nullptr;
            }
            // A release while no frame callback is pending paints a frame that was waiting for a
            // free buffer; paint() returns at once if none was asked for.
            buffer->released = [this] {
                if (!m_frame)
                    paint();
            };
        }
        if (!buffer->busy)
            return buffer.get();
    }
    return nullptr;
}

// Called from configure, requestRepaint, the frame callback and buffer releases; it does nothing
// unless the surface is shown and configured, a repaint is pending and the size is known.
void WaylandSurface::paint()
{
    if (!m_layer || !m_configured || !m_dirty || m_size.isEmpty())
        return;
    ShmBuffer *buffer = freeBuffer();
    // Both still on screen: the next frame callback paints.
    if (!buffer)
        return;
    // The QImage lays over the shared memory without copying, so painting writes straight into the
    // pixels the compositor reads.
    QImage image(static_cast<uchar *>(buffer->data), buffer->pixels.width(),
                 buffer->pixels.height(), buffer->pixels.width() * 4,
                 QImage::Format_ARGB32_Premultiplied);
    // The device pixel ratio lets the painter draw in points while the image holds device pixels.
    image.setDevicePixelRatio(m_scale);
    image.fill(Qt::transparent);
    if (m_painter) {
        QPainter painter(&image);
        m_painter(painter);
    }
    // busy keeps this buffer untouched until the compositor releases it.
    m_dirty = false;
    m_painted = true;
    buffer->busy = true;
    // The buffer scale tells the compositor each point has scale pixels in the buffer, so the
    // frame is shown at the output's full resolution.
    wl_surface_set_buffer_scale(m_surface, m_scale);
    wl_surface_attach(m_surface, buffer->buffer, 0, 0);
    wl_surface_damage_buffer(m_surface, 0, 0, buffer->pixels.width(), buffer->pixels.height());
    // Until the compositor signals it is ready for the next frame, requestRepaint() only marks the
    // surface dirty.
    m_frame = wl_surface_frame(m_surface);
    static const wl_callback_listener listener{
        .done =
            [](void *self, wl_callback *callback, uint32_t) {
                auto *surface = static_cast<WaylandSurface *>(self);
                wl_callback_destroy(callback);
                surface->m_frame = nullptr;
                // A repaint asked for during the frame is done now; otherwise paint() returns at
                // once.
                surface->paint();
            },
    };
    wl_callback_add_listener(m_frame, &listener, this);
    wl_surface_commit(m_surface);
    m_connection.flush();
}

} // namespace

// Null when the session is not Wayland, no display can be reached, a roundtrip fails, or a
// required global is missing; in the last two cases the unique pointer destroys the connection,
// which disconnects the display.
std::unique_ptr<LayerShell> LayerShell::connectIfOffered()
{
    if (!DesktopSession::isWayland())
        return nullptr;
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    auto connection = std::make_unique<Connection>(display);
    // The globals, then what the outputs and the seat say about themselves.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0 ||
        !connection->offersLayerShell())
        return nullptr;
    return connection;
}
