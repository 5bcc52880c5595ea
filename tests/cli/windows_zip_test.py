#!/usr/bin/env python3
"""The Windows zip as a user gets it: made by cpack, unpacked into C:\\ of a
wine prefix made afresh, as on a machine that never had the program; the
steps of its README.txt and of the README's Windows section followed as
written, every command they show run in cmd and its output compared with
what they show; then the end-to-end test on the unpacked program.

Usage: windows_zip_test.py <cpack> <CPackConfig.cmake> <version> <README.md> <wine.sh>
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cli_test import check, failures  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = "ptquery-cli"

# A command as the readme shows it: a cmd or PowerShell prompt, then the
# command; the lines under it, indented alike, are its output, "……" for
# the rest left out.
PROMPT = re.compile(r"^  (?:PS )?([A-Z]:\\[^>]*)> (.+)$")
MORE = "……"


def notepad_columns(line):
    """The columns a line takes in Notepad with a Chinese font: two for a
    wide character and for one of ambiguous width (“ ”, °, →)."""
    return sum(2 if unicodedata.east_asian_width(c) in "WFA" else 1 for c in line)


def shown_commands(readme):
    """Each command the readme shows, with the output it shows under it."""
    commands, current = [], None
    for line in readme.splitlines():
        prompt = PROMPT.match(line)
        if prompt:
            current = {"folder": prompt[1], "command": prompt[2], "output": []}
            commands.append(current)
        elif current is not None and line.startswith("  ") and not line.startswith("   "):
            current["output"].append(line[2:])
        else:
            current = None
    return commands


class Cmd:
    """cmd in the fresh prefix, one command at a time, in the folder the
    commands before it went to with cd /d."""

    def __init__(self, wine, env):
        self.wine, self.env, self.folder = wine, env, None

    def run(self, command):
        line = (f"cd /d {self.folder} && " if self.folder else "") + command + " 2>&1"
        result = subprocess.run([self.wine, "cmd", "/c", line], env=self.env, capture_output=True,
                                stdin=subprocess.DEVNULL, timeout=60)
        return result.returncode, result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")

    def follow(self, command):
        """Runs a command as typed; a cd /d changes the folder when it worked."""
        moved = re.fullmatch(r"cd /d (\S+)", command)
        if moved:
            status, out = self.run(f"cd /d {moved[1]} && cd")
            if status == 0:
                self.folder = out.strip().splitlines()[-1]
            return status, out
        return self.run(command)


def follow_readme(readme, cmd, drive_c, what):
    commands = shown_commands(readme)
    check(len(commands) > 5, f"{what} shows commands to type ({len(commands)})")
    wrong = []
    for step in commands:
        if cmd.folder and step["folder"].lower() != cmd.folder.lower():
            wrong.append((step["command"], f"the prompt says {step['folder']}, cmd is in {cmd.folder}"))
        status, out = cmd.follow(step["command"])
        shown = step["output"]
        error = bool(shown) and shown[0].startswith("ptquery-cli：")
        expected_status = 2 if error else 1 if any("超出" in line for line in shown) else 0
        lines = out.rstrip("\n").split("\n") if out else []
        if shown and shown[-1] == MORE:
            matches = lines[:len(shown) - 1] == shown[:-1] and len(lines) >= len(shown)
        else:
            matches = not shown or lines == shown
        saved = re.search(r" > (\S+)$", step["command"])
        if saved:
            path = os.path.join(drive_c, *cmd.folder[3:].split("\\"), saved[1])
            matches = matches and os.path.isfile(path) and os.path.getsize(path) > 0
        if status != expected_status or not matches:
            wrong.append((step["command"], status, lines[:4]))
    check(not wrong, f"every command {what} shows runs as shown, in the folder it says {wrong[:3]}")
    return commands


def main():
    cpack, config, version, readme_md, wine = sys.argv[1:6]
    name = f"ptquery-cli-{version}-windows-x64"
    with tempfile.TemporaryDirectory(prefix="ptquery-zip-") as folder:
        made = subprocess.run([cpack, "--config", config, "-B", folder], capture_output=True, text=True)
        archive = os.path.join(folder, name + ".zip")
        if not check(made.returncode == 0 and os.path.isfile(archive), f"cpack makes {name}.zip"):
            print(made.stdout, made.stderr)
            print("1 failed: no zip")
            return 1
        prefix = os.path.join(folder, "wine-prefix")
        env = dict(os.environ, WINEPREFIX=prefix, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        # As CI starts its prefix: one lasting server, and wine's services
        # started first, with no pipe of this script open (they stay).
        quiet = {"env": env, "stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
                 "stderr": subprocess.DEVNULL}
        subprocess.run([wine, "wineboot", "--init"], **quiet)
        subprocess.run([wine, "wineserver", "-w"], **quiet)
        subprocess.run([wine, "wineserver", "-p"], **quiet)
        try:
            subprocess.run([wine, "cmd", "/c", "exit"], **quiet)
            drive_c = os.path.join(prefix, "drive_c")
            # Step 1: 全部解压缩 into C:\.
            with zipfile.ZipFile(archive) as packed:
                entries = sorted(entry for entry in packed.namelist() if not entry.endswith("/"))
                check(entries == sorted(f"{FOLDER}/{file}" for file in ("ptquery-cli.exe", "README.txt", "LICENSE.txt")),
                      f"the zip is one folder, {FOLDER}: the program, its readme and licence ({entries})")
                packed.extractall(drive_c)
            unpacked = os.path.join(drive_c, FOLDER)
            documents = {}
            for document in ("README.txt", "LICENSE.txt"):
                with open(os.path.join(unpacked, document), "rb") as file:
                    documents[document] = file.read()
                check(documents[document].startswith(b"\xef\xbb\xbf")
                      and documents[document].count(b"\n") == documents[document].count(b"\r\n"),
                      f"{document} is for Notepad: UTF-8 with a byte-order mark, CRLF")
            readme = documents["README.txt"].decode("utf-8-sig").replace("\r\n", "\n")
            too_wide = [line for line in readme.splitlines() if notepad_columns(line) > 80]
            check(not too_wide, f"README.txt is wrapped at 80 columns {too_wide[:2]}")
            markup = [line for line in readme.splitlines()
                      if line.startswith(("|", "#", "```")) or "`" in line or "**" in line]
            check(not markup, f"README.txt is plain text, no markdown {markup[:2]}")
            check(all(words in readme for words in ("chcp 65001", "PowerShell", "\\u00b0C", "1809", "LF")),
                  "README.txt says how to run it, the encodings, JSON's escapes, and which Notepad shows LF")
            licence = documents["LICENSE.txt"].decode("utf-8-sig")
            check("保留一切权利" in licence and "All rights reserved" in licence,
                  "LICENSE.txt: a Chinese note beside the English text")
            with open(os.path.join(unpacked, "ptquery-cli.exe"), "rb") as file:
                program = file.read()
            check("FileVersion".encode("utf-16-le") in program and version.encode("utf-16-le") in program
                  and "制冷剂饱和压力与饱和温度查询".encode("utf-16-le") in program,
                  "the program carries its version information")
            check(b"<activeCodePage" in program and b">UTF-8</activeCodePage>" in program
                  and b"<longPathAware" in program and b"supportedOS" in program,
                  "the program carries a manifest: UTF-8, long paths, the Windows versions it supports")

            # Step 2 on: the readme's commands, typed as it shows them.
            follow_readme(readme, Cmd(wine, env), drive_c, "README.txt")
            # The README's Windows section, likewise.
            with open(readme_md, encoding="utf-8") as file:
                blocks = re.findall(r"```bat\n(.*?)```", file.read(), re.S)
            steps = [line.strip() for block in blocks if "ptquery-cli" in block for line in block.splitlines()]
            cmd = Cmd(wine, env)
            ran = [(step, *cmd.follow(step)) for step in steps if step]
            check(ran and all(status == 0 and out.strip() for _, status, out in ran)
                  and cmd.folder == f"C:\\{FOLDER}",
                  f"the README's steps work as written ({[(step, status) for step, status, _ in ran]})")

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
