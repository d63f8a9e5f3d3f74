#!/usr/bin/python3
"""Starts the real program on the accessibility bus and works it the way a
screen reader user does: find the main window and the menu by their names,
choose a goal, press OK, then in the calculation window find the distance box
and the focal-length result by their accessible names, press "фокус" through
its accessibility action and read the result."""
import os
import subprocess
import sys
import time

import pyatspi

PROGRAM = sys.argv[1]
DEADLINE = time.monotonic() + 60


# A top-level window of Qt's is a frame, or a filler when it is a plain widget.
WINDOW = (pyatspi.ROLE_FRAME, pyatspi.ROLE_FILLER, pyatspi.ROLE_WINDOW)
BUTTON = (pyatspi.ROLE_PUSH_BUTTON,)
TEXT = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)


def wait_for(what, find):
    while time.monotonic() < DEADLINE:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    sys.exit("not found: " + what)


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


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
           LC_ALL="ru_RU.UTF-8", LANG="ru_RU.UTF-8", QT_QPA_PLATFORM="xcb")
program = subprocess.Popen([PROGRAM], env=env)
try:
    app = wait_for("the program on the bus", application)
    main = wait_for("the main window", named(app, os.environ["LENSCALC_TITLE"], WINDOW))
    wait_for("the menu Критерий", named(main, "Критерий"))
    press(wait_for("the goal", named(main, "Обнаружение человека")))
    press(wait_for("OK", named(main, "ОК", BUTTON)))
    window = wait_for("the British window", named(app, "Рекомендации Британского МВД", WINDOW))
    distance = wait_for("the distance box", named(window, "Расстояние до объекта (м)", TEXT))
    text = distance.queryText().getText(0, -1)
    if text != "10":
        sys.exit("distance reads %r" % text)
    fokus = wait_for("the result box", named(window, "Значение f (мм)", TEXT))
    press(wait_for("the button фокус", named(window, "фокус", BUTTON)))

    def result():
        value = fokus.queryText().getText(0, -1)
        return value if value.strip() else None
    value = wait_for("a focal length", result)
    if value not in ("2,1", "2.1"):
        sys.exit("Фокус reads %r" % value)
    print("screen reader found the windows and read f =", value)
finally:
    program.terminate()
    program.wait(timeout=10)
