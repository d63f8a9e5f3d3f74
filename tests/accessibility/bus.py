"""What the checks on the accessibility bus share: the real program started
as a user starts it, in Russian, and its windows and controls found as a
screen reader finds them, by role and name, within a minute of the start."""
import os
import subprocess
import time

import pyatspi

DEADLINE = time.monotonic() + 60

# A window reads as a frame, a message box as a dialog or alert.
WINDOW = (pyatspi.ROLE_FRAME,)
BUTTON = (pyatspi.ROLE_PUSH_BUTTON,)
TEXT = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)


def wait_for(what, find):
    while time.monotonic() < DEADLINE:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    raise SystemExit("not found: " + what)


def descendants(node):
    try:
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return
    for child in children:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(root, name, role=None):
    def find():
        for node in descendants(root):
            try:
                if node.name == name and (role is None or node.getRole() in role):
                    return node
            except Exception:
                continue
        return None
    return find


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
            action.doAction(i)
            return
    action.doAction(0)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "lenscalc":
            return app
    return None


def start(program):
    """The program on the bus, in Russian, under X11."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               LC_ALL="ru_RU.UTF-8", LANG="ru_RU.UTF-8", QT_QPA_PLATFORM="xcb")
    return subprocess.Popen([program], env=env)


def british_window(app):
    """The main window, and the British window opened through its goal and OK."""
    main = wait_for("the main window", named(app, os.environ["LENSCALC_TITLE"], WINDOW))
    wait_for("the menu Критерий", named(main, "Критерий"))
    press(wait_for("the goal", named(main, "Обнаружение человека")))
    press(wait_for("OK", named(main, "ОК", BUTTON)))
    return main, wait_for("the British window", named(app, "Рекомендации Британского МВД", WINDOW))
