"""A headless Wayland desktop for the end-to-end tests: sway with XWayland, a native Wayland
window (foot) or an X window (xmessage) to stand over, the keys through the wl-keyboard tool (the
virtual-keyboard protocol, its keymap set once as a real keyboard's is) and the pointer through
the wl-pointer tool (the wlroots virtual-pointer protocol). Linnaro runs through XWayland as it
does in a real Wayland session, so the X queries of the harness (xdotool, the program's
settings and history) work as under Xvfb.

sway refuses to run as root; as root the compositor runs as an unprivileged user that is created
once (linnaro-wayland) and the clients connect to its socket."""

import json
import os
import pwd
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

from harness import ARTIFACTS, LINNARO, TOOLS, Session, wait_for

COMPOSITOR_USER = "linnaro-wayland"
BUS_CONFIG = Path(__file__).resolve().parent.parent / "support" / "private-session-bus.conf"
# The rig's binding of "linnaro --toggle", and the keys that press it.
TOGGLE_BINDING = "Ctrl+Mod1+t"
TOGGLE_KEYS = ("ctrl", "alt", "t")
NEEDED = ("sway", "swaymsg", "Xwayland", "foot", "xmessage", "xdotool", "xhost",
          "dbus-daemon")


def missing_requirement():
    """Why the Wayland rig cannot run here, or None."""
    for program in NEEDED:
        if not shutil.which(program):
            return f"{program} is not installed"
    for tool in ("wl-pointer", "wl-keyboard"):
        if not (Path(TOOLS) / tool).exists():
            return f"the {tool} tool was not built"
    if os.geteuid() == 0 and not shutil.which("runuser"):
        return "runuser is needed to start sway as an unprivileged user"
    return None


def compositor_user():
    """The account sway runs under: the caller's own, or as root one made for the purpose."""
    if os.geteuid() != 0:
        return None
    try:
        return pwd.getpwnam(COMPOSITOR_USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin",
                        COMPOSITOR_USER], check=True, capture_output=True)
        return pwd.getpwnam(COMPOSITOR_USER)


class InputTool:
    """One of the rig's input tools: a line per command, each answered "ok" once the compositor
    has it."""

    def __init__(self, session, tool, *args):
        self.tool = tool
        self.process = subprocess.Popen([str(Path(TOOLS) / tool), *map(str, args)],
                                        env=session.env(), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        session.processes.append(self.process)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError(f"{tool} did not start")

    def _send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        if self.process.stdout.readline().strip() != "ok":
            raise RuntimeError(f"{self.tool} refused {line}")


class Keyboard(InputTool):
    """The wl-keyboard tool: keys by name (ctrl, shift, alt, logo, escape, a..z)."""

    def __init__(self, session):
        super().__init__(session, "wl-keyboard")

    def tap(self, *names):
        self._send("tap " + " ".join(names))

    def down(self, *names):
        self._send("down " + " ".join(names))

    def up(self, *names):
        self._send("up " + " ".join(names))


class HeldKeys:
    """Keys held down until release() or until the given seconds have passed; poll() answers
    like a process's: None while held."""

    def __init__(self, keyboard, names, seconds):
        self.keyboard = keyboard
        self.names = names
        self.deadline = time.monotonic() + seconds
        self.released = False
        keyboard.down(*names)

    def poll(self):
        if not self.released and time.monotonic() >= self.deadline:
            self.release()
        return 0 if self.released else None

    def release(self):
        if not self.released:
            self.released = True
            self.keyboard.up(*reversed(self.names))

    terminate = release


class Pointer(InputTool):
    """The wl-pointer tool: absolute moves and the left button."""

    def __init__(self, session):
        width, height = session.size
        super().__init__(session, "wl-pointer", width, height)

    def move(self, x, y):
        self._send(f"move {int(x)} {int(y)}")

    def down(self):
        self._send("down")

    def up(self):
        self._send("up")

    def drag(self, start, end, steps=8):
        # Arrive with a motion, as a hand does: the compositor picks the surface under the
        # pointer on motion, so a window that appeared under a still pointer has no focus yet.
        self.move(start[0] - 1, start[1])
        self.move(*start)
        self.down()
        for step in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * step // steps,
                      start[1] + (end[1] - start[1]) * step // steps)
        self.up()


class WaylandSession(Session):
    """sway (headless, one output) with XWayland, a session bus and the program's private home.
    bar: run swaybar, which hosts StatusNotifierItem tray icons."""

    def __init__(self, size=(1280, 800), bar=False, environment=None):
        self.home = Path(tempfile.mkdtemp(prefix="linnaro-wl-"))
        self.processes = []
        self.app = None
        self.scale = None
        self.extra_env = environment or {}
        self.size = size
        self.bar = bar
        self.user = compositor_user()
        try:
            self._start_bus()
            self._start_compositor(bar)
            self.pointer = Pointer(self)
            self.keyboard = Keyboard(self)
        except BaseException:
            self.close()  # the test's cleanup is not registered yet
            raise

    # --- compositor -------------------------------------------------------------------------
    def _start_bus(self):
        # A session bus that starts no services of its own: what runs on it is what the test
        # started (swaybar's tray, a stand-in portal), whatever this machine has installed.
        bus = subprocess.Popen(["dbus-daemon", f"--config-file={BUS_CONFIG}", "--nofork",
                                "--print-address=1"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
        self.processes.append(bus)
        self.bus_address = bus.stdout.readline().strip()
        if not self.bus_address:
            raise RuntimeError("dbus-daemon did not start")

    def _start_compositor(self, bar):
        # The compositor's own folder: its runtime directory (0700, its user's) and config.
        self.compositor_dir = Path(tempfile.mkdtemp(prefix="linnaro-sway-"))
        self.compositor_dir.chmod(0o755)
        runtime = self.compositor_dir / "runtime"
        runtime.mkdir(mode=0o700)
        width, height = self.size
        lines = ["xwayland enable",
                 f"output HEADLESS-1 resolution {width}x{height} position 0 0",
                 "default_border none", "focus_follows_mouse no"]
        # The binding a user makes for "linnaro --toggle". sway runs it as its own user, which
        # cannot reach the program of another user (the tests' own, when they run as root): the
        # binding then writes the request down and run_bound_commands() runs it as that user.
        self.bound_commands = self.compositor_dir / "bound-commands"
        if self.user:
            toggle = f"echo --toggle >> {self.bound_commands}"
        else:
            toggle = f"env HOME={self.home} XDG_CONFIG_HOME={self.home / 'config'} " \
                     f"XDG_DATA_HOME={self.home / 'data'} XDG_RUNTIME_DIR={self.home / 'runtime'} " \
                     f"{LINNARO} --toggle"
        lines.append(f"bindsym {TOGGLE_BINDING} exec {toggle}")
        if bar:
            lines += ["bar {", "  position top", "  tray_output *",
                      "  status_command sleep infinity", "}"]
        config = self.compositor_dir / "config"
        config.write_text("\n".join(lines) + "\n")
        if self.user:
            for path in (self.compositor_dir, runtime, config):
                os.chown(path, self.user.pw_uid, self.user.pw_gid)
        self.compositor_runtime = runtime
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "HOME": str(self.compositor_dir), "XDG_RUNTIME_DIR": str(runtime),
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman", "DBUS_SESSION_BUS_ADDRESS": self.bus_address}
        command = ["sway", "-c", str(config)]
        if self.user:
            command = ["runuser", "-u", self.user.pw_name, "--"] + command
        self.sway_log = open(self.home / "sway.log", "w")
        self.processes.append(subprocess.Popen(command, env=env, stdout=self.sway_log,
                                               stderr=subprocess.STDOUT))
        self.wayland_socket = wait_for(lambda: next(runtime.glob("wayland-[0-9]"), None),
                                       what="sway's Wayland socket")
        self.sway_socket = wait_for(lambda: next(runtime.glob("sway-ipc.*.sock"), None),
                                    what="sway's IPC socket")
        # sway hands its XWayland display to what it starts; ask a child for it, and let the
        # clients (this test's user, not sway's) in.
        marker = self.compositor_dir / "display"
        me = pwd.getpwuid(os.geteuid()).pw_name
        self.swaymsg("exec", f"xhost +si:localuser:{me} >/dev/null && echo $DISPLAY > {marker}")
        self.display = wait_for(lambda: marker.exists() and marker.read_text().strip(),
                                what="XWayland's display")

    def swaymsg(self, *args):
        command = ["swaymsg", "-s", str(self.sway_socket), "--raw", *args]
        if self.user:
            command = ["runuser", "-u", self.user.pw_name, "--"] + command
        result = subprocess.run(command, capture_output=True, text=True, check=True)
        return json.loads(result.stdout) if result.stdout.strip() else None

    def env(self):
        env = super().env()
        env["WAYLAND_DISPLAY"] = str(self.wayland_socket)
        env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        # Linnaro picks XWayland by itself, as it does when a user starts it.
        env.pop("QT_QPA_PLATFORM", None)
        return env

    def _app_ready(self):
        if super()._app_ready():
            return True
        # With its overlay on the layer shell and its icon in swaybar's tray, the program may
        # have no X window at all yet: its tray item on the session bus says it is up.
        return self.bar and bool(SessionBus(self).tray_items())

    # --- windows ----------------------------------------------------------------------------
    def windows(self):
        """Every window sway manages: dicts with name, app_id or class, shell, rect, floating,
        focused."""
        found = []

        def walk(node, floating=False):
            if node.get("type") in ("con", "floating_con") and not node.get("nodes"):
                props = node.get("window_properties") or {}
                found.append({"name": node.get("name"), "app_id": node.get("app_id"),
                              "class": props.get("class"), "shell": node.get("shell"),
                              "rect": node.get("rect"), "floating": floating,
                              "focused": node.get("focused")})
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)
        walk(self.swaymsg("-t", "get_tree"))
        return found

    def open_native_window(self, focused=True):
        """A Wayland-native terminal filling the workspace, focused unless a layer surface
        holds the keyboard (focused=False: shown is enough)."""
        self._spawn(["foot", "--app-id", "linnaro-test-native"])
        return wait_for(lambda: self._focused(app_id="linnaro-test-native", focused=focused),
                        what="the native window")

    def open_x_window(self, focused=True):
        """An X client's window (through XWayland) filling the workspace, focused (see above)."""
        self._spawn(["xmessage", "-name", "linnaro-test-x", "An X window"])
        return wait_for(lambda: self._focused(window_class="Xmessage", focused=focused),
                        what="the X window")

    def _focused(self, app_id=None, window_class=None, focused=True):
        for window in self.windows():
            if (window["focused"] or not focused) and (
                    (app_id and window["app_id"] == app_id) or
                    (window_class and window["class"] == window_class)):
                return window
        return None

    def run_bound_commands(self):
        """Runs the program commands sway's bindings wrote down (see the config); returns how
        many ran. Nothing to do when sway runs as this user: the binding ran the command."""
        if not self.user:
            return 0
        try:
            lines = self.bound_commands.read_text().split()
        except OSError:
            return 0
        self.bound_commands.unlink()
        for arguments in lines:
            result = subprocess.run([LINNARO, arguments], env=self.env(), capture_output=True,
                                    text=True, timeout=30)
            if result.returncode != 0:
                raise AssertionError(f"linnaro {arguments} exited {result.returncode}: "
                                     f"{result.stderr}")
        return len(lines)

    def focus(self, criteria):
        self.swaymsg(f"[{criteria}] focus")

    # --- keys -------------------------------------------------------------------------------
    def key(self, *modifiers_and_key):
        """Presses modifiers (ctrl, alt, shift, logo) and a key: key("ctrl", "alt", "m")."""
        self.keyboard.tap(*modifiers_and_key)

    def hold(self, *modifiers, seconds=30):
        """Holds the modifiers until the returned HeldKeys is released, or for seconds."""
        return HeldKeys(self.keyboard, modifiers, seconds)

    # --- screenshots ------------------------------------------------------------------------
    def screenshot(self, name):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        path = ARTIFACTS / f"{name}.png"
        if shutil.which("grim"):
            subprocess.run(["grim", str(path)], env=self.env(), check=True, capture_output=True)
        return path

    def close(self):
        super().close()
        if getattr(self, "sway_log", None):
            self.sway_log.close()
        if getattr(self, "compositor_dir", None):
            shutil.rmtree(self.compositor_dir, ignore_errors=True)


class SessionBus:
    """The rig's session bus as the tray sees it: the StatusNotifierItems that swaybar hosts and
    their menus (com.canonical.dbusmenu), which the bar shows when the icon is clicked."""

    WATCHER = "org.kde.StatusNotifierWatcher"

    def __init__(self, session):
        import dbus  # python3-dbus, only the tray tests need it
        self.dbus = dbus
        self.bus = dbus.bus.BusConnection(session.bus_address)

    def tray_items(self):
        try:
            watcher = self.bus.get_object(self.WATCHER, "/StatusNotifierWatcher")
            return [str(item) for item in watcher.Get(
                self.WATCHER, "RegisteredStatusNotifierItems",
                dbus_interface="org.freedesktop.DBus.Properties")]
        except self.dbus.exceptions.DBusException:
            return []

    def _item(self, item):
        # Items are registered as "<bus name><object path>" or as a bus name alone.
        name, slash, path = item.partition("/")
        return self.bus.get_object(name, slash + path if slash else "/StatusNotifierItem")

    def menu_items(self, item):
        """(id, label) of the item's menu entries, in order."""
        obj = self._item(item)
        menu_path = obj.Get("org.kde.StatusNotifierItem", "Menu",
                            dbus_interface="org.freedesktop.DBus.Properties")
        menu = self.bus.get_object(obj.bus_name, menu_path)
        # As a bar does before showing the menu: the program refreshes its titles then.
        menu.AboutToShow(0, dbus_interface="com.canonical.dbusmenu")
        _, layout = menu.GetLayout(0, -1, [], dbus_interface="com.canonical.dbusmenu")
        entries = []
        for child in layout[2]:
            entries.append((int(child[0]), str(child[1].get("label", ""))))
        return menu, entries

    def click(self, item, label):
        """Clicks the menu entry whose label is label (mnemonics ignored)."""
        menu, entries = self.menu_items(item)
        for entry_id, entry_label in entries:
            if entry_label.replace("_", "") == label:
                menu.Event(entry_id, "clicked", self.dbus.Int32(0, variant_level=1),
                           self.dbus.UInt32(0), dbus_interface="com.canonical.dbusmenu")
                return
        raise AssertionError(f"no {label!r} in {entries}")

    # --- the stand-in portal (tests/hotkey/stand_in_portal.py) ------------------------------
    PORTAL = "org.freedesktop.portal.Desktop"

    def portal_bindings(self):
        """(session, shortcut id, preferred trigger) bound at the stand-in portal."""
        try:
            portal = self.bus.get_object(self.PORTAL, "/org/freedesktop/portal/desktop")
            return [(str(b[0]), str(b[1]), str(b[2]))
                    for b in portal.Bindings(dbus_interface="org.linnaro.StandIn")]
        except self.dbus.exceptions.DBusException:
            return []

    def portal_press(self, session, shortcut_id):
        portal = self.bus.get_object(self.PORTAL, "/org/freedesktop/portal/desktop")
        portal.Press(self.dbus.ObjectPath(session), shortcut_id,
                     dbus_interface="org.linnaro.StandIn")

    def portal_release(self, session, shortcut_id):
        portal = self.bus.get_object(self.PORTAL, "/org/freedesktop/portal/desktop")
        portal.Release(self.dbus.ObjectPath(session), shortcut_id,
                       dbus_interface="org.linnaro.StandIn")


STAND_IN_PORTAL = Path(__file__).resolve().parents[1] / "hotkey/stand_in_portal.py"


def start_stand_in_portal(session):
    """Puts the stand-in GlobalShortcuts portal on the rig's session bus."""
    import sys
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=session.bus_address)
    process = subprocess.Popen([sys.executable, str(STAND_IN_PORTAL)], env=env)
    session.processes.append(process)
    bus = SessionBus(session)
    wait_for(lambda: bus.bus.name_has_owner(SessionBus.PORTAL), what="the stand-in portal")
    return bus
