#!/usr/bin/env python3
"""What Orca says, by hand (not part of the suite: Orca's speech changes
with its version). Runs the program under Xvfb and JWM on an accessibility
bus, starts Orca with its speech going nowhere, plays the given keys and
clicks, and prints Orca's speech from its debug log.

Usage: orca_speech.py <ptquery binary> STEP[,STEP...]
A step is a key name for xdotool (Return, Tab, shift+Tab), type:TEXT, or
click:X/Y in the main window's client area.
Needs Debian's orca, speech-dispatcher, espeak-ng, at-spi2-core and
python3-pyatspi; run it with /usr/bin/python3.
"""

import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window_test as rw  # noqa: E402


def main():
    binary, steps = os.path.abspath(sys.argv[1]), sys.argv[2].split(",")
    display = rw.Display()
    home = display.env["HOME"]
    # Speech-dispatcher must have an audio sink it can open, or Orca hangs
    # after its first sentence.
    os.makedirs(home + "/.config/speech-dispatcher", exist_ok=True)
    with open(home + "/.config/speech-dispatcher/speechd.conf", "w") as conf:
        conf.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n')
    runtime = home + "/run"
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=display.env)
    display.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    display.env["XDG_RUNTIME_DIR"] = runtime
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                env=display.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
    time.sleep(1)
    env = dict(display.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wid = display.window(rw.MAIN_TITLE, program.pid)
    log = os.path.join(home, "orca-debug.txt")
    orca = subprocess.Popen(["orca", "--replace", "--debug-file=" + log], env=display.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    time.sleep(8)
    for step in steps:
        if step.startswith("type:"):
            display.run("xdotool", "type", "--window", wid, "--delay", "50", step[5:])
        elif step.startswith("click:"):
            x, y = step[6:].split("/")
            display.click(wid, int(x), int(y))
        else:
            display.run("xdotool", "key", "--window", wid, step)
        time.sleep(2.5)
    # The debug file is block-buffered: read it once Orca has ended.
    os.killpg(orca.pid, signal.SIGTERM)
    time.sleep(2)
    text = open(log, errors="replace").read()
    program.kill()
    os.killpg(launcher.pid, signal.SIGTERM)
    bus.terminate()
    display.close()
    subprocess.run(["pkill", "-f", "speech-dispatcher"])
    for match in re.finditer(r"(\d\d:\d\d:\d\d)\.\d+ - SPEECH OUTPUT: '(.*?)' ?\{'", text, re.S):
        print(match.group(1), " / ".join(line.strip() for line in match.group(2).splitlines()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
