#!/usr/bin/python3
"""The real program's data-error notice rings the desktop's bell once: the
program started as a user starts it, worked through the accessibility bus
(a goal, OK, letters in the distance box, "фокус"), while bells_before_window
counts the X server's bells until the notice's window is mapped.
    check.py PROGRAM BELLS_BEFORE_WINDOW     (through accessibility/run.sh)"""
import os
import subprocess
import sys
import time

import pyatspi

PROGRAM, LISTENER = sys.argv[1:3]
DEADLINE = time.monotonic() + 60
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
        if child is not None:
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
        if action.getName(i) in ("Press", "press", "click"):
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


listener = subprocess.Popen([LISTENER, "Ошибка"], stdout=subprocess.PIPE, text=True)
if listener.stdout.readline().strip() != "listening":
    sys.exit("the bell listener did not start")
env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
           LC_ALL="ru_RU.UTF-8", LANG="ru_RU.UTF-8", QT_QPA_PLATFORM="xcb")
program = subprocess.Popen([PROGRAM], env=env)
try:
    app = wait_for("the program on the bus", application)
    main = wait_for("the main window", named(app, os.environ["LENSCALC_TITLE"], WINDOW))
    press(wait_for("the goal", named(main, "Обнаружение человека")))
    press(wait_for("OK", named(main, "ОК", BUTTON)))
    window = wait_for("the British window", named(app, "Рекомендации Британского МВД", WINDOW))
    distance = wait_for("the distance box", named(window, "Расстояние до объекта (м)", TEXT))
    if not distance.queryEditableText().setTextContents("десять"):
        sys.exit("could not type into the distance box")
    press(wait_for("the button фокус", named(window, "фокус", BUTTON)))
    try:
        bells = listener.communicate(timeout=max(1, DEADLINE - time.monotonic()))[0].strip()
    except subprocess.TimeoutExpired:
        sys.exit("no window \"Ошибка\" appeared")
    if bells != "1":
        sys.exit("the data-error notice rang the bell %s times, not once" % bells)
    print("the data-error notice rang the bell once")
finally:
    listener.kill()
    program.terminate()
    program.wait(timeout=10)
