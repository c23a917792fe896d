#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

struct xcb_connection_t;

// The pixels of a native area of the root window in QImage::Format_RGB32, two ways: through a
// shared memory segment the server writes into (MIT-SHM, no copy through the socket), and with
// a plain xcb_get_image, which works on every server, remote ones too.
namespace RootImageX11 {

// Whether the root window's pixels are 32-bit words in Format_RGB32's layout.
bool rootIsRgb32(xcb_connection_t *conn, uint32_t root);

enum class SharedResult { Taken, Failed, Refused };

// Through shared memory. Refused: the server has no MIT-SHM or cannot attach the segment (a
// remote server); Failed: this request went wrong. The image maps the segment itself, which is
// released with the last copy of the image.
SharedResult viaSharedMemory(xcb_connection_t *conn, uint32_t root, const QRect &native,
                             QImage &image);

// One GetImage request; null on failure.
QImage viaGetImage(xcb_connection_t *conn, uint32_t root, const QRect &native);

} // namespace RootImageX11
