#!/usr/bin/env python3
"""What a screen reader finds: the program on a real accessibility bus
(Xvfb, JWM, a D-Bus session, AT-SPI), read through pyatspi as Orca reads
it. Checks the windows' roles, the banner and the mode group, and that a
result's note begins with its refrigerant.

Usage: accessibility_test.py <ptquery binary>
Exits 77 (skipped) when the X tools, AT-SPI or pyatspi are not installed.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

# pyatspi is Debian's, for Debian's interpreter.
try:
    import pyatspi  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") \
            and not os.environ.get("PTQUERY_A11Y_REEXEC"):
        os.environ["PTQUERY_A11Y_REEXEC"] = "1"
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    print("skipped: pyatspi (python3-pyatspi) is not installed")
    sys.exit(77)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window_test as rw  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
check = rw.check
failures = rw.failures


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def application(pid):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find(root, role, name=None):
    for node in nodes(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = [tool for tool in rw.TOOLS + ["dbus-daemon"] if not shutil.which(tool)]
    if missing or not os.path.exists(LAUNCHER):
        print("skipped: not installed: " + " ".join(missing or [LAUNCHER]))
        return 77
    binary = os.path.abspath(sys.argv[1])
    display = rw.Display()
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=display.env)
    address = bus.stdout.readline().strip()
    display.env["DBUS_SESSION_BUS_ADDRESS"] = address
    # In a session of its own, so that its bus and registry go with it.
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=display.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
    os.environ["DISPLAY"] = display.name
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    program = None
    try:
        time.sleep(0.5)
        env = dict(display.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        program = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        wid = display.window(rw.MAIN_TITLE, program.pid)
        if not check(wid is not None, "the main window appears"):
            return 1
        app = rw.wait_for(lambda: application(program.pid), 15)
        if not check(app is not None, "the program is on the accessibility bus"):
            return 1

        frame = rw.wait_for(lambda: find(app, "frame", rw.MAIN_TITLE), 10)
        check(frame is not None, "the main window is a frame named by its title")
        banner = find(app, "link")
        check(banner is not None and banner.name == "Orvenstal：Lumareth  Calvenor",
              "the banner is a link named by the line it scrolls")
        group = find(app, "panel", "查询方式")
        buttons = [group.getChildAtIndex(i) for i in range(group.childCount)] if group else []
        check(len(buttons) == 4 and all(b.getRoleName() == "radio button" for b in buttons)
              and buttons[0].name == "根据表压查温度",
              "the mode buttons are a group named 查询方式")

        # A blend's query, typed as a person types it.
        display.click(wid, 84, 18)
        display.run("xdotool", "key", "--window", wid, "ctrl+a")
        display.run("xdotool", "type", "--window", wid, "--delay", "30", "R407C")
        display.click(wid, 191, 20)  # 查询
        low = rw.wait_for(lambda: next((n for n in nodes(app) if n.getRoleName() == "text"
                                        and n.name == "蒸发温度 to=" and "R407C" in n.description), None), 10)
        check(low is not None and low.description.startswith("单位：℃。\nR407C：此值为泡点温度"),
              "a result's note begins with its refrigerant (" + (low.description[:30] if low else "") + ")")

        # The query is heard without moving the focus: a notification, which
        # Orca speaks as it comes into view, holds both results and notes.
        notice = rw.wait_for(lambda: next((n for n in nodes(frame) if n.getRoleName() == "notification"
                                           and "冷凝温度 tk=" in n.name), None), 10)
        check(notice is not None and notice.name.startswith("蒸发温度 to= 4.79 ℃。R407C：此值为泡点温度")
              and "冷凝温度 tk= 56.10 ℃。R407C：此值为露点温度" in notice.name,
              "a query's results are a notification for a reader to speak")

        display.click(wid, 216 + 28, 8 + 12)  # 关于软件
        about = display.window(rw.ABOUT_TITLE, program.pid)
        dialog = rw.wait_for(lambda: find(app, "dialog", rw.ABOUT_TITLE), 10) if about else None
        check(dialog is not None, "the About window is a dialog named by its title")
        texts = [n.name for n in nodes(dialog)] if dialog else []
        check(any("本软件" in t for t in texts), "and its text is in it for a reader to speak")
        read = rw.wait_for(lambda: next((n for n in nodes(dialog) if n.getRoleName() == "notification"
                                         and "本软件功能简单" in n.name), None), 10) if dialog else None
        check(read is not None and "版本编号：" in read.name,
              "and its whole text follows as a notification, for Orca skips Chinese labels")
        if about:
            display.close_window(about)
        display.close_window(wid)
        check(program.wait(timeout=30) == 0, "the program ends with status 0")
    finally:
        if program and program.poll() is None:
            program.kill()
        try:
            os.killpg(launcher.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        launcher.wait(timeout=10)
        bus.terminate()
        bus.wait(timeout=10)
        display.close()
    print(f"{len(failures)} failed" if failures else "all accessibility checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
