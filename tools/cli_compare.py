#!/usr/bin/env python3
"""Runs two builds of ptquery-cli on the same argument lists and reports
every list on which their exit status, standard output or standard error
differ: the argument lists the end-to-end test uses (logged as it runs) and
random ones drawn from the words, numbers and options the program reads,
right and wrong.

Usage: cli_compare.py <old ptquery-cli> <new ptquery-cli> [random lists] [seed]
"""

import json
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TEST = os.path.join(HERE, "..", "tests", "cli", "cli_test.py")

LOGGER = r"""
import json, os, sys
with open(LOG, "a", encoding="utf-8") as log:
    log.write(json.dumps(sys.argv[2:]) + "\n")
os.execv(sys.argv[1], sys.argv[1:])
"""


def logged_lists(binary):
    """The argument lists the end-to-end test runs the program with."""
    with tempfile.TemporaryDirectory() as directory:
        logger = os.path.join(directory, "logger.py")
        log = os.path.join(directory, "log")
        with open(logger, "w") as file:
            file.write(f"LOG = {log!r}\n" + LOGGER)
        subprocess.run([sys.executable, TEST, binary, sys.executable, logger], capture_output=True)
        with open(log, encoding="utf-8") as file:
            return [json.loads(line) for line in file]


WORDS = {
    "command": ["lookup", "table", "superheat", "subcool", "frobnicate", "LOOKUP", ""],
    "refrigerant": ["R22", "r410a", "R407C", "R417A", "R32", "R744", "R1234yf", "R99", "", "R-22",
                    "Ｒ２２", "r507a", "R404A"],
    "mode": ["gauge-to-temp", "abs-to-temp", "temp-to-gauge", "temp-to-abs", "GAUGE-TO-TEMP",
             "gauge", ""],
    "number": ["0.56", "2.2", "-.5", "-5", "-40", "0", "-0", "1e999", "nan", "-inf", "-nan", "abc",
               "０．５６", "-５", "1,5", "", "100", "5.7819999", "-.5e1", "12abc", "\x1b[31m1",
               "1\n", "-", "-1e-3", "+3", "99999"],
    "option": ["--pressure-unit", "--temperature-unit", "--atmosphere", "--altitude", "--json",
               "--from", "--to", "--step", "--format", "-h", "--help", "--version", "--bogus",
               "--", "-x", "--json=true", "--json=foo", "--from=-5", "--pressure-unit=kPa"],
    "value": ["MPa", "kpa", "psi", "bar", "kgf/cm2", "kgf/cm²", "Pa", "C", "F", "f", "K",
              "80", "101.325", "2000", "20000", "abc", "", "csv", "json", "html", "text", "pdf",
              "-40", "50", "10", "0.5", "0", "-1", "0.0001", "1e1", "-.5"],
}


def random_list(rng):
    """A command line as a hand or a script might write it."""
    shape = rng.random()
    args = []
    for _ in range(rng.choice([0, 0, 1, 1, 2])):
        option = rng.choice(WORDS["option"][:5] + WORDS["option"][9:])
        args.append(option)
        if option in ("--pressure-unit", "--temperature-unit", "--atmosphere", "--altitude") \
                and rng.random() < 0.9:
            args.append(rng.choice(WORDS["value"]))
    command = rng.choice(WORDS["command"][:4]) if shape < 0.9 else rng.choice(WORDS["command"])
    args.append(command)
    args.append(rng.choice(WORDS["refrigerant"]))
    if command.lower() == "lookup":
        args.append(rng.choice(WORDS["mode"]))
        for _ in range(rng.choice([0, 1, 1, 2, 2, 3])):
            args.append(rng.choice(WORDS["number"]))
    elif command == "table":
        for _ in range(rng.choice([0, 1, 2, 3])):
            option = rng.choice(["--from", "--to", "--step", "--format", "--json"])
            args.append(option)
            if option != "--json" and rng.random() < 0.9:
                args.append(rng.choice(WORDS["value"] + WORDS["number"]))
    else:
        for _ in range(rng.choice([1, 2, 2, 3])):
            args.append(rng.choice(WORDS["number"]))
    for _ in range(rng.choice([0, 0, 0, 1])):
        args.insert(rng.randrange(len(args) + 1), rng.choice(WORDS["option"]))
    return args


def run(binary, args):
    result = subprocess.run([binary, *args], capture_output=True,
                            env={"LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"})
    return result.returncode, result.stdout, result.stderr


def main():
    old, new = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    lists = logged_lists(old)
    tested = len(lists)
    lists += [random_list(rng) for _ in range(count)]
    differ = []
    for args in lists:
        before, after = run(old, args), run(new, args)
        if before != after:
            differ.append((args, before, after))
    for args, before, after in differ:
        print(json.dumps(args, ensure_ascii=False))
        for name, b, a in zip(("status", "out", "err"), before, after):
            if b != a:
                show = (lambda v: v.decode("utf-8", "replace")[:300]) if name != "status" else str
                print(f"  {name}: {show(b)!r}\n   now: {show(a)!r}")
    print(f"{len(lists)} argument lists ({tested} from the end-to-end test, {count} random): "
          f"{len(lists) - len(differ)} the same, {len(differ)} different")


if __name__ == "__main__":
    main()
