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
import sys

import pyatspi

from bus import BUTTON, TEXT, WINDOW, application, british_window, descendants, named, press, start, wait_for

PROGRAM = sys.argv[1]
program = start(PROGRAM)
try:
    app = wait_for("the program on the bus", application)
    main, window = british_window(app)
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
