#include "InputShape.h"

#include "X11Connection.h"

#include <QRegion>
#include <QWindow>
#include <cmath>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace {

// Clicks inside `region` only; an empty region takes none.
void setInputRectangles(xcb_connection_t *connection, QWindow *window, const QRegion &region)
{
    // The server counts device pixels; round outwards so no edge loses its clicks.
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
                         XCB_CLIP_ORDERING_UNSORTED, xcb_window_t(window->winId()), 0, 0,
                         uint32_t(rectangles.size()), rectangles.data());
    xcb_flush(connection);
}

// No input shape of its own: the window takes clicks wherever it is.
void clearInputShape(xcb_connection_t *connection, QWindow *window)
{
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, xcb_window_t(window->winId()),
                   0, 0, XCB_NONE);
    xcb_flush(connection);
}

} // namespace

void InputShape::set(QWindow *window, const QRegion &region)
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection || !window || !window->handle())
        return;
    if (region.isEmpty())
        clearInputShape(connection, window);
    else
        setInputRectangles(connection, window, region);
}

void InputShape::setClickThrough(QWindow *window, bool through, const QRegion &keeps)
{
    if (!window)
        return;
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection) {
        // Not on an X server: all or nothing, by Qt's own flag.
        if (window->flags().testFlag(Qt::WindowTransparentForInput) != through)
            window->setFlag(Qt::WindowTransparentForInput, through);
        return;
    }
    // Qt's own click-through flag would overwrite this shape: it stays off on such a window.
    if (window->flags().testFlag(Qt::WindowTransparentForInput))
        window->setFlag(Qt::WindowTransparentForInput, false);
    if (!window->handle())
        return;
    if (through)
        setInputRectangles(connection, window, keeps);
    else
        clearInputShape(connection, window);
}
