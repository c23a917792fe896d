// A window of known shapes for the measuring tools' end-to-end tests: an override-redirect
// window at the top-left of the screen, white, with black rectangles and triangles drawn in
// native pixels. Prints "ready" once the shapes are on screen and stays until killed.
//   x11-rectangles WIDTH HEIGHT [rect X,Y,W,H]... [triangle X1,Y1,X2,Y2,X3,Y3]...
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT [rect X,Y,W,H | triangle ...]...\n", argv[0]);
        return 2;
    }
    const auto width = uint16_t(std::atoi(argv[1]));
    const auto height = uint16_t(std::atoi(argv[2]));
    std::vector<xcb_rectangle_t> rects;
    std::vector<std::vector<xcb_point_t>> triangles;
    for (int i = 3; i + 1 < argc; i += 2) {
        int v[6] = {};
        const int n =
            std::sscanf(argv[i + 1], "%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        if (std::strcmp(argv[i], "rect") == 0 && n == 4)
            rects.push_back({int16_t(v[0]), int16_t(v[1]), uint16_t(v[2]), uint16_t(v[3])});
        else if (std::strcmp(argv[i], "triangle") == 0 && n == 6)
            triangles.push_back({{int16_t(v[0]), int16_t(v[1])},
                                 {int16_t(v[2]), int16_t(v[3])},
                                 {int16_t(v[4]), int16_t(v[5])}});
    }

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->white_pixel, 1, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, width, height,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    const xcb_gcontext_t ink = xcb_generate_id(connection);
    const uint32_t inkValues[] = {screen->black_pixel};
    xcb_create_gc(connection, ink, window, XCB_GC_FOREGROUND, inkValues);
    // Kept below everything else: the program's own windows go above it.
    const uint32_t below[] = {XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, below);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    bool announced = false;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        if ((event->response_type & ~0x80) == XCB_EXPOSE) {
            xcb_poly_fill_rectangle(connection, window, ink, uint32_t(rects.size()), rects.data());
            for (const auto &triangle : triangles)
                xcb_fill_poly(connection, window, ink, XCB_POLY_SHAPE_CONVEX, XCB_COORD_MODE_ORIGIN,
                              3, triangle.data());
            // A round trip: the drawing is on screen before anyone is told.
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            if (!announced) {
                std::printf("ready\n");
                std::fflush(stdout);
                announced = true;
            }
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}
