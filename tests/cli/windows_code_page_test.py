#!/usr/bin/env python3
"""ptquery-cli.exe on a Chinese Windows, under wine: code page 936 (wine's
for the zh_CN locale, made here with localedef so that nothing of the
machine changes). A full-width argument must arrive whole; without a
console (a pipe from Linux) the program writes UTF-8; in cmd on a console
(wine's, on a pseudo-terminal) its text in a file and through more reads
right as GBK, after chcp 65001 as UTF-8; a program alone on its console
with no arguments, as a double-click starts it, waits for a key, and one
given arguments or started from cmd does not. The engine's tests must pass there too.

Usage: windows_code_page_test.py <ptquery-cli.exe> <engine_tests.exe> <wine> [wine arguments]
"""

import json
import os
import re
import select
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cli_test import check, failures  # noqa: E402


def on_console(command, env, key_when=None, timeout=30):
    """Runs `command` on a pseudo-terminal, where wine gives it a console;
    types a key once `key_when` is on the screen (a second later, when the
    program is still running). Returns the exit status, the screen's text
    without its terminal controls and with no spaces or line ends, and
    whether the program was still running when the key was typed."""
    master, slave = os.openpty()
    process = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave, env=env,
                               start_new_session=True)
    os.close(slave)
    output, waiting, start = b"", None, time.monotonic()

    def screen():
        text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07", b"", output)
        return re.sub(r"\s", "", text.decode("utf-8", "replace"))

    while time.monotonic() - start < timeout:
        ready, _, _ = select.select([master], [], [], 0.2)
        if ready:
            try:
                data = os.read(master, 65536)
            except OSError:
                break
            if not data:
                break
            output += data
        elif process.poll() is not None:
            break
        if key_when and waiting is None and key_when in screen():
            time.sleep(1)
            waiting = process.poll() is None
            os.write(master, b"x")
    try:
        status = process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        status = None
    os.close(master)
    return status, screen(), waiting


def in_cmd(runner, command, env):
    """`command` in cmd on a console in code page 936, as chcp says first: a
    console wine had not yet set up in the locale (seen once in a while
    just after wineboot) is tried again, up to three times."""
    for _ in range(3):
        status, shown, _ = on_console([*runner, "cmd", "/c", "chcp & " + command], env)
        if re.search(r"[:：]936(?!\d)", shown):
            return status, shown
    check(False, f"wine's console is in code page 936 ({shown[:40]!r})")
    return status, shown


def main():
    cli, engine_tests, runner = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory(prefix="ptquery-zh-cn-") as locales:
        made = subprocess.run(["localedef", "-i", "zh_CN", "-f", "UTF-8",
                               os.path.join(locales, "zh_CN.UTF-8")], capture_output=True)
        if not check(made.returncode in (0, 1) and os.path.isdir(os.path.join(locales, "zh_CN.UTF-8")),
                     "the zh_CN.UTF-8 locale is made for wine"):
            return 1
        env = dict(os.environ, LANG="zh_CN.UTF-8", LC_ALL="zh_CN.UTF-8", LOCPATH=locales)

        def run(*args):
            result = subprocess.run([*runner, *args], capture_output=True, env=env)
            return (result.returncode, result.stdout.decode("utf-8", "replace"),
                    result.stderr.decode("utf-8", "replace"))

        status, out, _ = run(cli, "--version")
        if not check(status == 0 and out.startswith("ptquery-cli "), "the program runs under wine"):
            return 1
        status, out, _ = run(cli, "lookup", "R22", "gauge-to-temp", "０．５６", "2.2")
        check(status == 0 and "低压侧：0.56 MPa → 9.04 °C" in out and "高压侧：2.2 MPa → 57.56 °C" in out,
              "full-width digits typed by a Chinese input method arrive whole in code page 936")
        status, out, err = run(cli, "lookup", "R99", "gauge-to-temp", "1")
        check(status == 2 and err.startswith("ptquery-cli：未知的制冷剂“R99”") and err.endswith("\n")
              and "\r" not in err, "a Chinese message reaches a pipe as UTF-8, one line, LF alone")
        status, out, _ = run(cli, "table", "R407C", "--format", "csv")
        check(status == 0 and "\r" not in out and out.count("\n") == 137,
              "a chart written to a pipe or a file has LF line ends, the same bytes as on Linux")
        # cmd on a console in code page 936.
        windows = "Z:" + os.path.abspath(cli).replace("/", "\\")
        with tempfile.TemporaryDirectory(prefix="ptquery-cmd-") as folder:
            saved = os.path.join(folder, "o.txt")
            target = "Z:" + saved.replace("/", "\\")
            status, shown = in_cmd(runner, f"{windows} lookup R22 gauge-to-temp 1 > {target} & type {target}", env)
            with open(saved, "rb") as file:
                saved_bytes = file.read()
            check(status == 0 and saved_bytes.decode("gbk", "replace") ==
                  "R22，表压查饱和温度（外界大气压 101.325 kPa）\n低压侧：1 MPa → 27.00 °C\n",
                  f"> file in code page 936: the text as GBK, lines in LF ({saved_bytes[:40]!r})")
            check("低压侧：1MPa→27.00°C" in shown, "type shows the saved text in Chinese")
            status, shown = in_cmd(runner, f"{windows} lookup R22 gauge-to-temp 1 | more", env)
            check(status == 0 and "R22，表压查饱和温度" in shown and "低压侧：1MPa→27.00°C" in shown,
                  f"| more in code page 936 shows the Chinese ({shown[:60]!r})")
            status, shown = in_cmd(runner, f"{windows} --json lookup R22 gauge-to-temp 1 > {target}", env)
            with open(saved, "rb") as file:
                document = file.read()
            check(status == 0 and document.isascii() and json.loads(document)["low"]["unit"] == "°C",
                  f"--json to a file is ASCII whatever the code page ({document[:60]!r})")
            status, shown = in_cmd(runner, f"{windows} --json lookup R22 gauge-to-temp 1 | more", env)
            check(status == 0 and '"unit":"\\u00b0C"' in shown,
                  f"--json through more in code page 936 reads as written ({shown[-60:]!r})")
            # What code page 936 lacks is written as it can be read there:
            # "-" for the minus sign, "CO2" and "kgf/cm2"; nothing as "?".
            commands = [["subcool", "--help"], ["--pressure-unit", "kgf/cm2", "lookup", "R22", "gauge-to-temp", "5"],
                        ["table", "R455A", "--step", "100"]]
            status, shown = in_cmd(runner, " & ".join(f"{windows} {' '.join(args)} >> {target}" for args in commands)
                                   .replace(">>", ">", 1), env)
            with open(saved, "rb") as file:
                saved_text = file.read().decode("gbk", "replace")
            wanted = "".join(run(cli, *args)[1] for args in commands)
            plain = wanted.replace("−", "-").replace("₂", "2").replace("²", "2")
            check(status == 0 and wanted != plain and saved_text == plain,
                  f"code page 936: -, CO2, kgf/cm2 for what it lacks, no '?' ({saved_text.count('?')} '?')")
            status, shown = in_cmd(runner, f"chcp 65001 > nul & {windows} lookup R22 gauge-to-temp 1 > {target}", env)
            with open(saved, "rb") as file:
                check(status == 0 and "低压侧：1 MPa → 27.00 °C" in file.read().decode("utf-8", "replace"),
                      "after chcp 65001 a file gets UTF-8")
        # A double-click: the program alone on its console shows the help and
        # waits for a key; started from cmd it does not wait.
        status, shown, waiting = on_console([*runner, cli], env, key_when="请按任意键退出")
        check(waiting is True and status == 0 and shown.startswith("用法：ptquery-cli"),
              f"alone on its console: the help, and a wait for a key (status {status}, waiting {waiting})")
        # Alone on its console with arguments, as start /wait, Task
        # Scheduler or a launcher starts it: it answers and ends.
        status, shown, waiting = on_console([*runner, cli, "lookup", "R22", "gauge-to-temp", "0.5"], env,
                                            key_when="请按任意键退出", timeout=15)
        check(status == 0 and waiting is None and "低压侧：0.5MPa→" in shown and "请按任意键" not in shown,
              f"alone on its console with arguments: the answer, and no wait (status {status}, {shown[-40:]!r})")
        status, shown, waiting = on_console([*runner, "cmd", "/c", windows], env, key_when="请按任意键退出",
                                            timeout=15)
        check(status == 2 and waiting is None and "缺少子命令" in shown and "请按任意键" not in shown,
              f"started from cmd: the mistake, and no wait (status {status})")

        status, out, _ = run(engine_tests)
        check("[  PASSED  ]" in out and "[  FAILED  ]" not in out,
              "the engine's tests pass in the zh_CN locale")
    print(f"{len(failures)} failed" if failures else "all code page checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
