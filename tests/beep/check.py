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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from bus import BUTTON, DEADLINE, TEXT, application, british_window, named, press, start, wait_for  # noqa: E402

PROGRAM, LISTENER = sys.argv[1:3]
listener = subprocess.Popen([LISTENER, "Ошибка"], stdout=subprocess.PIPE, text=True)
if listener.stdout.readline().strip() != "listening":
    sys.exit("the bell listener did not start")
program = start(PROGRAM)
try:
    app = wait_for("the program on the bus", application)
    _, window = british_window(app)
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
