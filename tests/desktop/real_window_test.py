#!/usr/bin/env python3
"""The built program in a real X window: Xvfb with the xcb platform and a small
window manager (JWM, which honours a window's wish for no minimise or maximise
button). Checks what a person would see and how the windows end.

Usage: real_window_test.py <ptquery binary> <folder for screenshots>
The folder receives main-window.png and about-window.png, the pictures in
the README (docs/ holds the committed ones).
Exits 77 (skipped) when the X tools are not installed.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

MAIN_TITLE = "压力-温度对照查询"
ABOUT_TITLE = "关于本软件"
WEB = "http://www.orvenstal.example"
TOOLS = ["Xvfb", "jwm", "xdotool", "xwininfo", "wmctrl", "import", "convert", "xprop"]

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def wait_for(predicate, seconds=15.0, step=0.1):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return None


class Display:
    """An Xvfb server on a free display, with JWM managing its windows."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-dpi", "96", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.env = {"DISPLAY": self.name, "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                    "HOME": tempfile.mkdtemp(prefix="ptquery-home-"), "LANG": "C.UTF-8"}
        self.wm = subprocess.Popen(["jwm"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))

    def run(self, *args):
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True)
        return result.stdout

    def close(self):
        for process in (self.wm, self.server):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.env["HOME"], ignore_errors=True)

    def window(self, title, pid):
        def find():
            ids = self.run("xdotool", "search", "--all", "--pid", str(pid), "--name", "^" + title + "$").split()
            for wid in ids:
                if "IsViewable" in self.run("xwininfo", "-id", wid):
                    return wid
            return None
        return wait_for(find)

    def client_size(self, wid):
        info = self.run("xwininfo", "-id", wid)
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return int(values.get("Width", 0)), int(values.get("Height", 0))

    def click(self, wid, x, y):
        self.run("xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "1")

    def close_window(self, wid):
        # Asks the window manager, as the title bar's close button does.
        self.run("wmctrl", "-i", "-c", wid)

    def screenshot(self, wid, path):
        self.run("import", "-window", wid, path)
        return Image(path)


class Image:
    """A screenshot as rows of (r, g, b), read through ImageMagick."""

    def __init__(self, path):
        size = subprocess.run(["convert", path, "-format", "%w %h", "info:"],
                              capture_output=True, text=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
        self.pixels = raw

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]

    def region(self, rect, scale):
        x0, y0, w, h = (int(v * scale) for v in rect)
        for y in range(max(y0, 0), min(y0 + h, self.height)):
            for x in range(max(x0, 0), min(x0 + w, self.width)):
                yield x, y, self.at(x, y)

    def share(self, rect, scale, test):
        points = [p for _, _, p in self.region(rect, scale)]
        return sum(1 for p in points if test(p)) / max(len(points), 1)

    def count(self, rect, scale, test):
        return sum(1 for _, _, p in self.region(rect, scale) if test(p))

    def glyph_boxes(self, rect, scale, ink):
        """Cells of ink, split at empty columns, whose ink lies only on their
        own bounding rectangle: what a font draws for a missing glyph."""
        x0, y0, w, h = (int(v * scale) for v in rect)
        columns = []
        for x in range(x0, x0 + w):
            columns.append([y for y in range(y0, y0 + h) if ink(self.at(x, y))])
        boxes = 0
        x = 0
        while x < len(columns):
            if not columns[x]:
                x += 1
                continue
            start = x
            while x < len(columns) and columns[x]:
                x += 1
            cells = [(x0 + cx, cy) for cx in range(start, x) for cy in columns[cx]]
            left, right = x0 + start, x0 + x - 1
            top = min(cy for _, cy in cells)
            bottom = max(cy for _, cy in cells)
            if right - left >= 4 and bottom - top >= 6:
                border = all(cx in (left, right) or cy in (top, bottom) for cx, cy in cells)
                if border:
                    boxes += 1
        return boxes


def greenish(p):
    r, g, b = p
    return g > 200 and 90 < r < 190 and 90 < b < 190


def light_yellow(p):
    r, g, b = p
    return r > 235 and g > 235 and 150 < b < 220


def dark(p):
    return max(p) < 110


def red(p):
    r, g, b = p
    return r > 170 and g < 100 and b < 100


def note_ink(p):
    r, g, b = p
    return r > 120 and g < 130 and b < 80


class Program:
    def __init__(self, display, binary, scale=None, path=None):
        env = dict(display.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        if scale:
            env["QT_SCALE_FACTOR"] = str(scale)
        if path is not None:
            env["PATH"] = path
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        self.process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)

    def alive(self):
        return self.process.poll() is None

    def wait(self, seconds=10):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None


def main_window_checks(display, binary, scale, shots, tmp):
    label = f"scale {scale}: "
    program = Program(display, binary, scale)
    wid = display.window(MAIN_TITLE, program.process.pid)
    if not check(wid is not None, label + "the main window appears, titled " + MAIN_TITLE):
        program.process.kill()
        return
    check(display.client_size(wid) == (381 * scale, 171 * scale),
          label + f"client area is {381 * scale} x {171 * scale}")
    time.sleep(0.5)
    before = display.screenshot(wid, os.path.join(tmp, f"main-before-{scale}.png"))

    display.click(wid, (171 + 20) * scale, (8 + 12) * scale)  # 查询
    time.sleep(1.0)
    after = display.screenshot(wid, os.path.join(tmp, f"main-{scale}.png"))

    check(after.share((173, 10, 37, 21), scale, greenish) > 0.3, label + "查询 has its light-green face")
    for name, (x, y), face in (("查询", (191, 11), (128, 255, 128)), ("关于软件", (252, 11), (255, 224, 192)),
                               ("退出", (316, 11), (255, 192, 255))):
        check(after.at(x * scale, y * scale) == face, label + name + f" is drawn flat in {face}")
    for name, rect in (("Text3", (122, 98, 69, 14)), ("Text4", (122, 122, 69, 14))):
        check(after.share(rect, scale, light_yellow) > 0.4, label + name + " is light yellow")
        changed = sum(1 for (_, _, a), (_, _, b) in zip(before.region(rect, scale), after.region(rect, scale)) if a != b)
        check(after.count(rect, scale, dark) > 10 and changed > 10, label + name + " now holds the answer")
    check(after.count((0, 152, 381, 17), scale, red) > 20, label + "red banner text in the bottom strip")
    for name, rect in (("Label9", (16, 8, 49, 14)), ("Label1", (8, 48, 112, 17)),
                       ("Option2", (240, 72, 129, 17)), ("Command3", (216, 8, 57, 25))):
        check(after.glyph_boxes(rect, scale, lambda p: max(p) < 140 or red(p) or (p[2] > 150 and p[0] < 100)) == 0,
              label + name + " draws its Chinese glyphs (no missing-glyph boxes)")

    display.close_window(wid)
    check(program.wait() == 0, label + "closed through the window manager, the program ends with status 0")
    if scale == 1:
        shutil.copyfile(os.path.join(tmp, "main-1.png"), os.path.join(shots, "main-window.png"))


def typed_refrigerant_checks(display, binary, tmp):
    """Keys typed into the refrigerant box reach the lookup as typed, and a
    name that is none of the list's leaves no earlier answer on screen."""
    program = Program(display, binary)
    wid = display.window(MAIN_TITLE, program.process.pid)
    if not check(wid is not None, "the main window appears for the typing checks"):
        program.process.kill()
        return
    rect = (122, 98, 69, 38)  # Text3 and Text4

    def type_and_query(typed):
        display.click(wid, 84, 18)  # into the box's text field
        display.run("xdotool", "key", "--window", wid, "ctrl+a")
        display.run("xdotool", "type", "--window", wid, "--delay", "30", typed)
        display.click(wid, 191, 20)  # 查询
        time.sleep(0.5)
        return display.screenshot(wid, os.path.join(tmp, f"typed-{typed}.png"))

    for typed in ("R4", "r22"):
        answered = type_and_query("R417A")
        check(answered.count(rect, 1, dark) > 40, "R417A's answers show in the result boxes")
        shot = type_and_query(typed)
        check(shot.count(rect, 1, dark) == 0,
              f"typing {typed!r} and pressing 查询 empties both result boxes (no refrigerant answers)")
    display.close_window(wid)
    check(program.wait() == 0, "and the program ends with status 0")


def stand_in_opener(tmp, name, then):
    """A folder holding an xdg-open that notes its process and arguments in
    a log, then runs the shell line `then`; the folder and the log."""
    bin_dir = os.path.join(tmp, name)
    os.makedirs(bin_dir, exist_ok=True)
    log = os.path.join(tmp, name + ".log")
    with open(os.path.join(bin_dir, "xdg-open"), "w") as script:
        script.write(f'#!/bin/sh\necho "$$ $@" >> "{log}"\n{then}\n')
    os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)
    return bin_dir, log


def slow_opener_checks(display, binary, tmp):
    """An opener that takes its time (a browser starting) holds nothing up:
    the program ends at 退出 while the opener still runs."""
    bin_dir, log = stand_in_opener(tmp, "slow-bin", "sleep 60")
    program = Program(display, binary, path=bin_dir + ":/usr/bin:/bin")
    main = display.window(MAIN_TITLE, program.process.pid)
    if not check(main is not None, "the main window appears for the slow-opener checks"):
        program.process.kill()
        return
    display.click(main, 216 + 28, 8 + 12)  # 关于软件
    about = display.window(ABOUT_TITLE, program.process.pid)
    if about is not None:
        display.click(about, 8 + 30, 272 + 8)  # the web link
    started = wait_for(lambda: os.path.exists(log) and open(log).read().split(), 10)
    check(started and started[1:] == [WEB], "the web link hands the maker's address to the opener")
    display.click(main, 296 + 20, 8 + 12)  # 退出
    try:
        status = program.process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        program.process.kill()
        status = None
    opener = int(started[0]) if started else 0
    running = False
    if opener:
        try:
            os.kill(opener, 0)
            running = True
        except ProcessLookupError:
            pass
    check(status == 0 and running, "退出 ends the program (status 0) while the opener still runs")
    if running:
        os.kill(opener, signal.SIGTERM)


def about_window_checks(display, binary, shots, tmp):
    # A desktop without a working browser: xdg-open fails, and notes what it was given.
    bin_dir, log = stand_in_opener(tmp, "bin", "exit 3")

    program = Program(display, binary, path=bin_dir)
    main = display.window(MAIN_TITLE, program.process.pid)
    if not check(main is not None, "the main window appears for the About checks"):
        program.process.kill()
        return
    display.click(main, 216 + 28, 8 + 12)  # 关于软件
    about = display.window(ABOUT_TITLE, program.process.pid)
    if not check(about is not None, "关于软件 opens the window titled " + ABOUT_TITLE):
        program.process.kill()
        return
    check(display.client_size(about) == (213, 330), "the About window's client area is 213 x 330")
    time.sleep(1.2)
    shot = display.screenshot(about, os.path.join(shots, "about-window.png"))
    check(shot.share((186, 266, 21, 37), 1, greenish) > 0.3, "the About window's 退出 is light green")
    check(shot.at(196, 267) == (128, 255, 128), "the About window's 退出 is drawn flat in (128, 255, 128)")
    check(shot.count((0, 312, 209, 17), 1, red) > 20, "red banner text in the About window's strip")
    check(shot.count((8, 8, 193, 73), 1, note_ink) > 200, "the author's note is drawn in its red-brown")
    check(shot.glyph_boxes((8, 8, 193, 73), 1, note_ink) == 0, "the note draws its Chinese glyphs")

    display.click(about, 8 + 30, 272 + 8)  # the web link
    time.sleep(1.0)
    opened = open(log).read().split()[1:] if os.path.exists(log) else []
    check(opened == [WEB], "the web link hands the maker's address to xdg-open")
    check(program.alive(), "a failing xdg-open leaves the program running")
    windows = display.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(program.process.pid), "--name", ".").split()
    check(len(windows) == 2, "and shows no window of its own")

    display.close_window(about)
    time.sleep(0.5)
    check(program.alive() and display.client_size(main)[0] > 0, "closing the About window leaves the main window")
    display.close_window(main)
    check(program.wait() == 0, "closing the main window then ends the program with status 0")

    # No xdg-open at all: the click does nothing visible either.
    empty = os.path.join(tmp, "empty")
    os.makedirs(empty, exist_ok=True)
    program = Program(display, binary, path=empty)
    main = display.window(MAIN_TITLE, program.process.pid)
    display.click(main, 216 + 28, 8 + 12)
    about = display.window(ABOUT_TITLE, program.process.pid)
    if check(about is not None, "the About window opens on a desktop without xdg-open"):
        display.click(about, 8 + 30, 272 + 8)
        display.click(about, 8 + 30, 296 + 8)  # the mail link
        time.sleep(0.8)
        check(program.alive(), "with no xdg-open, clicking the links leaves the program running")
        display.click(about, 184 + 12, 264 + 20)  # 退出
        time.sleep(0.5)
        display.close_window(main)
    check(program.wait() == 0, "and it ends with status 0")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return 77
    binary = os.path.abspath(sys.argv[1])
    shots = os.path.abspath(sys.argv[2])
    os.makedirs(shots, exist_ok=True)
    display = Display()
    tmp = tempfile.mkdtemp(prefix="ptquery-real-window-")
    try:
        main_window_checks(display, binary, 1, shots, tmp)
        main_window_checks(display, binary, 2, shots, tmp)
        typed_refrigerant_checks(display, binary, tmp)
        slow_opener_checks(display, binary, tmp)
        about_window_checks(display, binary, shots, tmp)
    finally:
        display.close()
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"{len(failures)} failed" if failures else "all real-window checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
