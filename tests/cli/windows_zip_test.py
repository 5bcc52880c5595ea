#!/usr/bin/env python3
"""The Windows zip as a user gets it: made by cpack, unpacked, and the
end-to-end test run on the program in the unpacked folder, in a wine prefix
of its own made afresh, as on a machine that never had the program.

Usage: windows_zip_test.py <cpack> <CPackConfig.cmake> <version> <wine.sh>
"""

import json
import os
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cli_test import check, failures  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    cpack, config, version, wine = sys.argv[1:5]
    name = f"ptquery-cli-{version}-windows-x64"
    with tempfile.TemporaryDirectory(prefix="ptquery-zip-") as folder:
        made = subprocess.run([cpack, "--config", config, "-B", folder], capture_output=True, text=True)
        archive = os.path.join(folder, name + ".zip")
        if not check(made.returncode == 0 and os.path.isfile(archive), f"cpack makes {name}.zip"):
            print(made.stdout, made.stderr)
            print("1 failed: no zip")
            return 1
        with zipfile.ZipFile(archive) as packed:
            entries = sorted(packed.namelist())
            check(entries == sorted(f"{name}/{file}" for file in ("ptquery-cli.exe", "README.txt", "LICENSE.txt")),
                  f"the zip is one folder: the program, its readme and licence ({entries})")
            packed.extractall(os.path.join(folder, "unpacked"))
        unpacked = os.path.join(folder, "unpacked", name)
        with open(os.path.join(unpacked, "README.txt"), "rb") as file:
            readme = file.read()
        text = readme.decode("utf-8", "replace")
        with open(os.environ["PTQUERY_REFRIGERANT_TABLE"], encoding="utf-8") as table:
            names = [entry["name"] for entry in json.load(table)]
        check(readme.startswith(b"\xef\xbb\xbf") and readme.count(b"\n") == readme.count(b"\r\n"),
              "the readme is for Notepad: UTF-8 with a byte-order mark, CRLF")
        check(all(words in text for words in ("ptquery-cli lookup R22", "cmd", "PowerShell", ".\\ptquery-cli",
                                               "chcp 65001", "数据的可信程度", "网页版")),
              "the readme says how to run it from cmd and PowerShell, the encodings, the accuracy and the page")
        check(all(f"| {name}" in text for name in names),
              "the readme's accuracy table has a row for every refrigerant")
        with open(os.path.join(unpacked, "ptquery-cli.exe"), "rb") as file:
            program = file.read()
        check("FileVersion".encode("utf-16-le") in program and version.encode("utf-16-le") in program
              and "制冷剂饱和压力与饱和温度查询".encode("utf-16-le") in program,
              "the program carries its version information")
        check(b"<activeCodePage" in program and b">UTF-8</activeCodePage>" in program
              and b"<longPathAware" in program and b"supportedOS" in program,
              "the program carries a manifest: UTF-8, long paths, the Windows versions it supports")

        prefix = os.path.join(folder, "wine-prefix")
        env = dict(os.environ, WINEPREFIX=prefix)
        # As CI starts its prefix: one lasting server, and wine's services
        # started first, with no pipe of this script open (they stay).
        quiet = {"env": env, "stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
                 "stderr": subprocess.DEVNULL}
        subprocess.run([wine, "wineboot", "--init"], **quiet)
        subprocess.run([wine, "wineserver", "-w"], **quiet)
        subprocess.run([wine, "wineserver", "-p"], **quiet)
        try:
            subprocess.run([wine, "cmd", "/c", "exit"], **quiet)
            ran = subprocess.run([sys.executable, os.path.join(HERE, "cli_test.py"),
                                  os.path.join(unpacked, "ptquery-cli.exe"), wine],
                                 env=env, capture_output=True, text=True)
        finally:
            subprocess.run([wine, "wineserver", "-k"], **quiet)
        failed = [line for line in ran.stdout.splitlines() if line.startswith("FAILED")]
        check(ran.returncode == 0 and "all command-line checks passed" in ran.stdout,
              f"the end-to-end test passes on the unpacked program in a fresh wine prefix {failed[:3]}")
    print(f"{len(failures)} failed" if failures else "all zip checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
