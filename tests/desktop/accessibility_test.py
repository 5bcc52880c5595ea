#!/usr/bin/env python3
"""What a screen reader finds: the program on a real accessibility bus
(Xvfb, JWM, a D-Bus session, AT-SPI), read through pyatspi as Orca reads
it. Checks the windows' roles, the banner and the mode group, that a
result's note begins with its refrigerant and goes with its result, what a
reader is told when Tab reaches a box, the links of both windows, and that
every text request is answered.

Usage: accessibility_test.py <ptquery binary>
Exits 77 (skipped) when the X tools, AT-SPI or pyatspi are not installed.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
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


def has_state(node, state):
    return node is not None and node.getState().contains(state)


def focused(root):
    """The control in `root` that has the focus."""
    import pyatspi
    return next((n for n in nodes(root) if n.getRoleName() not in ("frame", "dialog")
                 and has_state(n, pyatspi.STATE_FOCUSED)), None)


class Events:
    """The events of `types` the program sends, as a reader receives them,
    in order: by default the focus and text events, each as (type, name of
    the source, detail1); else as `fields` makes of it."""

    TYPES = ("focus:", "object:state-changed:focused", "object:text-selection-changed",
             "object:text-caret-moved")

    def __init__(self, types=TYPES, fields=None):
        from gi.repository import Atspi
        self.seen = []
        self.fields = fields or (lambda event: (event.type, event.source.name, event.detail1))
        self.listener = Atspi.EventListener.new(self.record)
        for kind in types:
            self.listener.register(kind)

    def record(self, event):
        try:
            self.seen.append(self.fields(event))
        except Exception:  # a source gone meanwhile
            self.seen.append((event.type, None, event.detail1))

    def pump(self, seconds):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def take(self, seconds=1.5):
        self.pump(seconds)
        seen, self.seen = self.seen, []
        return seen


def text_boxes(root):
    for node in nodes(root):
        try:
            yield node, node.queryText()
        except NotImplementedError:
            pass


def text_requests_are_answered(app):
    """Asks every text box for the word, line and sentence at the end of its
    text, as some readers do. Returns False when one gets no answer: the
    program no longer answers anything."""
    import pyatspi
    # Past its start, a request unanswered for 3 s fails.
    pyatspi.setTimeout(3000, 0)
    for node, text in list(text_boxes(app)):
        value = text.getText(0, -1)
        end = text.characterCount
        answers, wanted = [], []
        for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_LINE_START,
                         pyatspi.TEXT_BOUNDARY_SENTENCE_START):
            try:
                answers.append(tuple(text.getTextAtOffset(end, boundary)))
            except Exception as error:
                check(False, f"getTextAtOffset({end}, {boundary}) on {value!r} is answered"
                             f" (none within 3 s: the program hangs; {error})")
                return False
            # At the end of the text: no word or sentence, and the one line.
            wanted.append((value, 0, end) if boundary == pyatspi.TEXT_BOUNDARY_LINE_START
                          else ("", end, end))
        check(answers == wanted, f"the word, line and sentence at the end of {value!r}: {answers}")
    return True


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = [tool for tool in rw.TOOLS + ["dbus-daemon"] if not shutil.which(tool)]
    if missing or not os.path.exists(LAUNCHER):
        print("skipped: not installed: " + " ".join(missing or [LAUNCHER]))
        return 77
    binary = os.path.abspath(sys.argv[1])
    tmp = tempfile.mkdtemp(prefix="ptquery-accessibility-")
    opener_dir, opener_log = rw.stand_in_opener(tmp, "bin", "exit 0")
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
        env["PATH"] = opener_dir + ":" + env["PATH"]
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
        check(has_state(banner, pyatspi.STATE_FOCUSABLE), "and a reader can reach it")
        group = find(app, "panel", "查询方式")
        buttons = [group.getChildAtIndex(i) for i in range(group.childCount)] if group else []
        check(len(buttons) == 4 and all(b.getRoleName() == "radio button" for b in buttons)
              and buttons[0].name == "根据表压查温度",
              "the mode buttons are a group named 查询方式")

        # Down and Up in 制冷剂 step through the names. Orca speaks a name
        # that Up or Down puts into the focused, editable text of a combo
        # box: each step is one insertion of the whole name there, and
        # nothing else speaks of it (a notification too would say it twice).
        display.click(wid, 84, 18)
        stepped = Events(("object:text-changed:insert", "object:state-changed:showing"),
                         lambda event: (event.type, str(event.any_data) if event.type.endswith("insert") else None,
                                        event.source.parent.getRoleName(), event.source.getRoleName(),
                                        has_state(event.source, pyatspi.STATE_FOCUSED),
                                        has_state(event.source, pyatspi.STATE_EDITABLE)))
        stepped.take(0.5)
        for key, name in (("Down", "R134a"), ("Down", "R407C"), ("Up", "R134a")):
            display.run("xdotool", "key", "--window", wid, key)
            seen = stepped.take()
            check(seen == [("object:text-changed:insert", name, "combo box", "text", True, True)],
                  f"{key} in 制冷剂 puts {name} into its focused text, and only that ({seen})")
        stepped.listener.deregister("object:text-changed:insert")
        stepped.listener.deregister("object:state-changed:showing")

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

        # Another low-side value: its result goes, note and all, and so does
        # the notification that told of it; the other side's stays.
        display.click(wid, 180, 57)  # Text1, at the end of its text
        display.run("xdotool", "type", "--window", wid, "--delay", "30", "5")
        cleared = rw.wait_for(lambda: low.description == "单位：℃。", 5)
        check(cleared, "typing into the low side empties its result's note (" + low.description[:20] + ")")
        high = find(app, "text", "冷凝温度 tk=")
        check(high is not None and "R407C：此值为露点温度" in high.description,
              "and leaves the high side's")
        gone = rw.wait_for(lambda: not any(n.getRoleName() == "notification" and "冷凝温度" in n.name
                                           for n in nodes(frame)), 5)
        check(gone, "and the notification of the old results is withdrawn")

        # Tab to a box that holds a value: the reader is told of the focus
        # first and then of the value selected, so that Orca reads the box
        # once; and the whole value is one run of text attributes, so that
        # it reads every character.
        events = Events()
        display.click(wid, 156, 105)  # Text3, empty now
        events.take()
        display.run("xdotool", "key", "--window", wid, "Tab")
        about_high = [(kind, detail) for kind, name, detail in events.take() if name == "冷凝温度 tk="]
        kinds = [kind for kind, _ in about_high]
        focus_at = next((i for i, (kind, detail) in enumerate(about_high)
                         if kind == "object:state-changed:focused" and detail == 1), None)
        selection_at = kinds.index("object:text-selection-changed") if "object:text-selection-changed" in kinds else None
        check(focus_at is not None and selection_at is not None and focus_at < selection_at,
              f"Tab to a box tells of the focus before the selection ({kinds})")
        text = high.queryText() if high else None
        check(text is not None and tuple(text.getSelection(0)) == (0, 5) and text.getText(0, -1) == "56.10",
              "and the box's whole value is selected")
        run = tuple(text.getAttributeRun(0, False))[1:] if text else None
        check(run == (0, 5), f"and its text is one run of attributes ({run})")
        # A key typed straight after Tab replaces the value, as without a reader.
        display.run("xdotool", "key", "--window", wid, "shift+Tab", "shift+Tab", "shift+Tab", "Tab", "3")
        typed = rw.wait_for(lambda: find(app, "text", "压力表高压值Pg=").queryText().getText(0, -1) == "3", 5)
        check(typed, "a digit typed straight after Tab replaces the box's value")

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

        # Its two addresses are links that Tab reaches after 退出; its
        # banner, which opens nothing, is none.
        links = [n for n in nodes(dialog) if n.getRoleName() == "link"] if dialog else []
        check([n.name for n in links] == [rw.WEB, "service@orvenstal.example"],
              "the About window's links are its web and mail addresses (" +
              ", ".join(n.name for n in links) + ")")
        own_banner = find(dialog, "filler", "Lumareth  Calvenor") if dialog else None
        check(own_banner is not None and not has_state(own_banner, pyatspi.STATE_FOCUSABLE),
              "and its banner is no link and no stop")
        stops = []
        for _ in range(3):
            display.run("xdotool", "key", "--window", about, "Tab")
            time.sleep(0.3)
            node = rw.wait_for(lambda: focused(dialog), 5)
            stops.append(node.name if node else None)
        check(stops == [rw.WEB, "service@orvenstal.example", "退出"],
              f"Tab goes to the web link, the mail link and 退出 ({stops})")
        if links:
            action = links[0].queryAction()
            names = [action.getName(i).lower() for i in range(action.nActions)]
            if check("press" in names, f"a reader can press the web link ({names})"):
                action.doAction(names.index("press"))
                opened = rw.wait_for(lambda: os.path.exists(opener_log) and open(opener_log).read().split(), 10)
                check(opened and opened[1:] == [rw.WEB], "which opens the address as a click does")

        # Last: a program that hangs here answers nothing more.
        if text_requests_are_answered(app):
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
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"{len(failures)} failed" if failures else "all accessibility checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
