#!/usr/bin/python3
"""Start-up benchmark: starts a program on the X display, measures the time
until its first window is mapped and painted (its blue text is on the
screen), and its peak resident memory then; closes it and starts the next.
The calculator and the baseline take turns, so that both meet the same
machine. Prints medians and the ratios calculator/baseline."""
import os
import re
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display

RUNS = int(os.environ.get("RUNS", "15"))
BLUE = re.compile(rb"[\xfa-\xff][\x00-\x10][\x00-\x10]", re.S)  # B, G, R bytes of a pixel


def painted_window(d, pid, pid_atom):
    for window in d.screen().root.query_tree().children:
        try:
            prop = window.get_full_property(pid_atom, X.AnyPropertyType)
            if prop is None or prop.value[0] != pid:
                continue
            if window.get_attributes().map_state != X.IsViewable:
                continue
            geometry = window.get_geometry()
            data = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                    0xFFFFFFFF).data
        except Exception:
            continue
        for match in BLUE.finditer(data):
            if match.start() % 4 == 0:
                return True
    return False


def peak_rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_start(program, d, pid_atom):
    start = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not painted_window(d, process.pid, pid_atom):
            if process.poll() is not None:
                sys.exit("%s ended before it showed a window" % program)
            if time.monotonic() - start > 30:
                sys.exit("%s showed no painted window in 30 s" % program)
            time.sleep(0.001)
        elapsed = time.monotonic() - start
        rss = peak_rss_kib(process.pid)
    finally:
        # Closed the way a user closes it; the program has no quit of its own.
        process.send_signal(signal.SIGTERM)
        process.wait()
    return elapsed, rss


def main():
    program, baseline = sys.argv[1], sys.argv[2]
    d = display.Display()
    pid_atom = d.intern_atom("_NET_WM_PID")
    times = {program: [], baseline: []}
    memory = {program: [], baseline: []}
    one_start(program, d, pid_atom)  # warm the file cache for both
    one_start(baseline, d, pid_atom)
    for _ in range(RUNS):
        for name in (program, baseline):
            elapsed, rss = one_start(name, d, pid_atom)
            times[name].append(elapsed)
            memory[name].append(rss)
    t_prog, t_base = statistics.median(times[program]), statistics.median(times[baseline])
    m_prog, m_base = statistics.median(memory[program]), statistics.median(memory[baseline])
    print("runs: %d each, medians" % RUNS)
    print("time to first painted window: lenscalc %.1f ms, baseline %.1f ms, ratio %.2f"
          % (t_prog * 1000, t_base * 1000, t_prog / t_base))
    print("peak resident memory:         lenscalc %.1f MiB, baseline %.1f MiB, ratio %.2f"
          % (m_prog / 1024, m_base / 1024, m_prog / m_base))


if __name__ == "__main__":
    main()
