#!/usr/bin/python3
"""Starts the real program on the accessibility bus and works it the way a
screen reader user does: find the main window and the menu by their names,
choose a goal, press OK, then in the calculation window find the distance box
and the focal-length result by their accessible names, press "фокус" through
its accessibility action and read the result. Then it opens the other
calculation windows and checks how each reads: a window (frame) named by its
title, and each frame of controls once, named by its caption; and the
actions are described in Russian, as the program's own start sets up."""
import os
import subprocess
import sys
import time

import pyatspi

PROGRAM = sys.argv[1]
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

    # Qt's own texts in Russian: the description of a button's action.
    action = wait_for("фокус", named(window, "фокус", BUTTON)).queryAction()
    described = [action.getDescription(i) for i in range(action.nActions)
                 if action.getName(i) == "Press"]
    if described != ["Выполняет действие"]:
        sys.exit("the action Press of фокус is described as %r" % described)

    # The other windows, each through its goal and OK.
    titles = {"Рекомендации Британского МВД"}
    for goal, title in (("Рекомендации ГУВО", "Рекомендации ГУВО"),
                        ("Различение объекта", "Критерий Джонсона"),
                        ("...высоте экрана", "Изображение объекта равно высоте экрана")):
        press(wait_for("the goal " + goal, named(main, goal)))
        press(wait_for("OK", named(main, "ОК", BUTTON)))
        wait_for("the window " + title, named(app, title, WINDOW))
        titles.add(title)

    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    seen = sorted((w.getRoleName(), w.name) for w in windows)
    expected = sorted([("frame", os.environ["LENSCALC_TITLE"])] + [("frame", t) for t in titles])
    if seen != expected:
        sys.exit("the windows read %r, not %r" % (seen, expected))
    for w in windows:
        if w.name not in titles:
            continue
        nodes = [(n.getRole(), n.name) for n in descendants(w)]
        inner = [name for role, name in nodes if role == pyatspi.ROLE_FRAME]
        if inner:
            sys.exit("%s holds frames, as windows in a window: %r" % (w.name, inner))
        groups = [name for role, name in nodes if role == pyatspi.ROLE_PANEL]
        if not groups or not all(groups):
            sys.exit("%s has a frame of controls without a name: %r" % (w.name, groups))
        for caption in groups:
            named_so = [str(role) for role, name in nodes if name == caption]
            if len(named_so) != 1:
                sys.exit("in %s, %d objects read %r: %s" % (w.name, len(named_so), caption,
                                                            ", ".join(named_so)))
        print(w.name, "reads as a frame, its groups once each:", ", ".join(groups))
finally:
    program.terminate()
    program.wait(timeout=10)
