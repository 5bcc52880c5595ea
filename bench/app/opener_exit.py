#!/usr/bin/env python3
"""Click-to-exit while the desktop's opener is still running, by hand.

Starts ptquery under Xvfb and JWM with a stand-in xdg-open that takes
OPENER seconds (default 5), opens the About window and clicks its web link,
then 退出 in the main window, and reports the time from the click on 退出
to the end of the process, over RUNS runs (default 5). The same without
the link gives the floor.

Usage: bench/app/opener_exit.py <ptquery binary> [runs] [opener seconds]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "desktop"))
import real_window_test as rw  # noqa: E402


def one_exit(display, binary, bin_dir, open_link):
    program = rw.Program(display, binary, path=bin_dir + ":/usr/bin:/bin")
    main = display.window(rw.MAIN_TITLE, program.process.pid)
    if open_link:
        display.click(main, 216 + 28, 8 + 12)  # 关于软件
        about = display.window(rw.ABOUT_TITLE, program.process.pid)
        display.click(about, 8 + 30, 272 + 8)  # the web link
        time.sleep(0.3)
    start = time.monotonic()
    display.click(main, 296 + 20, 8 + 12)  # 退出
    program.process.wait(timeout=30)
    return time.monotonic() - start


def main():
    binary = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 5.0
    tmp = tempfile.mkdtemp(prefix="ptquery-opener-")
    bin_dir = os.path.join(tmp, "bin")
    os.makedirs(bin_dir)
    with open(os.path.join(bin_dir, "xdg-open"), "w") as script:
        script.write(f"#!/bin/sh\nsleep {seconds}\n")
    os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)
    display = rw.Display()
    try:
        for open_link in (False, True):
            times = [one_exit(display, binary, bin_dir, open_link) for _ in range(runs)]
            what = f"after the About window's web link, opener of {seconds:g} s" if open_link else "no link opened"
            print(f"{what}: click on 退出 to exit, median {statistics.median(times) * 1000:.0f} ms "
                  f"(min {min(times) * 1000:.0f}, max {max(times) * 1000:.0f}, {runs} runs)")
    finally:
        display.close()
        subprocess.run(["pkill", "-f", os.path.join(bin_dir, "xdg-open")])
    return 0


if __name__ == "__main__":
    sys.exit(main())
