"""Runs the real Linnaro under Xvfb with a compositor and a window manager, and drives it the way a
person would: xdotool for keys and the mouse, xclip for the clipboard, `import` for screenshots.

Every wait polls a condition against a deadline; nothing sleeps for a fixed time."""

import configparser
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

LINNARO = os.environ.get("LINNARO_BIN", str(Path(__file__).resolve().parents[2] / "build/bin/linnaro"))
ARTIFACTS = Path(os.environ.get("LINNARO_E2E_ARTIFACTS", tempfile.gettempdir() + "/linnaro-e2e"))
TOOLS = os.environ.get("LINNARO_TOOLS", str(Path(LINNARO).parent))
DEADLINE = float(os.environ.get("LINNARO_E2E_DEADLINE", "20"))


def wait_for(condition, timeout=DEADLINE, what="condition"):
    """Polls condition() until it returns something truthy; fails the test after timeout."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


# Enabled items of the tray menu and of the history panel's gear menu, in order: keyboard
# navigation skips section titles and separators.
MENU_KEYS = ["toggle", "history", "copyAll", "export", "eye", "hold", "once", "always", "holdKey",
             "shortcut", "tool", "stay", "fade", "snap", "snapEdges", "points", "pixels", "units",
             "calibrate", "launchAtLogin", "showInDock", "tutorial", "quit"]
GEAR_KEYS = ["hold", "once", "always", "holdKey", "shortcut", "tool", "stay", "fade", "snap",
             "snapEdges", "points", "pixels", "units", "calibrate", "copyAll", "export",
             "launchAtLogin", "showInDock", "tutorial"]


def menu_steps(keys, item):
    """The Down presses that select item in a freshly opened menu."""
    return ["Down"] * (keys.index(item) + 1)


class Session:
    """One X server with its compositor, window manager and a private home for the program."""

    def __init__(self, screens=((1280, 800),), compositor=True, window_manager=True, tray=False,
                 scale=None, environment=None, tray_tint=None, dpi=None, randr=True):
        """screens: (width, height) of each monitor, laid out left to right, top-aligned.
        window_manager: "openbox", "i3" (a tiling manager), or a false value for none.
        tray_tint: an opaque tray background such as "0xDCDAD5" (a light tray), else trayer's own.
        dpi, randr: the server's density gives its screen's size in millimetres (96 dpi by
        default: 1280 x 800 pixels are 339 x 212 mm); randr=False starts it without RandR, as some
        remote and virtual displays are, with one screen (a low dpi makes the size implausible)."""
        self.home = Path(tempfile.mkdtemp(prefix="linnaro-e2e-"))
        self.processes = []
        self.app = None
        self.scale = scale
        self.extra_env = environment or {}
        self._start_server(screens, dpi, randr)
        if window_manager:
            self._spawn(self._window_manager_command("openbox" if window_manager is True
                                                     else window_manager))
            wait_for(self._wm_ready, what="window manager")
        if compositor:
            self._spawn(["xcompmgr", "-n"])
            wait_for(self._compositor_ready, what="compositor")
        self.tray = self.start_tray(tray_tint) if tray else None

    def start_tray(self, tint=None):
        """trayer in the top-right corner; tint gives it a solid colour such as "0xDCDAD5"."""
        colours = (["--transparent", "true", "--alpha", "0", "--tint", tint] if tint
                   else ["--transparent", "false"])
        tray = self._spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype",
                            "request", "--height", "24", *colours])
        wait_for(lambda: self.selection_owner("_NET_SYSTEM_TRAY_S0"), what="tray host")
        return tray

    # --- X server -------------------------------------------------------------------------------
    def _start_server(self, screens, dpi=None, randr=True):
        read_fd, write_fd = os.pipe()
        width = sum(w for w, _ in screens)
        height = max(h for _, h in screens)
        args = ["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp", "-noreset",
                "-screen", "0", f"{width}x{height}x24"]
        if dpi:
            args += ["-dpi", str(dpi)]
        if not randr:
            args += ["-extension", "RANDR"]
        server = subprocess.Popen(args, pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.processes.append(server)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        if len(screens) > 1:
            # Several monitors on one X screen, as a multi-head desktop has them (RandR 1.5).
            x = 0
            for index, (w, h) in enumerate(screens):
                self.run("xrandr", "--setmonitor", f"linnaro-{index}", f"{w}/{w // 4}x{h}/{h // 4}+{x}+0",
                         "screen" if index == 0 else "none")
                x += w

    def env(self):
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display,
            "HOME": str(self.home),
            "XDG_CONFIG_HOME": str(self.home / "config"),
            "XDG_DATA_HOME": str(self.home / "data"),
            "XDG_CACHE_HOME": str(self.home / "cache"),
            "XDG_RUNTIME_DIR": str(self.home / "runtime"),
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
        })
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        env.update(self.extra_env)
        (self.home / "runtime").mkdir(mode=0o700, exist_ok=True)
        return env

    def _spawn(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def run(self, *args, check=True):
        return subprocess.run(args, env=self.env(), capture_output=True, text=True, check=check)

    def _window_manager_command(self, name):
        if name == "openbox":
            return ["openbox", "--sm-disable"]
        if name == "i3":
            # A bare configuration: no bar, no wizard, every new window tiled as i3 does by default.
            config = self.home / "i3.config"
            config.write_text("# i3 config file (v4)\nfont pango:monospace 8\n")
            return ["i3", "-c", str(config)]
        raise ValueError(f"unknown window manager {name}")

    def _wm_ready(self):
        out = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout
        return "window id" in out

    def _compositor_ready(self):
        # A running compositor owns the _NET_WM_CM_S0 selection.
        return self.selection_owner("_NET_WM_CM_S0")

    def selection_owner(self, selection):
        tool = Path(TOOLS) / "x11-selection-owner"
        return self.run(str(tool), selection, check=False).returncode == 0

    # --- the program ----------------------------------------------------------------------------
    def settings_path(self):
        return self.home / "config/Linnaro/Linnaro.conf"

    def history_path(self):
        return self.home / "data/Linnaro/history.json"

    def write_settings(self, values):
        path = self.settings_path()
        path.parent.mkdir(parents=True, exist_ok=True)
        lines = ["[General]"] + [f"{key}={value}" for key, value in values.items()]
        path.write_text("\n".join(lines) + "\n")

    def settings(self):
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        if self.settings_path().exists():
            parser.read(self.settings_path())
        return dict(parser["General"]) if parser.has_section("General") else {}

    def history(self):
        try:
            return json.loads(self.history_path().read_text())
        except (OSError, ValueError):
            return None

    def launch(self, *args, seen_onboarding=True, prefix=()):
        """prefix: a command the program runs under, such as a tracer."""
        if seen_onboarding and "hasSeenOnboarding" not in self.settings():
            current = self.settings()
            current["hasSeenOnboarding"] = "true"
            self.write_settings(current)
        self.log = open(self.home / "linnaro.log", "w")
        self.app = subprocess.Popen([*prefix, LINNARO, *args], env=self.env(), stdout=self.log,
                                    stderr=subprocess.STDOUT)
        self.processes.append(self.app)
        wait_for(self._app_ready, what="Linnaro to start")
        return self.app

    def _app_ready(self):
        if self.app.poll() is not None:
            raise AssertionError(f"Linnaro exited with {self.app.returncode}: {self.log_text()}")
        # The program's X client announces itself through the WM_CLASS of its leader window.
        return bool(self.window_ids(class_name="linnaro", only_visible=False))

    def log_text(self):
        try:
            return (self.home / "linnaro.log").read_text()
        except OSError:
            return ""

    # --- X queries and input --------------------------------------------------------------------
    def window_ids(self, name=None, class_name=None, only_visible=True):
        args = ["xdotool", "search"]
        if only_visible:
            args.append("--onlyvisible")
        if name is not None:
            args += ["--name", name]
        elif class_name is not None:
            args += ["--class", class_name]
        out = self.run(*args, check=False).stdout.split()
        return [int(window) for window in out]

    def program_windows(self, title, only_visible=True):
        """The program's own windows whose title is exactly title (xdotool's name search misses
        some, such as the tray icon)."""
        found = []
        for window in self.window_ids(class_name="linnaro", only_visible=only_visible):
            name = self.run("xdotool", "getwindowname", str(window), check=False).stdout.strip()
            if name == title:
                found.append(window)
        return found

    def window_geometry(self, window):
        out = self.run("xdotool", "getwindowgeometry", "--shell", str(window)).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def tray_icon_center(self):
        """The middle of the program's tray icon, once a tray has embedded it."""
        # In X pixels: twice as large at scale 2.
        largest = 32 * (self.scale or 1)
        for window in self.program_windows("Linnaro"):
            x, y, width, height = self.window_geometry(window)
            if width <= largest and height <= largest:
                return x + width // 2, y + height // 2
        return None

    def open_tray_menu(self):
        """Clicks the tray icon; the menu is the new window of the program of a menu's height
        (the history panel may be as large as a menu)."""
        icon = wait_for(self.tray_icon_center, what="tray icon")
        before = set(self.window_ids(class_name="linnaro"))
        self.xdotool("mousemove", *icon)
        self.xdotool("click", 1)

        def menu():
            for window in set(self.window_ids(class_name="linnaro")) - before:
                if self.window_geometry(window)[3] > 300 * (self.scale or 1):
                    return window
            return None
        return wait_for(menu, what="tray menu")

    def choose_from_tray(self, item):
        """Opens the tray menu and picks an item of MENU_KEYS with the keyboard."""
        menu = self.open_tray_menu()
        self.xdotool("key", *menu_steps(MENU_KEYS, item), "Return")
        wait_for(lambda: menu not in self.window_ids(class_name="linnaro"), what="menu to close")

    def tray_menu_window(self):
        """The tray menu while it is open."""
        k = self.scale or 1
        for window in self.window_ids(class_name="linnaro"):
            x, y, width, height = self.window_geometry(window)
            if 150 * k < width < 600 * k and height > 300 * k:
                return window
        return None

    def xdotool(self, *args):
        return self.run("xdotool", *[str(arg) for arg in args])

    def click(self, point):
        """Moves the pointer to point and clicks once, as a person does: the caller then waits for
        what the click shows. Whatever must be on screen for the click to land (a window mapped,
        a panel shown) is waited for before, never made up for by clicking again."""
        self.xdotool("mousemove", int(point[0]), int(point[1]))
        self.xdotool("click", 1)

    def warp_pointer(self, point):
        """Jumps the pointer to point as automation tools do (XWarpPointer): no raw motion."""
        self.run(str(Path(TOOLS) / "x11-warp-pointer"), str(int(point[0])), str(int(point[1])))

    def window_of_size(self, size, title="Linnaro"):
        """(window, geometry) of the program's window of that title and (width, height)."""
        for window in self.program_windows(title):
            geometry = self.window_geometry(window)
            if geometry[2:] == tuple(size):
                return window, geometry
        return None

    def escape_closes(self, title):
        """Waits for the program's window of that title to have the keyboard, presses Esc once
        and waits for the window to close."""
        window = wait_for(lambda: self.program_windows(title), what=f"the {title} window")[0]
        wait_for(lambda: self.focused_window() == str(window), what=f"{title} to have the keyboard")
        self.xdotool("key", "Escape")
        wait_for(lambda: not self.program_windows(title), what=f"Esc to close {title}")

    def focused_window(self):
        return self.run("xdotool", "getwindowfocus", check=False).stdout.strip()

    def clipboard(self):
        result = self.run("xclip", "-o", "-selection", "clipboard", check=False)
        return result.stdout if result.returncode == 0 else None

    def set_clipboard(self, text):
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True,
                       env=self.env(), check=True, timeout=10)

    def screenshot(self, name):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        path = ARTIFACTS / f"{name}.png"
        self.run("import", "-window", "root", str(path))
        return path

    def window_shape(self, window):
        """The rectangles (x, y, width, height) of a window's bounding shape, in its own native
        pixels; the whole window when it has no shape."""
        out = self.run(str(Path(TOOLS) / "x11-window-shape"), str(window)).stdout
        return [tuple(int(v) for v in line.split()) for line in out.splitlines() if line.strip()]

    def pixels_rgb(self, png, x, y, width, height):
        """The 8-bit (r, g, b) of every pixel of an area of a screenshot, row by row."""
        data = subprocess.run(["convert", str(png), "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                               "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]

    def pixel_rgb(self, png, x, y):
        """The 8-bit (r, g, b) of one pixel of a screenshot."""
        data = subprocess.run(["convert", str(png), "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
                              capture_output=True, check=True).stdout
        return tuple(data[:3])

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        if getattr(self, "log", None):
            self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)


class E2ETestCase(unittest.TestCase):
    """Gives each test a fresh session; subclasses set SESSION_ARGS to change the screens etc."""

    SESSION_ARGS = {}
    desktop = None  # the desktop it runs on, set by on_desktops

    def setUp(self):
        self.session = Session(**self.SESSION_ARGS)
        self.addCleanup(self.session.close)


# --- the matrix of desktops ---------------------------------------------------------------------
class Desktop:
    """One kind of desktop people run: a short name for test names, and the Session arguments
    that make it."""

    def __init__(self, name, **session_args):
        self.name = name
        self.session_args = session_args

    @property
    def scale(self):
        """Device pixels per point the program sees on the first screen."""
        return self.session_args.get("scale") or 1

    @property
    def compositor(self):
        return self.session_args.get("compositor", True)

    def native(self, point):
        """A point in the program's points on the first screen, in X (device) pixels."""
        return tuple(int(round(v * self.scale)) for v in point)

    def __repr__(self):
        return self.name


OPENBOX_COMPOSITED = Desktop("openbox_xcompmgr", window_manager="openbox", compositor=True)
OPENBOX_PLAIN = Desktop("openbox_no_compositor", window_manager="openbox", compositor=False)
I3_PLAIN = Desktop("i3_no_compositor", window_manager="i3", compositor=False)
I3_COMPOSITED = Desktop("i3_xcompmgr", window_manager="i3", compositor=True)
# Twice the default screen's pixels, so the program sees the same 1280 x 800 points.
SCALE2_COMPOSITED = Desktop("openbox_xcompmgr_scale2", window_manager="openbox", compositor=True,
                            scale=2, screens=((2560, 1600),))
SCALE2_PLAIN = Desktop("openbox_no_compositor_scale2", window_manager="openbox", compositor=False,
                       scale=2, screens=((2560, 1600),))

# Every desktop the per-desktop checks run on. Each adds a few seconds per test: keep suites that
# do not depend on the desktop on the default session only.
EVERY_DESKTOP = (OPENBOX_COMPOSITED, OPENBOX_PLAIN, I3_PLAIN, I3_COMPOSITED, SCALE2_COMPOSITED,
                 SCALE2_PLAIN)


def on_desktops(*desktops):
    """Class decorator running an E2ETestCase class once per desktop.

        @on_desktops(*EVERY_DESKTOP)
        class PinTest(E2ETestCase):
            def test_pin(self):
                self.desktop.native((300, 400))  # where the program's point 300, 400 lies

    makes PinTest_openbox_xcompmgr, PinTest_i3_no_compositor, ... in the class's module, each with
    the desktop's Session arguments merged over the class's SESSION_ARGS, so a failure names its
    desktop and `python3 -m unittest test_x.PinTest_i3_no_compositor` runs just one. The
    decorated name itself is left empty (None) so the plain class is not collected as well."""
    def make(cls):
        module = sys.modules[cls.__module__]
        for desktop in desktops:
            name = f"{cls.__name__}_{desktop.name}"
            variant = type(name, (cls,), {
                "SESSION_ARGS": {**cls.SESSION_ARGS, **desktop.session_args},
                "desktop": desktop,
                "__qualname__": name,
                "__module__": cls.__module__,
            })
            setattr(module, name, variant)
        return None
    return make
