#!/usr/bin/env python3
"""ptquery-cli.exe on a Chinese Windows, under wine: the ANSI code page 936
(wine's for the zh_CN locale, made here with localedef so that nothing of
the machine changes). A full-width argument must arrive whole, and what the
program says must reach a pipe as the UTF-8 text it is; the engine's tests
must pass there too.

Usage: windows_code_page_test.py <ptquery-cli.exe> <engine_tests.exe> <wine> [wine arguments]
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cli_test import check, failures  # noqa: E402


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
        status, out, _ = run(engine_tests)
        check("[  PASSED  ]" in out and "[  FAILED  ]" not in out,
              "the engine's tests pass in the zh_CN locale")
    print(f"{len(failures)} failed" if failures else "all code page checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
