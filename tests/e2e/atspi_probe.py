"""Reads the program's accessibility tree over AT-SPI, run in its own process on the session's
bus: `tree` prints every object of the application as JSON (role, name, depth, actions);
`press NAME [N]` presses the Nth (from 0) object so named through its action and prints the names the
program's notifications took within a few seconds; `where NAME [N]` prints its screen rectangle;
`menu` waits for a menu to open and get a focused item (menus are not in the application's tree,
a screen reader meets them through these events) and prints its items' names."""
import json
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Linnaro"


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == APP:
            return app
    return None


def walk(node, depth=0):
    yield node, depth
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def tree():
    app = application()
    if app is None:
        print(json.dumps({"error": "no application"}))
        return 1
    for node, depth in walk(app):
        print(json.dumps({"role": node.getRoleName(), "name": node.name, "depth": depth,
                          "actions": actions(node)}))
    return 0


def named(name, nth):
    app = application()
    found = [node for node, _ in walk(app) if node.name == name] if app is not None else []
    if nth < len(found):
        return found[nth]
    print(json.dumps({"error": f"nothing named {name!r}"}))
    return None


def where(name, nth=0):
    target = named(name, nth)
    if target is None:
        return 1
    extents = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(json.dumps({"x": extents.x, "y": extents.y, "width": extents.width,
                      "height": extents.height}))
    return 0


def press(name, nth=0, seconds=5.0):
    target = named(name, nth)
    if target is None:
        return 1
    heard = []

    def listen(event):
        source = event.source
        if source is not None and source.getRoleName() == "notification":
            heard.append(source.name)

    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name")
    target.queryAction().doAction(0)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not heard:
        # Events arrive through the main loop; iterate it until one came or time is up.
        if not GLib.MainContext.default().iteration(False):
            time.sleep(0.02)
    print(json.dumps({"announced": heard}))
    return 0


def children(node):
    found = (node.getChildAtIndex(index) for index in range(node.childCount))
    return [child for child in found if child is not None]


def menu(seconds=20.0):
    heard = []

    def listen(event):
        source = event.source
        if heard or source is None or not event.detail1:
            return
        if source.getRoleName().endswith("menu item"):
            source = source.parent
        if source is not None and source.getRoleName() in ("menu", "popup menu"):
            heard.append([child.name for child in children(source)])

    for kind in ("object:state-changed:showing", "object:state-changed:focused"):
        pyatspi.Registry.registerEventListener(listen, kind)
    print(json.dumps({"listening": True}), flush=True)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not heard:
        if not GLib.MainContext.default().iteration(False):
            time.sleep(0.02)
    print(json.dumps({"menu": heard[0] if heard else None}))
    return 0 if heard else 1


if __name__ == "__main__":
    if sys.argv[1] == "menu":
        sys.exit(menu())
    if sys.argv[1] == "tree":
        sys.exit(tree())
    command = where if sys.argv[1] == "where" else press
    sys.exit(command(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 0))
