#include "InputShape.h"

#include "X11Connection.h"

#include <QRegion>
#include <QWindow>
#include <cmath>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

void InputShape::set(QWindow *window, const QRegion &region)
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection || !window || !window->handle())
        return;
    const auto id = xcb_window_t(window->winId());
    if (region.isEmpty()) {
        // No input shape of its own: the window takes clicks wherever it is.
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_NONE);
        xcb_flush(connection);
        return;
    }
    // The server counts device pixels; round outwards so no edge of the card loses its clicks.
    const qreal ratio = window->devicePixelRatio();
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect &rect : region) {
        const int left = int(std::floor(rect.left() * ratio));
        const int top = int(std::floor(rect.top() * ratio));
        const int right = int(std::ceil((rect.right() + 1) * ratio));
        const int bottom = int(std::ceil((rect.bottom() + 1) * ratio));
        rectangles.push_back(
            {int16_t(left), int16_t(top), uint16_t(right - left), uint16_t(bottom - top)});
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                         XCB_CLIP_ORDERING_UNSORTED, id, 0, 0, uint32_t(rectangles.size()),
                         rectangles.data());
    xcb_flush(connection);
}
