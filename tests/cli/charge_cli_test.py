#!/usr/bin/env python3
"""ptquery-cli charge end to end: the cases the page's browser test goes
through (tests/support/charge_cases.json), with the same numbers, for people
and for scripts; what it refuses, with exit status 2; a figure outside the
data, with exit status 1.

Usage: charge_cli_test.py <ptquery-cli binary> [emulator...]
"""

import json
import os
import subprocess
import sys

failures = []
RUNNER = sys.argv[2:]
CASES = os.path.join(os.path.dirname(__file__), "..", "support", "charge_cases.json")


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def run(binary, *args):
    env = {"LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"}
    for name in ("WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES", "HOME"):
        if name in os.environ:
            env[name] = os.environ[name]
    result = subprocess.run([*RUNNER, binary, *args], capture_output=True, env=env)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


def in_command_line_symbols(text):
    """The page's ℃ and ℉ as the command line writes them."""
    return text.replace("℃", "°C").replace("℉", "°F")


def arguments(case):
    """The command line of a case: its units, then charge and its readings."""
    args = ["--pressure-unit", case["pressure"], "--temperature-unit", case["temperature"],
            "charge", case["refrigerant"], case["low"], case["high"],
            "--suction-line", case["suction"], "--liquid-line", case["liquid"]]
    if case.get("lowScale"):
        args += ["--low-pressure-unit", case["lowScale"]]
    if case["method"] == "fixed-orifice":
        args += ["--indoor-wb", case["wetBulb"], "--outdoor-db", case["dryBulb"]]
    if case["method"] == "expansion-valve":
        args += (["--target-subcooling", case["targetSubcooling"]] if case.get("targetSubcooling")
                 else ["--expansion-valve"])
    return args


def main():
    binary = sys.argv[1]
    with open(CASES, encoding="utf-8") as table:
        cases = json.load(table)
    for case in cases:
        what = case["what"]
        status, out, err = run(binary, *arguments(case))
        expect = {key: in_command_line_symbols(case[key]) for key in case if isinstance(case[key], str)}
        lines = out.splitlines()
        check(status == 0 and err == "", f"{what}: exit status 0")
        check(any(line.startswith(f"过热度：{expect['superheat']}（吸气管 {case['suction']} ") for line in lines),
              f"{what}: superheat {expect['superheat']} from the suction line and its saturation")
        check(any(line.startswith(f"过冷度：{expect['subcooling']}（") for line in lines),
              f"{what}: subcooling {expect['subcooling']}")
        for key in ("reading", "column", "target", "finding"):
            if key in expect:
                check(expect[key] in out, f"{what}: says {expect[key]}")
        verdicts = [line for line in lines if line.startswith("判断：")]
        if "verdict" in expect:
            check(len(verdicts) == 1 and verdicts[0].startswith(f"判断：{expect['verdict']}（"),
                  f"{what}: {expect['verdict']}")
        else:
            check(verdicts == [], f"{what}: no verdict")
        status, out, _ = run(binary, "--json", *arguments(case))
        data = json.loads(out)
        check(status == 0 and f"{data['superheat']['value']:.2f} {data['superheat']['unit']}" == expect["superheat"]
              and f"{data['subcooling']['value']:.2f} {data['subcooling']['unit']}" == expect["subcooling"],
              f"{what}: --json gives the same figures")
        target = data["target"]
        if "verdict" in expect:
            check(target is not None and target["verdictText"] == expect["verdict"],
                  f"{what}: --json gives the verdict")

    # The worked example of the README, with its charge's CO2 equivalent.
    example = cases[0]
    status, out, _ = run(binary, *arguments(example), "--charge-kg", "2.4")
    check(status == 0 and "充注量：2.4 kg × 2088 = 5.01 t CO₂ 当量" in out,
          "--charge-kg gives the charge's CO2 equivalent")
    status, out, _ = run(binary, "--json", *arguments(example), "--charge-kg", "2.4")
    data = json.loads(out)
    check(data["co2"]["gwp"] == 2088 and abs(data["co2"]["tonnes"] - 5.0112) < 1e-9,
          "--json gives the GWP and the tonnes")

    # The README's worked example is what the program prints.
    readme = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")
    with open(readme, encoding="utf-8") as text:
        shown = text.read().split("$ ptquery-cli charge ", 1)[1].split("```", 1)[0]
    command, printed = shown.split("\n", 1)
    status, out, _ = run(binary, "charge", *command.split())
    check(status == 0 and out == printed and command.split()[:11] == arguments(example)[5:],
          "the README's worked example is the first case, as the program prints it")

    # Saturation temperatures instead of gauge readings: the pressures they
    # stand for are said.
    status, out, _ = run(binary, "charge", "R407C", "2", "45", "--mode", "temp-to-gauge",
                         "--suction-line", "12", "--liquid-line", "36")
    check(status == 0 and "过热度：3.95 K（吸气管 12 °C − 露点 8.05 °C；低压侧表压 0.504 MPa）" in out,
          "typed as saturation temperatures, the pressure is said and the other column read")

    # A reading outside the data: no figure, and status 1.
    status, out, _ = run(binary, "charge", "R410A", "9", "2.5", "--suction-line", "12",
                         "--liquid-line", "36", "--expansion-valve")
    check(status == 1 and "过热度：无法计算（低压侧压力超出表格范围（" in out and "判断：在范围内" in out,
          "a reading outside the data gives no figure and status 1; the other figure stands")

    # Mistakes: exit status 2, one line that names the argument.
    for args, said in [
        (["--suction-line", "-500", "--liquid-line", "36"], "吸气管温度（--suction-line）“-500”低于绝对零度"),
        (["--suction-line", "12", "--liquid-line", "abc"], "液管温度（--liquid-line）“abc”不是数字"),
        (["--suction-line", "12"], "缺少参数：--liquid-line"),
        (["--suction-line", "12", "--liquid-line", "36", "--indoor-wb", "17"],
         "固定节流的目标须由 --indoor-wb 与 --outdoor-db 一同求出"),
        (["--suction-line", "12", "--liquid-line", "36", "--indoor-wb", "17", "--outdoor-db", "29",
          "--expansion-valve"], "只能按一种判断"),
        (["--suction-line", "12", "--liquid-line", "36", "--target-subcooling", "0"],
         "目标过冷度（--target-subcooling）“0”应大于 0 且不大于 30 K"),
        (["--suction-line", "12", "--liquid-line", "36", "--low-pressure-unit", "inHg"],
         "低压表的单位（--low-pressure-unit）inHg 不能与 MPa 同用"),
        (["--suction-line", "12", "--liquid-line", "36", "--charge-kg", "-1"],
         "充注量（--charge-kg）“-1”应大于 0"),
        (["--suction-line", "12", "--liquid-line", "36", "--mode", "up"], "读数的种类（--mode）“up”"),
    ]:
        status, out, err = run(binary, "charge", "R410A", "0.8", "2.5", *args)
        check(status == 2 and out == "" and said in err and err.count("\n") == 1,
              f"refused with status 2: {' '.join(args)}")

    if failures:
        print(f"{len(failures)} failed")
        return 1
    print("all charge checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
