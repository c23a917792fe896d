#!/usr/bin/env python3
"""A stand-in for the desktop portal's FileChooser and Screenshot interfaces, for tests on a private
session bus. Both answer through a request object as the real portal does. SaveFile "chooses" the
suggested name in the suggested folder, with the last filter offered, so a test sees both arrive.
Screenshot answers with the URI given as --picture=URI, as a desktop that wrote the picture there.

Options: --cancel answers as a user who closed the dialog; --fail fails the call itself (a portal
without that backend)."""

import sys

try:
    import dbus
    import dbus.service
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib
except ImportError:
    sys.exit(77)  # the test skips without python3-dbus and python3-gi

SERVICE = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
FILE_CHOOSER = "org.freedesktop.portal.FileChooser"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
REQUEST = "org.freedesktop.portal.Request"


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus

    def request(self, sender, options):
        path = f"{PATH}/request/{sender[1:].replace('.', '_')}/{options['handle_token']}"
        return path, Request(self.bus, path)

    def answer_later(self, request, results):
        def answer():
            if "--cancel" in sys.argv:
                request.Response(dbus.UInt32(1), dbus.Dictionary({}, signature="sv"))
            else:
                request.Response(dbus.UInt32(0), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False
        GLib.idle_add(answer)

    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def Screenshot(self, parent_window, options, sender=None):
        if "--fail" in sys.argv:
            raise dbus.exceptions.DBusException("no screenshots here",
                                                name="org.freedesktop.DBus.Error.NotSupported")
        if options.get("interactive", False):
            raise dbus.exceptions.DBusException("this stand-in shows no dialog",
                                                name="org.freedesktop.DBus.Error.InvalidArgs")
        path, request = self.request(sender, options)
        picture = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--picture="))
        self.answer_later(request, {"uri": picture})
        return path

    @dbus.service.method(FILE_CHOOSER, in_signature="ssa{sv}", out_signature="o",
                         sender_keyword="sender")
    def SaveFile(self, parent_window, title, options, sender=None):
        if "--fail" in sys.argv:
            raise dbus.exceptions.DBusException("no file chooser here",
                                                name="org.freedesktop.DBus.Error.NotSupported")
        path, request = self.request(sender, options)
        folder = bytes(options["current_folder"]).rstrip(b"\0").decode()
        chosen = f"file://{folder}/{options['current_name']}".replace(" ", "%20")
        self.answer_later(request, {
            "uris": dbus.Array([chosen], signature="s"),
            "current_filter": options["filters"][-1],
            "title": title,
        })
        return path


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus)
    name = dbus.service.BusName(SERVICE, bus)  # owned while this reference lives
    GLib.MainLoop().run()
    del portal, name


if __name__ == "__main__":
    main()
