/*
 * Collects the physical sizes in millimetres that RandR reports, keyed by name. Outputs come first
 * and, from RandR 1.5 on, monitors after, so a monitor's size replaces an output's size under the
 * same name. Each xcb reply is held in a Reply that frees it with std::free. A request that fails
 * only skips its own part.
 */
#include "platform/ScreenSizesX11.h"

#include "platform/X11Connection.h"

#include <cstdlib>
#include <memory>
#include <xcb/randr.h>

namespace {

// xcb hands each reply back as a malloc'd buffer the caller must free; Reply ties that free to
// scope.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

QString atomName(xcb_connection_t *connection, xcb_atom_t atom)
{
    Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr),
        &std::free);
    // A failed request gives an empty name, which addMonitors skips.
    if (!reply)
        return {};
    return QString::fromUtf8(xcb_get_atom_name_name(reply.get()),
                             xcb_get_atom_name_name_length(reply.get()));
}

QSizeF millimetres(uint32_t width, uint32_t height)
{
    // A zero in either dimension maps to an empty size: 300 by 0 gives QSizeF().
    return width > 0 && height > 0 ? QSizeF(width, height) : QSizeF();
}

void addOutputs(xcb_connection_t *connection, xcb_window_t root, QHash<QString, QSizeF> &sizes)
{
    Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(
            connection, xcb_randr_get_screen_resources_current(connection, root), nullptr),
        &std::free);
    if (!resources)
        return;
    const xcb_randr_output_t *outputs =
        xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    for (int i = 0; i < count; ++i) {
        Reply<xcb_randr_get_output_info_reply_t> info(
            xcb_randr_get_output_info_reply(
                connection,
                xcb_randr_get_output_info(connection, outputs[i], resources->config_timestamp),
                nullptr),
            &std::free);
        if (!info)
            continue;
        const QString name = QString::fromUtf8(
            reinterpret_cast<const char *>(xcb_randr_get_output_info_name(info.get())),
            xcb_randr_get_output_info_name_length(info.get()));
        // Every output with a reply gets an entry, an empty size included.
        sizes.insert(name, millimetres(uint32_t(info->mm_width), uint32_t(info->mm_height)));
    }
}

// Monitors (RandR 1.5) name Qt's screens where the server has them; they win over outputs.
void addMonitors(xcb_connection_t *connection, xcb_window_t root, QHash<QString, QSizeF> &sizes)
{
    Reply<xcb_randr_get_monitors_reply_t> monitors(
        xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1),
                                     nullptr),
        &std::free);
    if (!monitors)
        return;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const QString name = atomName(connection, it.data->name);
        if (!name.isEmpty())
            sizes.insert(
                name, millimetres(it.data->width_in_millimeters, it.data->height_in_millimeters));
    }
}

} // namespace

QHash<QString, QSizeF> ScreenSizesX11::reported()
{
    QHash<QString, QSizeF> sizes;
    xcb_connection_t *connection = X11Connection::connection();
    const xcb_window_t root = X11Connection::rootWindow();
    if (!connection || root == XCB_WINDOW_NONE)
        return sizes;
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!randr || !randr->present)
        return sizes;
    Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5),
                                      nullptr),
        &std::free);
    if (!version)
        return sizes;
    addOutputs(connection, root, sizes);
    // A 2.x server passes through the major version; a 1.4 server gets outputs only.
    if (version->major_version > 1 || version->minor_version >= 5)
        addMonitors(connection, root, sizes);
    return sizes;
}
