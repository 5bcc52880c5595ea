#!/usr/bin/env python3
"""The running program against the floor, side by side (and against the
same floor showing Chinese captions), under Xvfb (xcb) with
JWM: start-up to the first frame, idle CPU per minute (the program's and the
X server's), and peak memory, each a median over several runs, with the
ratio ptquery / floor taken pair by pair.

Usage: bench/app/run.py [build dir] [--runs N] [--idle-seconds S] [--cycles C]
                        [--start-only] [--before BUILD_DIR]
Run by hand on an otherwise idle machine; never part of the tests.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "desktop"))
from real_window_test import Display, wait_for  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

PROGRAMS = {
    # name: (binary below the build dir, main title, second-window title,
    #        where its second-window button is, where the second window's close button is)
    "ptquery": ("app/ptquery", "压力-温度对照查询", "关于本软件", (244, 20), (196, 284)),
    "floor": ("bench/app/ptquery_floor", "floor", "floor second", (244, 20), (196, 284)),
    # The same floor showing Chinese captions in the desktop's default font.
    "floor-zh": ("bench/app/ptquery_floor --chinese", "floor", "floor second", (244, 20), (196, 284)),
}


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def memory_kib(pid, key):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


class Running:
    def __init__(self, display, build, name):
        binary, self.title, self.second_title, self.open_at, self.close_at = PROGRAMS[name]
        self.display = display
        env = dict(display.env, QT_QPA_PLATFORM="xcb")
        command = binary.split()
        self.process = subprocess.Popen([os.path.join(build, command[0])] + command[1:], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = display.window(self.title, self.process.pid)

    def open_second(self):
        self.display.click(self.window, *self.open_at)
        return self.display.window(self.second_title, self.process.pid)

    def close_second(self, second):
        self.display.click(second, *self.close_at)
        wait_for(lambda: not self.display.run("xdotool", "search", "--all", "--pid",
                                              str(self.process.pid), "--name",
                                              "^" + self.second_title + "$").strip(), 5, 0.02)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def start_up(display, build, name):
    binary, title = PROGRAMS[name][0], PROGRAMS[name][1]
    probe = os.path.join(build, "bench/app/ptquery_first_frame")
    env = dict(display.env, QT_QPA_PLATFORM="xcb")
    # The text box's far end is white once the window has been drawn.
    command = binary.split()
    out = subprocess.run([probe, "ffffff", "185", "57", title, "--", os.path.join(build, command[0])] + command[1:],
                         env=env, capture_output=True, text=True)
    frame, mapped = (float(v) for v in out.stdout.split())
    return frame, frame - mapped


def idle(display, build, name, seconds, both):
    running = Running(display, build, name)
    if both:
        running.open_second()
    time.sleep(2)
    server = display.server.pid
    program0, server0 = cpu_seconds(running.process.pid), cpu_seconds(server)
    time.sleep(seconds)
    program1, server1 = cpu_seconds(running.process.pid), cpu_seconds(server)
    running.stop()
    scale = 60.0 / seconds
    return (program1 - program0) * scale, (server1 - server0) * scale


def memory(display, build, name, cycles):
    running = Running(display, build, name)
    time.sleep(1.5)
    pid = running.process.pid
    after_start = memory_kib(pid, "VmHWM")
    # The first opening loads the second window's fonts and caches; growth is
    # what comes after it.
    second = running.open_second()
    if second:
        running.close_second(second)
    time.sleep(0.5)
    after_first = memory_kib(pid, "VmRSS")
    for _ in range(cycles):
        second = running.open_second()
        if second:
            running.close_second(second)
    time.sleep(1)
    after_cycles = memory_kib(pid, "VmHWM")
    rss = memory_kib(pid, "VmRSS")
    running.stop()
    return after_start, after_first, after_cycles, rss


def pairwise(results, key, floor):
    ratios = [p / f for p, f in zip(results["ptquery"][key], results[floor][key]) if f > 0]
    return statistics.median(ratios) if ratios else float("nan")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/default")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=20)
    parser.add_argument("--cycles", type=int, default=100)
    parser.add_argument("--start-only", action="store_true", help="measure start-up alone")
    parser.add_argument("--before", help="the build folder of an earlier version, measured alongside")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if args.before:
        PROGRAMS["before"] = (os.path.join(os.path.abspath(args.before), "app/ptquery"),) + PROGRAMS["ptquery"][1:]

    display = Display()
    results = {name: {k: [] for k in ("start", "paint", "cpu1", "x1", "cpu2", "x2", "hwm", "rss_first",
                                      "hwm_cycles", "rss_cycles")}
               for name in PROGRAMS}
    try:
        for run in range(args.runs):
            for name in PROGRAMS:  # pairs: one ptquery run, then one floor run
                frame, paint = start_up(display, build, name)
                results[name]["start"].append(frame)
                results[name]["paint"].append(paint)
        start_runs = args.runs
        if args.start_only:
            args.runs = 0
        for run in range(args.runs):
            for name in PROGRAMS:
                cpu, x = idle(display, build, name, args.idle_seconds, both=False)
                results[name]["cpu1"].append(cpu)
                results[name]["x1"].append(x)
                cpu, x = idle(display, build, name, args.idle_seconds, both=True)
                results[name]["cpu2"].append(cpu)
                results[name]["x2"].append(x)
        for run in range(max(1, args.runs // 2) if args.runs else 0):
            for name in PROGRAMS:
                hwm, first, hwm_cycles, rss = memory(display, build, name, args.cycles)
                results[name]["hwm"].append(hwm)
                results[name]["rss_first"].append(first)
                results[name]["hwm_cycles"].append(hwm_cycles)
                results[name]["rss_cycles"].append(rss)
    finally:
        display.close()

    rows = [
        ("start-up to first frame", "start", "ms"),
        ("window mapped to first frame", "paint", "ms"),
        ("program CPU per minute, main window", "cpu1", "s"),
        ("X server CPU per minute, main window", "x1", "s"),
        ("program CPU per minute, both windows", "cpu2", "s"),
        ("X server CPU per minute, both windows", "x2", "s"),
        ("peak RSS after start-up", "hwm", "KiB"),
        ("RSS after the first second-window cycle", "rss_first", "KiB"),
        (f"peak RSS after {args.cycles} more cycles", "hwm_cycles", "KiB"),
        (f"RSS after {args.cycles} more cycles", "rss_cycles", "KiB"),
    ]
    print(f"start-up runs: {start_runs}, other runs: {args.runs}, idle window: {args.idle_seconds} s, cycles: {args.cycles}")
    before = "before" in PROGRAMS
    print("| figure |" + (" before |" if before else "") + " ptquery |" + (" now / before |" if before else "")
          + " floor | ratio | Chinese floor | ratio |")
    print("|---|" + ("---:|" if before else "") + "---:|" + ("---:|" if before else "") + "---:|---:|---:|---:|")
    for label, key, unit in rows:
        if not results["ptquery"][key]:
            continue
        p = statistics.median(results["ptquery"][key])
        f = statistics.median(results["floor"][key])
        z = statistics.median(results["floor-zh"][key])
        b = f" {statistics.median(results['before'][key]):.3g} |" if before else ""
        # Now against before, pair by pair like the floors.
        nb = f" {pairwise(results, key, 'before'):.3f} |" if before else ""
        print(f"| {label} ({unit}) |{b} {p:.3g} |{nb} {f:.3g} | {pairwise(results, key, 'floor'):.2f} "
              f"| {z:.3g} | {pairwise(results, key, 'floor-zh'):.2f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
