#!/usr/bin/env python3
"""A stand-in for the desktop portal's GlobalShortcuts interface, for tests on a private session
bus. It answers CreateSession and BindShortcuts through request objects as the real portal does,
and takes a few calls of its own (org.linnaro.StandIn) to press and release a bound shortcut and to tell what
is bound.

Options: --without-shortcuts owns the portal's name but offers no GlobalShortcuts interface."""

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
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
REGISTRY = "org.freedesktop.host.portal.Registry"
PROPERTIES = "org.freedesktop.DBus.Properties"
STAND_IN = "org.linnaro.StandIn"


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.path = path
        self.portal = portal
        self.shortcuts = []

    @dbus.service.method(SESSION, in_signature="", out_signature="")
    def Close(self):
        self.portal.sessions.pop(self.path, None)
        self.portal.closed += 1
        self.remove_from_connection()


def sender_path(sender):
    return sender[1:].replace(".", "_")


class Portal(dbus.service.Object):
    def __init__(self, bus, with_shortcuts):
        super().__init__(bus, PATH)
        self.bus = bus
        self.with_shortcuts = with_shortcuts
        self.sessions = {}
        self.closed = 0
        self.registered = []

    def answer(self, sender, token, results):
        """Returns the request handle now and sends the response on a later turn, as a portal
        that asks the user does."""
        path = f"{PATH}/request/{sender_path(sender)}/{token}"
        request = Request(self.bus, path)

        def respond():
            request.Response(dbus.UInt32(0), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False
        GLib.idle_add(respond)
        return dbus.ObjectPath(path)

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SHORTCUTS and name == "version" and self.with_shortcuts:
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.UnknownInterface")

    @dbus.service.method(REGISTRY, in_signature="sa{sv}", out_signature="")
    def Register(self, app_id, options):
        self.registered.append(str(app_id))

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        path = f"{PATH}/session/{sender_path(sender)}/{options['session_handle_token']}"
        self.sessions[path] = Session(self.bus, path, self)
        return self.answer(sender, options["handle_token"], {"session_handle": path})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender=None):
        bound = [(str(i), str(p.get("preferred_trigger", "")), str(p.get("description", "")))
                 for i, p in shortcuts]
        if str(session) in self.sessions:
            self.sessions[str(session)].shortcuts = bound
        chosen = [(i, {"description": d, "trigger_description": t}) for i, t, d in bound]
        return self.answer(sender, options["handle_token"],
                           {"shortcuts": dbus.Array(chosen, signature="(sa{sv})")})

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Deactivated(self, session, shortcut_id, timestamp, options):
        pass

    # --- the tests' own calls ---------------------------------------------------------------
    @dbus.service.method(STAND_IN, in_signature="", out_signature="a(osss)")
    def Bindings(self):
        return [(dbus.ObjectPath(path), i, t, d)
                for path, session in self.sessions.items() for i, t, d in session.shortcuts]

    @dbus.service.method(STAND_IN, in_signature="", out_signature="u")
    def ClosedSessions(self):
        return dbus.UInt32(self.closed)

    @dbus.service.method(STAND_IN, in_signature="", out_signature="as")
    def Registered(self):
        return self.registered

    @dbus.service.method(STAND_IN, in_signature="os", out_signature="")
    def Press(self, session, shortcut_id):
        self.Activated(session, shortcut_id, dbus.UInt64(0), dbus.Dictionary({}, signature="sv"))

    @dbus.service.method(STAND_IN, in_signature="os", out_signature="")
    def Release(self, session, shortcut_id):
        self.Deactivated(session, shortcut_id, dbus.UInt64(0),
                         dbus.Dictionary({}, signature="sv"))


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, with_shortcuts="--without-shortcuts" not in sys.argv)
    name = dbus.service.BusName(SERVICE, bus)  # owned while this reference lives
    GLib.MainLoop().run()
    del portal, name


if __name__ == "__main__":
    main()
