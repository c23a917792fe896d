// The least a 60 Hz pointer-and-modifier poll can cost: a bare program that asks the X server for
// the pointer (which carries the modifiers) with one xcb_query_pointer every 1/60 s and does
// nothing else. idle_cost.py runs it beside Linnaro and reports the program's idle cost against it.
#include <cstdlib>
#include <ctime>
#include <xcb/xcb.h>

int main()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    constexpr long PeriodNs = 1'000'000'000L / 60;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    unsigned sink = 0;
    while (!xcb_connection_has_error(connection)) {
        xcb_query_pointer_reply_t *reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
        if (reply)
            sink += reply->mask;
        std::free(reply);
        next.tv_nsec += PeriodNs;
        if (next.tv_nsec >= 1'000'000'000L) {
            next.tv_nsec -= 1'000'000'000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    xcb_disconnect(connection);
    return int(sink & 0);
}
