#!/usr/bin/env python3
"""The window's Windows zip as a technician gets it: made by cpack, unpacked,
and ptquery.exe started from the unpacked folder in a wine prefix of its own
made afresh (nothing of the build on its path), in a real X window on Xvfb.
The prefix's browser and mail program are url_recorder.exe, which notes what
the shell's open action hands it.

Usage: windows_window_test.py <cpack> <CPackWindowConfig.cmake> <version> <wine.sh>
                              <url_recorder.exe> <folder for screenshots>
The folder receives windows-main-window.png, the README's picture of the
window on Windows (docs/ holds the committed one).
Exits 77 (skipped) when the X tools are not installed.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import (ABOUT_TITLE, MAIN_TITLE, TOOLS, WEB, Display, check,  # noqa: E402
                              dark, failures, greenish, light_yellow, note_ink, wait_for)

MAIL = "mailto:service@orvenstal.example"


def red_ink(p):
    # wine's grey antialiasing draws thin strokes, a light red.
    r, g, b = p
    return r > 200 and r - g > 60 and r - b > 60
# What the zip holds beside its licence folder: the program, the DLLs it
# loads, Qt's plugins and Chinese words, the readme and the licence; nothing
# that only the tests load.
FILES = ["ptquery.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "libstdc++-6.dll",
         "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "libssp-0.dll", "platforms/qwindows.dll",
         "styles/qwindowsvistastyle.dll", "translations/qtbase_zh_CN.qm", "README.txt", "LICENSE.txt"]
LICENCES = ["licenses/README.txt", "licenses/qt/copyright", "licenses/qt/LICENSES/LGPL-3.0-only.txt",
            "licenses/gcc-runtime/copyright", "licenses/mingw-w64/copyright"]


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def zip_checks(archive, name, unpacked):
    with zipfile.ZipFile(archive) as packed:
        entries = [entry for entry in packed.namelist() if not entry.endswith("/")]
        packed.extractall(unpacked)
    inside = sorted(entry[len(name) + 1:] for entry in entries)
    check(all(entry.startswith(name + "/") for entry in entries), f"the zip is one folder, {name}")
    check(sorted(entry for entry in inside if not entry.startswith("licenses/")) == sorted(FILES),
          f"the folder holds the program and what it loads, and no test's file ({inside})")
    check(all(licence in inside for licence in LICENCES),
          "the licences of Qt and the C++ runtime are in licenses/")
    folder = os.path.join(unpacked, name)
    for text in ("README.txt", "LICENSE.txt", "licenses/README.txt"):
        with open(os.path.join(folder, text), "rb") as file:
            data = file.read()
        check(data.startswith(b"\xef\xbb\xbf") and data.count(b"\n") == data.count(b"\r\n"),
              f"{text} is for Notepad: UTF-8 with a byte-order mark, CRLF")
    with open(os.path.join(folder, "README.txt"), encoding="utf-8-sig") as file:
        readme = file.read()
    check(all(words in readme for words in ("全部解压缩", "ptquery.exe", "更多信息", "仍要运行",
                                             "Windows 10", "数据的可信程度", "网页版")),
          "the readme says how to unpack and start it, past SmartScreen, the accuracy and the page")
    with open(os.path.join(folder, "licenses/README.txt"), encoding="utf-8-sig") as file:
        licences = file.read()
    check(re.search(r"qt6-base=6\.\d+\.\d+\S*", licences) and "LGPL" in licences,
          "the licence note names Qt's licence and the Debian source package it is built from")
    with open(os.path.join(folder, "ptquery.exe"), "rb") as file:
        program = file.read()
    check("压力-温度对照查询".encode("utf-16-le") in program and "FileVersion".encode("utf-16-le") in program,
          "the program carries its version information")
    check(b"PerMonitorV2" in program and b"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in program
          and b"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}" not in program,
          "its manifest: per-monitor DPI, Windows 10 and 11 only")
    # The icon's largest picture: a PNG of 256 x 256.
    check(b"IHDR\x00\x00\x01\x00\x00\x00\x01\x00" in program, "it carries its icon, up to 256 x 256")
    return folder


def started(display, prefix_env, wine, folder, timeout=30.0):
    """ptquery.exe started from its folder as Explorer starts it; the
    process, its main window and the seconds until that window showed."""
    began = time.monotonic()
    process = subprocess.Popen([wine, os.path.join(folder, "ptquery.exe")], cwd=folder, env=prefix_env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)

    def find():
        for wid in display.run("xdotool", "search", "--all", "--name", "^" + MAIN_TITLE + "$").split():
            if "IsViewable" in display.run("xwininfo", "-id", wid):
                return wid
        return None
    wid = wait_for(find, timeout, 0.02)
    return process, wid, time.monotonic() - began


def opened(log):
    if not os.path.exists(log):
        return []
    with open(log, encoding="utf-8") as file:
        return file.read().splitlines()


def banner_click(display, wid, tmp):
    """Clicks the moving banner where its text is at that moment."""
    shot = display.screenshot(wid, os.path.join(tmp, "banner.png"))
    xs = [x for x, _, p in shot.region((0, 152, 381, 17), 1) if red_ink(p)]
    if not xs:
        return False
    display.click(wid, (min(xs) + max(xs)) // 2, 160)
    return True


def window_checks(display, wine, folder, recorder, shots, tmp):
    prefix = os.path.join(tmp, "wine-prefix")
    env = dict(display.env, WINEPREFIX=prefix)
    quiet = {"env": env, "stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
             "stderr": subprocess.DEVNULL}
    subprocess.run([wine, "wineboot", "--init"], **quiet)
    subprocess.run([wine, "wineserver", "-w"], **quiet)
    subprocess.run([wine, "wineserver", "-p"], **quiet)
    try:
        log = os.path.join(tmp, "opened.txt")
        for scheme in ("http", "https", "mailto"):
            subprocess.run([wine, "reg", "add", f"HKCR\\{scheme}\\shell\\open\\command", "/ve", "/f", "/d",
                            f'"{windows_path(recorder)}" "{windows_path(log)}" "%1"'], **quiet)
        # Wine's own services start with the first program: not counted as
        # the window's start.
        subprocess.run([wine, "cmd", "/c", "exit"], **quiet)

        process, wid, seconds = started(display, env, wine, folder)
        if not check(wid is not None, "the unpacked ptquery.exe opens its window, titled " + MAIN_TITLE):
            process.kill()
            return
        print(f"        (the window showed {seconds:.2f} s after the start)")
        check(display.client_size(wid) == (381, 171), "its client area is 381 x 171")
        time.sleep(0.5)
        before = display.screenshot(wid, os.path.join(tmp, "before.png"))
        for name, rect, ink in (
                ("制冷剂：", (16, 8, 49, 14), red_ink),
                ("the captions", (8, 48, 112, 90), dark),
                ("the mode buttons", (256, 48, 113, 90), lambda p: p[2] > 150 and p[0] < 100),
                ("the buttons", (173, 10, 190, 21), dark)):
            check(before.count(rect, 1, ink) > 40 and before.glyph_boxes(rect, 1, ink) == 0,
                  f"{name} are drawn in Chinese glyphs (no missing-glyph boxes)")
        display.click(wid, 171 + 20, 8 + 12)  # 查询
        time.sleep(1.0)
        after = display.screenshot(wid, os.path.join(tmp, "after.png"))
        check(after.share((173, 10, 37, 21), 1, greenish) > 0.3, "查询 has its light-green face")
        for name, rect in (("Text3", (122, 98, 69, 14)), ("Text4", (122, 122, 69, 14))):
            changed = sum(1 for (_, _, a), (_, _, b) in zip(before.region(rect, 1), after.region(rect, 1))
                          if a != b)
            check(after.share(rect, 1, light_yellow) > 0.4 and changed > 10,
                  f"查询 answers in {name}, light yellow")
        check(after.count((0, 152, 381, 17), 1, red_ink) > 20, "red banner text in the bottom strip")
        shutil.copyfile(os.path.join(tmp, "after.png"), os.path.join(shots, "windows-main-window.png"))

        # The links, through the shell's open action: show command 5, the address whole.
        check(banner_click(display, wid, tmp)
              and wait_for(lambda: opened(log) == ["5 " + WEB], 15),
              f"a click on the banner opens {WEB} through the shell ({opened(log)})")
        display.click(wid, 216 + 28, 8 + 12)  # 关于软件
        about = wait_for(lambda: display.run("xdotool", "search", "--all", "--onlyvisible", "--name",
                                             "^" + ABOUT_TITLE + "$").split(), 15)
        if check(bool(about), "关于软件 opens the window titled " + ABOUT_TITLE):
            about = about[0]
            check(display.client_size(about) == (213, 330), "the About window's client area is 213 x 330")
            time.sleep(1.0)
            shot = display.screenshot(about, os.path.join(tmp, "about.png"))
            check(shot.count((8, 8, 193, 73), 1, note_ink) > 200
                  and shot.glyph_boxes((8, 8, 193, 73), 1, note_ink) == 0,
                  "the author's note is drawn in its red-brown Chinese glyphs")
            display.click(about, 8 + 30, 272 + 8)  # the web link
            display.click(about, 8 + 30, 296 + 8)  # the mail link
            check(wait_for(lambda: opened(log) == ["5 " + WEB, "5 " + WEB, "5 " + MAIL], 15),
                  f"the About window's links open the web address and the mail ({opened(log)})")
        display.click(wid, 296 + 20, 8 + 12)  # 退出
        try:
            status = process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            status = None
        check(status == 0, "退出 closes both windows and ends the program with status 0")

        # At 150 % (144 dpi), which Windows sets for the whole session.
        subprocess.run([wine, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", "144", "/f"], **quiet)
        subprocess.run([wine, "wineserver", "-k"], **quiet)
        subprocess.run([wine, "wineserver", "-p"], **quiet)
        process, wid, _ = started(display, env, wine, folder)
        check(wid is not None and display.client_size(wid) == (572, 257),
              "at 144 dpi its client area is 572 x 257, the same 5715 x 2565 twips")
        if wid:
            display.click(wid, int((296 + 20) * 1.5), int((8 + 12) * 1.5))  # 退出
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
    finally:
        subprocess.run([wine, "wineserver", "-k"], **quiet)


def main():
    if len(sys.argv) != 7:
        print(__doc__)
        return 2
    cpack, config, version, wine, recorder, shots = sys.argv[1:7]
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return 77
    name = f"ptquery-{version}-windows-x64"
    os.makedirs(shots, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="ptquery-windows-window-")
    display = None
    try:
        made = subprocess.run([cpack, "--config", config, "-B", tmp], capture_output=True, text=True)
        archive = os.path.join(tmp, name + ".zip")
        if not check(made.returncode == 0 and os.path.isfile(archive), f"cpack makes {name}.zip"):
            print(made.stdout, made.stderr)
            print("1 failed: no zip")
            return 1
        print(f"        ({name}.zip: {os.path.getsize(archive) / 1e6:.1f} MB)")
        folder = zip_checks(archive, name, os.path.join(tmp, "unpacked"))
        display = Display()
        window_checks(display, wine, folder, os.path.abspath(recorder), os.path.abspath(shots), tmp)
    finally:
        if display:
            display.close()
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"{len(failures)} failed" if failures else "all window zip checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
