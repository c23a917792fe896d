/*
 * Watches raw XInput2 input on a private X connection. The constructor opens the connection and
 * selects raw events on the root window through connectAndSelect. A socket notifier on the
 * connection's descriptor calls readEvents, which drains the queue and emits inputHappened. Motion
 * switches to a cooldown: the notifier is disabled and a 16 ms single-shot timer drains what
 * arrived meanwhile, running again while events keep coming and re-enabling the notifier once a
 * drain finds nothing. Any connection error goes through fail, which drops the connection so
 * isWatching turns false.
 */
#include "platform/InputWatchX11.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {

// A moving mouse reports up to a thousand times a second; one signal per frame is enough. Keys
// and buttons are rare and each may complete a chord, so they are never held back.
constexpr int CooldownMs = 16;

constexpr uint32_t RawInputMask =
    XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
    XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE |
    XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
// Touch screens report touches, not motion; their raw events came with 2.2.
constexpr uint32_t RawTouchMask = XCB_INPUT_XI_EVENT_MASK_RAW_TOUCH_BEGIN |
                                  XCB_INPUT_XI_EVENT_MASK_RAW_TOUCH_UPDATE |
                                  XCB_INPUT_XI_EVENT_MASK_RAW_TOUCH_END;

// xcb replies are allocated with malloc; this owner frees them with free on every return path.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> owned(T *reply)
{
    return Reply<T>(reply, &std::free);
}

// Walks the setup's screens to the one xcb_connect reported; past the last screen it gives 0,
// which connectAndSelect treats as failure.
xcb_window_t rootOf(xcb_connection_t *connection, int screenNumber)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
        if (i == screenNumber)
            return it.data->root;
    }
    return 0;
}

// The raw events this server offers; 0 without XInput2. Raw events came with 2.0; since 2.1 they
// arrive during other clients' grabs as well.
uint32_t rawEventsOffered(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *extension =
        xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present)
        return 0;
    // Asks for 2.2, the highest version used here; the server answers with what it has, so 2.1
    // yields keys, buttons and motion without touch.
    const auto version = owned(xcb_input_xi_query_version_reply(
        connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
    if (!version || version->major_version < 2)
        return 0;
    // Touch bits are added for 2.2 and later, any major version above 2 included.
    const bool touch = version->major_version > 2 || version->minor_version >= 2;
    return RawInputMask | (touch ? RawTouchMask : 0);
}

bool selectRawEvents(xcb_connection_t *connection, xcb_window_t root, uint32_t events)
{
    // The request wants a mask header followed by its bits: the header names all master devices
    // and one 32-bit word of mask, and the struct places that word right after it.
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, events};
    // The checked request with xcb_request_check waits for the server, so a refused selection
    // shows up here rather than as a later error event.
    const auto error = owned(xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, root, 1, &mask.head)));
    return !error;
}

} // namespace

void InputWatchX11::Disconnect::operator()(xcb_connection_t *connection) const
{
    xcb_disconnect(connection);
}

InputWatchX11::InputWatchX11(QObject *parent)
    : InputWatch(parent)
    , m_connection(connectAndSelect())
{
    if (!m_connection)
        return;
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection.get()),
                                     QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InputWatchX11::readEvents);
    m_cooldown = new QTimer(this);
    m_cooldown->setSingleShot(true);
    m_cooldown->setInterval(CooldownMs);
    connect(m_cooldown, &QTimer::timeout, this, &InputWatchX11::endCooldown);
}

InputWatchX11::~InputWatchX11() = default;

InputWatchX11::Connection InputWatchX11::connectAndSelect()
{
    int screenNumber = 0;
    // A connection of its own: events selected on it arrive only on it, apart from Qt's
    // connection.
    Connection connection(xcb_connect(nullptr, &screenNumber));
    // On any failure the empty Connection leaves isWatching false, and the Disconnect deleter
    // closes the attempted connection as it goes out of scope.
    if (!connection || xcb_connection_has_error(connection.get()))
        return {};
    const xcb_window_t root = rootOf(connection.get(), screenNumber);
    const uint32_t events = root ? rawEventsOffered(connection.get()) : 0;
    if (!events || !selectRawEvents(connection.get(), root, events))
        return {};
    return connection;
}

InputWatchX11::Batch InputWatchX11::drain()
{
    Batch batch = Batch::Nothing;
    // Only raw input was selected, so whatever arrives is input.
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection.get())) {
        // event_type is read only after response_type, with its top bit masked off, says
        // XCB_GE_GENERIC.
        const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
        const bool motion = (event->response_type & 0x7f) == XCB_GE_GENERIC &&
                            (generic->event_type == XCB_INPUT_RAW_MOTION ||
                             generic->event_type == XCB_INPUT_RAW_TOUCH_UPDATE);
        // Motion outranks keys: a batch with both counts as Motion and starts the cooldown, while
        // keys or buttons alone never delay the signal.
        if (motion)
            batch = Batch::Motion;
        else if (batch == Batch::Nothing)
            batch = Batch::KeysOrButtons;
        // Each event xcb_poll_for_event returns belongs to the caller.
        std::free(event);
    }
    return batch;
}

void InputWatchX11::readEvents()
{
    const Batch batch = drain();
    // Checked after draining, because xcb_poll_for_event also returns null once the connection has
    // broken.
    if (xcb_connection_has_error(m_connection.get())) {
        fail();
        return;
    }
    // A wake that finds nothing queued emits nothing.
    if (batch == Batch::Nothing)
        return;
    if (batch == Batch::Motion) {
        // Sleep through the rest of the movement: the cooldown reads what piled up meanwhile.
        m_notifier->setEnabled(false);
        m_cooldown->start();
    }
    emit inputHappened();
}

void InputWatchX11::endCooldown()
{
    const Batch batch = drain();
    if (xcb_connection_has_error(m_connection.get())) {
        fail();
        return;
    }
    // Only a quiet cooldown resumes watching the socket; otherwise the timer runs again, so a
    // steady drag emits about once every 16 ms.
    if (batch == Batch::Nothing) {
        m_notifier->setEnabled(true);
        return;
    }
    m_cooldown->start();
    emit inputHappened();
}

void InputWatchX11::fail()
{
    // The notifier goes before the reset closes its descriptor.
    delete m_notifier;
    m_notifier = nullptr;
    m_cooldown->stop();
    m_connection.reset();
    // This last signal wakes sleeping pollers so they find isWatching() false and fall back to the
    // fixed poll.
    emit inputHappened();
}
