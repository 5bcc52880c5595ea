#!/usr/bin/env python3
"""ptquery-cli end to end: exit statuses, what it prints for people and for
scripts, every kind of bad argument, and that its printable chart is
well-formed markup.

Usage: cli_test.py <ptquery-cli binary>
"""

import csv
import io
import json
import math
import os
import re
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ElementTree

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


# A program built for another system runs through its emulator (wine),
# given after the program's path.
RUNNER = sys.argv[2:]


def columns(line):
    """The terminal columns a line takes: two for an East Asian wide character."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


def refrigerants():
    """Every refrigerant as the program has it, in the order offered."""
    with open(os.environ["PTQUERY_REFRIGERANT_TABLE"], encoding="utf-8") as table:
        return json.load(table)


def run_bytes(binary, *args, **options):
    env = {"LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"}
    for name in ("WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES", "HOME"):
        if name in os.environ:
            env[name] = os.environ[name]
    result = subprocess.run([*RUNNER, binary, *args], capture_output=True, env=env, **options)
    return result.returncode, result.stdout, result.stderr


def run(binary, *args, **options):
    status, out, err = run_bytes(binary, *args, **options)
    return status, out.decode("utf-8", "replace"), err.decode("utf-8", "replace")


def unsafe_for_a_reader(data):
    """What in the bytes would not show as text: ill-formed UTF-8, a control
    other than the line feed, a format character or a line or paragraph
    separator. None when there is nothing."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        return f"not UTF-8 at byte {error.start}"
    for c in text:
        if c != "\n" and unicodedata.category(c) in ("Cc", "Cf", "Zl", "Zp"):
            return f"U+{ord(c):04X}"
    return None


def main():
    binary = sys.argv[1]
    # A program that never ran must not pass: it has to answer first.
    status, out, _ = run(binary, "--version")
    if not check(status == 0 and out.startswith("ptquery-cli "), "the program runs and gives its version"):
        print("1 failed: the program did not run")
        return 1

    # People's output.
    status, out, _ = run(binary, "lookup", "R22", "gauge-to-temp", "0.56", "2.2")
    check(status == 0 and "低压侧：0.56 MPa → 9.04 °C" in out and "高压侧：2.2 MPa → 57.56 °C" in out,
          "lookup prints one line per side with its unit")
    status, out, _ = run(binary, "lookup", "R407C", "gauge-to-temp", "0.45", "2.2")
    check("-0.91 °C（泡点；露点 5.23 °C）" in out and "56.10 °C（露点；泡点 51.76 °C）" in out,
          "lookup names the blend's curve and gives the other one")
    status, out, _ = run(binary, "lookup", "R410A", "temp-to-gauge", "72")
    check(status == 0 and "高于临界温度 71.3 °C" in out, "lookup notes a state above the critical point")
    status, out, _ = run(binary, "lookup", "R22", "gauge-to-temp", "0", "2.2")
    check(status == 1 and "低压侧：0 MPa → 超出表格范围（0.004 ~ 4.782 MPa）" in out,
          "a side outside the table: status 1, and the output says which, with the range")
    status, out, _ = run(binary, "superheat", "R22", "0.56", "5")
    check(status == 0 and "过热度：-4.04 K（为负，无过热：请检查读数）" in out,
          "a negative superheat says to check the readings")
    status, out, _ = run(binary, "subcool", "R407C", "2.2", "45")
    check(status == 0 and "泡点温度：51.76 °C" in out and "过冷度：6.76 K" in out,
          "subcooling is read against the bubble point")
    status, out, _ = run(binary, "--altitude", "2000", "lookup", "R134a", "gauge-to-temp", "0.1")
    check(status == 0 and "-12.79 °C" in out and "79.50 kPa" in out,
          "at 2000 m the standard atmosphere corrects a gauge reading (R134a 0.1 MPa: -12.79 °C)")
    status, out, _ = run(binary, "--pressure-unit", "psi", "--temperature-unit", "F",
                         "lookup", "R410A", "gauge-to-temp", "118")
    check(status == 0 and "°F" in out and "118 psi" in out, "psi and °F in and out")

    # Scripts' output.
    status, out, _ = run(binary, "--json", "lookup", "R22", "gauge-to-temp", "0.56", "2.2")
    data = json.loads(out)
    check(status == 0 and data["low"] == {**data["low"], "value": 9.04, "unit": "°C"}
          and data["high"]["value"] == 57.56, "lookup --json: low and high, each with value and unit")
    status, out, _ = run(binary, "lookup", "--json", "R22", "temp-to-abs", "100", "--pressure-unit", "kPa")
    data = json.loads(out)
    check(status == 1 and data["low"]["value"] is None and data["low"]["unit"] == "kPa"
          and data["high"] is None, "outside the table the value is null; an unasked side is null")
    status, out, _ = run(binary, "--json", "superheat", "R407C", "0.45", "12")
    data = json.loads(out)
    check(status == 0 and data["saturation"] == 5.23 and data["superheat"] == 6.77,
          "superheat --json: saturation and superheat")
    status, out, _ = run(binary, "--json", "--temperature-unit", "F", "subcool", "R22", "2.2", "113")
    data = json.loads(out)
    check(status == 0 and isinstance(data["saturation"], float) and isinstance(data["subcooling"], float)
          and data["differenceUnit"] == "°F", "subcool --json in °F: a difference in °F")

    # JSON in ASCII, every other character as a \\u escape: the same bytes on
    # every system, read alike in any code page.
    documents = [run_bytes(binary, *args)[1] for args in (
        ["--json", "lookup", "R407C", "gauge-to-temp", "0.45", "2.2"],
        ["--json", "--pressure-unit", "kgf/cm²", "superheat", "R22", "5", "12"],
        ["table", "R744", "--format", "json", "--step", "10"],
        ["--json", "--temperature-unit", "F", "table", "R454B", "--step", "50"])]
    check(all(document.isascii() and json.loads(document) for document in documents)
          and json.loads(documents[2])["chemicalName"] == "二氧化碳" and b'"\\u00b0C"' in documents[0],
          "every JSON document is ASCII, its text as \\u escapes")

    status, out, _ = run(binary, "table", "R22", "--format", "csv")
    rows = list(csv.reader(io.StringIO(out)))
    check(status == 0 and rows[0] == ["temperature_C", "gauge_MPa", "absolute_MPa", "above_critical", "unreliable", "vacuum"]
          and len(rows) == 1 + 136 and rows[1][0] == "-40" and rows[-1][0] == "95",
          "table --format csv: a header, then -40 to 95 by 1 K, the temperature first")
    check(all(float(cell) == float(cell) for row in rows[1:] for cell in row),
          "every CSV value is a plain number")
    status, out, _ = run(binary, "table", "R417A", "--from", "60", "--to", "90", "--step", "5", "--json")
    data = json.loads(out)
    check(status == 0 and len(data["rows"]) == 7 and "bubbleGauge" in data["rows"][0]
          and "dewAbsolute" in data["rows"][0] and data["rows"][-1]["aboveCriticalPoint"] is True
          and data["rows"][0]["aboveCriticalPoint"] is False,
          "table --json: both curves of a blend, rows above the critical point marked")
    status, out, _ = run(binary, "table", "R22", "--from", "-45", "--to", "-40")
    check(status == 1 and "—" in out and "超出表格范围" in out, "chart rows outside the table: status 1, marked")

    # R417A's table is not to be trusted above 56 °C: every output says so.
    status, out, _ = run(binary, "subcool", "R417A", "2.2", "60")
    check(status == 0 and "63.21 °C（表格在 56 °C 以上不可靠）" in out,
          "subcool R417A above 56 °C: the saturation temperature is marked unreliable")
    status, out, _ = run(binary, "--json", "lookup", "R417A", "temp-to-abs", "56", "57")
    data = json.loads(out)
    check(data["low"]["unreliable"] is False and data["high"]["unreliable"] is True,
          "lookup --json: unreliable from 56 °C up, on either side")
    # From 54 °C the glide is taken at a dew point above 56 °C.
    status, out, _ = run(binary, "table", "R417A", "--from", "53", "--to", "57", "--format", "csv")
    rows = list(csv.reader(io.StringIO(out)))
    check([row[-2] for row in rows] == ["unreliable", "0", "1", "1", "1", "1"],
          "table --format csv: an unreliable column, also where the glide reaches above 56 °C")
    status, out, _ = run(binary, "table", "R417A", "--from", "52", "--to", "54", "--step", "2")
    lines = out.splitlines()
    check(not lines[3].endswith("!") and lines[4].endswith(" !") and "! 表格在 56 °C 以上不可靠" in out,
          "table: unreliable rows marked, with a legend")
    status, out, _ = run(binary, "table", "R417A", "--from", "57", "--to", "57", "--format", "html")
    check('class="unreliable"' in out and "57 !" in out, "table --format html: unreliable rows marked")

    # The refrigerants computed from their reference equations: each chart
    # runs over its own range by default, and says what the fluid is.
    ranges = {entry["name"]: (math.ceil(entry["lowestCelsius"]), math.floor(entry["highestCelsius"]))
              for entry in refrigerants() if not entry["fromTable"]}
    for name, (first, last) in ranges.items():
        status, out, _ = run(binary, "table", name, "--format", "csv")
        rows = list(csv.reader(io.StringIO(out)))
        check(status == 0 and rows[1][0] == str(first) and rows[-1][0] == str(last)
              and len(rows) == 2 + last - first,
              f"table {name}: every whole degree from {first} to {last} °C, all answered")
    status, out, _ = run(binary, "table", "R717", "--step", "40")
    check(status == 0 and "氨，安全分类 B2L" in out and "Gao" in out,
          "a chart's header names the fluid, its safety class and its source")
    status, out, _ = run(binary, "--json", "table", "R32", "--step", "100")
    check(json.loads(out)["safetyClass"] == "A2L", "table --json gives the safety class")
    status, out, _ = run(binary, "table", "R404A", "--format", "csv", "--step", "50")
    check(out.splitlines()[0].startswith("temperature_C,bubble_gauge_MPa,bubble_absolute_MPa,dew_"),
          "a blend's chart gives the bubble curve first, whichever side reads it")
    status, out, _ = run(binary, "superheat", "R404A", "0.45", "2")
    check(status == 0 and "露点温度：-2.64 °C" in out and "过热度：4.64 K" in out,
          "superheat of R404A against its dew point")
    status, out, _ = run(binary, "subcool", "R507A", "2.2", "45")
    check(status == 0 and "泡点温度：" in out, "subcooling of R507A against its bubble point")
    status, out, _ = run(binary, "lookup", "R32", "temp-to-gauge", "79")
    check(status == 1 and "超出适用范围" in out, "R32 above its critical point: outside its range")

    status, out, _ = run(binary, "--pressure-unit", "psi", "--temperature-unit", "F",
                         "table", "R410A", "--format", "html")
    try:
        root = ElementTree.fromstring(out.split("\n", 1)[1])
        well_formed = True
    except ElementTree.ParseError as error:
        print(error)
        well_formed = False
    check(status == 0 and out.startswith("<!DOCTYPE html>") and well_formed, "the html chart is well-formed")
    if well_formed:
        ns = {"h": "http://www.w3.org/1999/xhtml"}
        tables = root.findall(".//h:table", ns)
        style = root.find(".//h:style", ns).text
        headers = [th.text for th in root.findall(".//h:th", ns)]
        check(len(tables) == 1 and "size: A4" in style and root.find(".//h:title", ns).text
              and "(°F)" in headers[0] and all("(psi)" in h or "(°F)" in h for h in headers)
              and len([h for h in headers if "(°F)" in h]) == 3,
              "one table on an A4 page, a title, units in the header")
        check(not root.findall(".//h:link", ns) and not root.findall(".//h:script", ns)
              and not root.findall(".//h:img", ns), "the page needs nothing from elsewhere")

    # Every kind of bad argument: status 2 and one line on standard error naming it.
    bad = [
        (["lookup", "R99", "gauge-to-temp", "1"], "R99"),
        (["lookup", "R22", "gauge-to", "1"], "gauge-to"),
        (["lookup", "R22", "gauge-to-temp", "0,3"], "0,3"),
        (["lookup", "R22", "gauge-to-temp", "12abc"], "12abc"),
        (["lookup", "R22", "gauge-to-temp", ""], "LOW"),
        (["lookup", "R22", "gauge-to-temp", "nan"], "nan"),
        (["lookup", "R22", "gauge-to-temp", "1e999"], "1e999"),
        (["lookup", "R22", "gauge-to-temp", "1", "2", "3"], "3"),
        (["lookup", "R22"], "MODE"),
        (["lookup", "R22", "gauge-to-temp", "1", "--bogus"], "--bogus"),
        (["frobnicate"], "frobnicate"),
        ([], "子命令"),
        (["--pressure-unit", "Pa", "lookup", "R22", "gauge-to-temp", "1"], "Pa"),
        (["--temperature-unit", "K", "lookup", "R22", "gauge-to-temp", "1"], "K"),
        (["--pressure-unit"], "--pressure-unit"),
        (["--atmosphere", "80", "--altitude", "100", "lookup", "R22", "gauge-to-temp", "1"], "--altitude"),
        (["--atmosphere", "abc", "lookup", "R22", "gauge-to-temp", "1"], "abc"),
        (["--atmosphere", "500", "lookup", "R22", "gauge-to-temp", "1"], "500"),
        (["--altitude", "20000", "lookup", "R22", "gauge-to-temp", "1"], "20000"),
        (["table", "R22", "--step", "0"], "--step"),
        (["table", "R22", "--step", "-1"], "-1"),
        (["table", "R22", "--from", "50", "--to", "10"], "--from"),
        (["table", "R22", "--format", "pdf"], "pdf"),
        (["table", "R22", "--from", "1e1"], "1e1"),
        (["table", "R22", "--step", "0.0001"], "0.0001"),
        (["table", "R22", "--step", "0.001", "--from", "-900", "--to", "900"], "--step"),
        (["--json", "table", "R22", "--format", "csv"], "--json"),
        (["superheat", "R22", "0.5"], "LINE_TEMP"),
        (["subcool", "R22", "x", "30"], "x"),
    ]
    # As scripts and hands write them wrongly: each names the real mistake.
    bad += [
        (["table", "R22", "--from", "1000", "--to", "1000", "--step", "9223372036854774",
          "--format", "csv"], "--step"),
        (["--altitude", "", "lookup", "R134a", "gauge-to-temp", "0.1"], "--altitude"),
        (["--atmosphere", "", "lookup", "R22", "gauge-to-temp", "1"], "--atmosphere"),
        (["--atmosphere", "", "--altitude", "2000", "lookup", "R22", "gauge-to-temp", "1"],
         "--atmosphere"),
        (["table", "R22", "--from", "", "--step", "", "--format", ""], "--from"),
        (["table", "R22", "--step", ""], "--step"),
        (["table", "R22", "--format", ""], "--format"),
        (["lookup", "R22", "temp-to-abs", "-inf"], "-inf"),
        (["lookup", "R22", "temp-to-abs", "1", "-nan"], "-nan"),
        (["--pressure-unit", "psi", "--pressure-unit", "bar", "lookup", "R22", "gauge-to-temp", "1"],
         "只能给出一次"),
        (["table", "R22", "--step", "1e20"], "过大"),
        (["table", "R22", "--from", "96"], "95 °C（默认"),
        (["--json=foo", "lookup", "R22", "gauge-to-temp", "1"], "--json 不带值"),
        (["--version=foo"], "选项 --version 不带值"),
        (["lookup", "R22", "gauge-to-temp", "1" * 400], "超出可表示的范围"),
        (["lookup", "R22", "gauge-to-temp", "1\n", "2.2"], "“1\\n”"),
        (["lookup", "R22", "gauge-to-temp", "\x1b[31m1"], "“\\x1B[31m1”"),
        (["--pressure-unit"], "--pressure-unit 缺少值"),
        # Each says what was wrong: an option given twice, an empty argument,
        # a control character as an escape wherever it stands.
        (["--json", "--json", "lookup", "R22", "gauge-to-temp", "1"], "--json 只能给出一次"),
        (["lookup", "R22", "gauge-to-temp", "1", "--json", "--json"], "--json 只能给出一次"),
        (["table", "R417A", ""], "多余或未知的参数：（空参数）"),
        (["lookup", "\x1fR22", "gauge-to-temp", "1"], "未知的制冷剂“\\x1FR22”"),
        (["lookup", "R22", "gauge-to-temp", "1", "2", "\x1e\x1b[31mRED"], "参数：\\x1E\\x1B[31mRED"),
        (["lookup", "R22", "temp-to-abs", "-.5", "-0#0"], "“-0#0”不是数字"),
        (["lookup", "R22", "temp-to-abs", "-ｉｎｆ"], "“-ｉｎｆ”"),
        (["lookup", "R22", "temp-to-abs", "-.5", "-0##0"], "“-0##0”不是数字"),
    ]
    # Imitations of whatever carries a negative number past the parser, alone
    # or as an option's value after "=": each is read as typed, never as the
    # number typed elsewhere.
    bad += [
        (["--altitude=-0#0", "--json", "lookup", "R22", "temp-to-gauge", "-.5"], "“-0#0”不是数字"),
        (["--altitude", "-0#0", "lookup", "R22", "temp-to-gauge", "-.5"], "“-0#0”不是数字"),
        (["table", "R22", "--from=-0#0", "--to", "-.5"], "（--from）“-0#0”不是数字"),
        (["table", "R22", "--from", "-.5", "--to=-0#1", "--step=-0#0"], "（--to）“-0#1”不是数字"),
        (["lookup", "R22", "temp-to-abs", "-0#0", "-.5"], "（LOW）“-0#0”不是数字"),
        (["lookup", "R22", "temp-to-abs", "-.5", "-0\\x000\\x00"], "“-0\\x000\\x00”不是数字"),
        (["--atmosphere=-.5e1", "lookup", "R22", "gauge-to-temp", "-.5"], "“-.5e1”应在"),
    ]
    # A flag takes no value, whatever follows its "="; an option's value
    # given empty after "=" is empty, not the argument after it.
    bad += [
        (["--json=1=2", "lookup", "R22", "gauge-to-temp", "1"], "选项 --json 不带值"),
        (["--json=", "lookup", "R22", "gauge-to-temp", "1"], "选项 --json 不带值"),
        (["lookup", "R22", "gauge-to-temp", "1", "--json=0"], "选项 --json 不带值"),
        (["--pressure-unit=", "lookup", "R22", "gauge-to-temp", "1"], "压力单位（--pressure-unit）不能为空"),
        (["--altitude=", "lookup", "R22", "gauge-to-temp", "1"], "海拔（--altitude）不能为空"),
        (["table", "R22", "--format=", "csv"], "输出格式（--format）不能为空"),
    ]
    # One set of options on every system: Windows' "/option" is none, and a
    # value that begins with "/" is a value.
    bad += [
        (["/json", "lookup", "R22", "gauge-to-temp", "1"], "多余或未知的参数：/json"),
        (["--pressure-unit", "kPa", "/pressure-unit", "kPa", "lookup", "R22", "gauge-to-temp", "1"],
         "/pressure-unit"),
        (["table", "R22", "/format", "csv"], "/format"),
        (["/h"], "/h"),
        (["/H"], "/H"),
        (["lookup", "R22", "gauge-to-temp", "/5"], "低压侧压力（LOW）“/5”不是数字"),
        (["lookup", "/R22", "gauge-to-temp", "1"], "未知的制冷剂“/R22”"),
    ]
    for args, named in bad:
        status, out, err = run(binary, *args)
        lines = err.strip().split("\n")
        check(status == 2 and out == "" and len(lines) == 1 and named in lines[0] and "\x1b" not in err,
              f"bad argument {args}: status 2, one line naming {named!r} ({lines[0] if lines else ''})")

    # Hostile text in every place an argument is repeated: whatever it holds,
    # standard output and standard error are text and nothing else, and the
    # message says what was typed, escaped.
    hostile = [
        (b"R22\xc2\x9b2J", "\\x9B"),       # C1's CSI, the 8-bit ESC [
        ("\u202e1.0".encode(), "\\u202E"),  # a right-to-left override
        (b"\xed\xa0\x80", "\\xED\\xA0\\x80"),  # a surrogate: not UTF-8
        (b"\x1b]0;owned\x07", "\\x1B]0;owned\\x07"),
        ("1\u20282".encode(), "\\u2028"),
        (b"\xff\xfe", "\\xFF\\xFE"),
        (b"\xc0\xaf", "\\xC0\\xAF"),     # an overlong "/"
        (b"\x7f\xc2\x85", "\\x7F\\x85"),  # DEL and NEL
    ]
    places = [
        lambda h: [b"lookup", h, b"gauge-to-temp", b"1"],
        lambda h: [b"lookup", b"R22", h, b"1"],
        lambda h: [b"lookup", b"R22", b"gauge-to-temp", h],
        lambda h: [b"lookup", b"R22", b"gauge-to-temp", b"1", h],
        lambda h: [b"lookup", b"R22", b"gauge-to-temp", b"1", b"2", h],
        lambda h: [b"--pressure-unit", h, b"lookup", b"R22", b"gauge-to-temp", b"1"],
        lambda h: [b"--temperature-unit=" + h, b"lookup", b"R22", b"gauge-to-temp", b"1"],
        lambda h: [b"--atmosphere", h, b"lookup", b"R22", b"gauge-to-temp", b"1"],
        lambda h: [b"--altitude=" + h, b"lookup", b"R22", b"gauge-to-temp", b"1"],
        lambda h: [b"table", b"R22", b"--from", h],
        lambda h: [b"table", b"R22", b"--step=" + h],
        lambda h: [b"table", b"R22", b"--format", h],
        lambda h: [b"superheat", b"R22", h, b"2"],
        lambda h: [b"subcool", b"R22", b"1", h],
        lambda h: [h],
        lambda h: [b"--" + h, b"lookup", b"R22", b"gauge-to-temp", b"1"],
        lambda h: [b"-" + h, b"lookup", b"R22", b"gauge-to-temp", b"1"],
    ]
    # Windows hands a program its arguments as UTF-16: a byte that is no
    # UTF-8 never reaches it as such.
    windows = binary.lower().endswith(".exe")
    unsafe = []
    for typed, escaped in hostile:
        for place in places:
            args = place(typed)
            status, out, err = run_bytes(binary, *args)
            why = unsafe_for_a_reader(out) or unsafe_for_a_reader(err)
            shown = err.decode("utf-8", "replace")
            if why or status != 2 or (not windows and escaped not in shown):
                unsafe.append((args, status, why, shown[:120]))
    check(not unsafe, f"hostile text, {len(hostile)} kinds in {len(places)} places: status 2, the text "
          f"escaped, and only text on standard output and error {unsafe[:3]}")

    # Negative numbers wherever a number goes; names in any case; nothing
    # printed as "-0"; the range shown rounded inward; the air pressure as
    # people read it; a chart whose "—" keeps its columns.
    good = [
        (["lookup", "R22", "temp-to-abs", "-.5"], "低压侧：-0.5 °C → 0.490 MPa"),
        (["lookup", "R22", "temp-to-abs", "-５"], "低压侧：-5 °C → 0.421 MPa"),
        (["lookup", "R22", "temp-to-abs", "-.5e1"], "低压侧：-5 °C → 0.421 MPa"),
        (["lookup", "R22", "temp-to-abs", "1", "-.5"], "高压侧：-0.5 °C → 0.490 MPa"),
        (["superheat", "R22", "0.5", "-.5"], "管路温度：-0.5 °C"),
        (["lookup", "R22", "temp-to-abs", "-0"], "低压侧：0 °C → 0.498 MPa"),
        (["table", "R22", "--from=-.5", "--to", "-.5"], "      -0.5       0.388          0.490"),
        (["--altitude=-.5", "lookup", "R22", "temp-to-gauge", "-.5"], "外界大气压 101.33 kPa"),
        (["--atmosphere", "101.5", "lookup", "R22", "temp-to-abs", "-.5", "-0"],
         "高压侧：0 °C → 0.498 MPa"),
        (["lookup", "r22", "GAUGE-TO-TEMP", "0.56"], "R22，表压查饱和温度"),
        (["lookup", "R410a", "gauge-to-temp", "0.56"], "R410A，表压查饱和温度"),
        (["--pressure-unit", "PSI", "--temperature-unit", "f", "lookup", "R22", "temp-to-gauge", "32"],
         "低压侧：32 °F → 57.5 psi"),
        (["--pressure-unit", "mpa", "lookup", "R22", "gauge-to-temp", "1"], "1 MPa → 27.00 °C"),
        (["--altitude", "2000", "lookup", "R134a", "gauge-to-temp", "0.1"], "外界大气压 79.50 kPa"),
        (["--pressure-unit", "kgf/cm2", "lookup", "R22", "gauge-to-temp", "5.71"],
         "低压侧：5.71 kgf/cm² → 9.04 °C"),
        (["--pressure-unit", "KGF/CM²", "lookup", "R22", "temp-to-gauge", "9.04"], "→ 5.71 kgf/cm²"),
    ]
    good += [
        # Full-width digits, as a Chinese input method types them, reach the
        # program whole whatever the system's code page.
        (["lookup", "R22", "gauge-to-temp", "０．５６"], "低压侧：0.56 MPa → 9.04 °C"),
        # What the program prints it reads: °C, and ℃ as the window writes it;
        # full-width letters as full-width digits.
        (["--temperature-unit", "°C", "lookup", "R22", "temp-to-abs", "-5"], "低压侧：-5 °C → 0.421 MPa"),
        (["--temperature-unit", "℃", "lookup", "R22", "temp-to-abs", "-5"], "低压侧：-5 °C → 0.421 MPa"),
        (["--temperature-unit", "℉", "lookup", "R22", "temp-to-gauge", "32"], "低压侧：32 °F → 0.396 MPa"),
        (["--pressure-unit", "kgf/cm²", "lookup", "R22", "temp-to-gauge", "9.04"], "→ 5.71 kgf/cm²"),
        (["lookup", "Ｒ２２", "gauge-to-temp", "0.56"], "R22，表压查饱和温度"),
        (["--pressure-unit", "ＫＰＡ", "lookup", "R22", "gauge-to-temp", "560"], "560 kPa → 9.04 °C"),
        (["lookup", "R22", "ＧＡＵＧＥ－ＴＯ－ＴＥＭＰ", "0.56"], "低压侧：0.56 MPa → 9.04 °C"),
        (["table", "R22", "--format", "ＣＳＶ", "--from", "0", "--to", "0"], "0,0.396,0.498"),
    ]
    for args, expected in good:
        status, out, _ = run(binary, *args)
        check(status == 0 and expected in out, f"{args}: {expected!r}")
    status, out, _ = run(binary, "--json", "lookup", "R22", "temp-to-abs", "-0")
    check(json.loads(out)["low"]["input"] == 0 and '"input":0,' in out, "--json: -0 is given as 0")
    for args, expected in [
        (["lookup", "R410A", "gauge-to-temp", "7.19"], "（0.075 ~ 7.189 MPa）"),
        (["--pressure-unit", "psi", "lookup", "R22", "gauge-to-temp", "0.5"], "（0.6 ~ 693.5 psi）"),
        (["lookup", "R32", "temp-to-gauge", "79"], "（-60.00 ~ 78.10 °C）"),
    ]:
        status, out, _ = run(binary, *args)
        check(status == 1 and expected in out, f"{args}: the range rounded inward, {expected!r}")
    status, out, _ = run(binary, "lookup", "R410A", "gauge-to-temp", "7.189")
    check(status == 0, "the range's rounded upper end is itself answered")
    status, out, _ = run(binary, "table", "R407C", "--from", "-45", "--to", "-30", "--step", "15")
    lines = out.splitlines()
    check(lines[3].index("—") == lines[4].index("0.087") + len("0.087") - 1,
          "a chart's — sits under the last digit of its column")

    # One limit for the air, whether given as a pressure or as an altitude:
    # each stated end answered, within the pressures --atmosphere takes.
    status, _, err = run(binary, "--altitude", "11000", "lookup", "R22", "gauge-to-temp", "1")
    stated = re.search(r"应在 (-?\d+) ~ (\d+) m 之间（外界大气压 (\d+) ~ (\d+) kPa）", err)
    check(status == 2 and stated is not None, f"--altitude 11000 (22.6 kPa of air) is refused ({err.strip()})")
    status, _, err = run(binary, "--atmosphere", "22.6", "lookup", "R22", "gauge-to-temp", "1")
    check(status == 2 and stated is not None and f"应在 {stated[3]} ~ {stated[4]} kPa 之间" in err,
          "--atmosphere states the same pressures")
    if stated:
        lowest, highest, least, most = (int(group) for group in stated.groups())
        airs = []
        for metres in (lowest, highest, lowest - 1, highest + 1):
            status, out, _ = run(binary, "--json", "--altitude", str(metres), "lookup", "R22", "gauge-to-temp", "1")
            airs.append(json.loads(out)["atmosphereKPa"] if status == 0 else None)
        check(airs[2:] == [None, None] and None not in airs[:2] and least <= min(airs[:2]) and max(airs[:2]) <= most,
              f"the altitudes taken are those whose air lies within {least} ~ {most} kPa ({airs})")

    # For every refrigerant the built-in table does not hold, a value shown,
    # typed back in the same units and air, is answered, and its answer
    # typed back gives it again: at each end of the stated temperatures, in
    # MPa and °C and in psi and °F at 2 000 m.
    def shown(out, side):
        found = re.search(side + r"：\S+ \S+(?:（真空）)? → (-?[0-9.]+) ", out)
        return found[1] if found else None

    unit_sets = [[], ["--pressure-unit", "psi", "--temperature-unit", "F", "--altitude", "2000"]]
    trips = []
    for entry in refrigerants():
        if entry["fromTable"]:
            continue
        for units in unit_sets:
            _, out, _ = run(binary, *units, "--json", "lookup", entry["name"], "temp-to-abs", "-1e6", "1e6")
            # The ranges as written, digits and all; both sides in one run.
            ranges = re.findall(r'"inputRange":\[(-?[0-9.]+),(-?[0-9.]+)\]', out)
            for end in (0, 1):
                # A top that does not rise is the generator's to mend: its
                # side's lowest end stands in for it.
                typed = [limits[end if end == 0 or rises else 0]
                         for limits, rises in zip(ranges, entry["risesAtTop"])]
                sides = ("低压侧", "高压侧")
                _, first, _ = run(binary, *units, "lookup", entry["name"], "temp-to-abs", *typed)
                values = [shown(first, side) or "x" for side in sides]
                _, back, _ = run(binary, *units, "lookup", entry["name"], "abs-to-temp", *values)
                temperatures = [shown(back, side) or "x" for side in sides]
                _, again, _ = run(binary, *units, "lookup", entry["name"], "temp-to-abs", *temperatures)
                returned = [shown(again, side) for side in sides]
                if "x" in values + temperatures or returned != values:
                    trips.append((entry["name"], units[:2], typed, values, temperatures, returned))
    check(not trips, f"each added refrigerant's stated temperature ends, shown as pressures, typed back "
          f"and again, give the same pressure {trips[:3]}")
    status, out, _ = run(binary, "lookup", "R1336mzz(Z)", "temp-to-abs", "-60")
    check(status == 0 and "→ 0.000477 MPa" in out, f"a pressure shows three significant digits ({out.strip()})")
    status, out, _ = run(binary, "lookup", "R600", "abs-to-temp", shown(run(binary, "lookup", "R600", "temp-to-abs",
                                                                            "-59.30")[1], "低压侧") or "x")
    check(status == 0, "R600's pressure at -59.30 °C typed back is answered")
    status, out, _ = run(binary, "lookup", "R32", "abs-to-temp", "5.782")
    _, outside, _ = run(binary, "lookup", "R32", "temp-to-abs", "999")
    top = re.search(r"~ (-?[0-9.]+) °C", outside)
    check(status == 0 and top and float(shown(out, "低压侧")) <= float(top[1]),
          f"R32 at 5.782 MPa: within the stated range ({out.strip()}; {outside.strip()})")

    # Output that cannot be written is a failure, said on standard error.
    if os.path.exists("/dev/full"):
        for args in (["table", "R22"], ["--json", "lookup", "R22", "gauge-to-temp", "1"], ["--help"]):
            with open("/dev/full", "w") as full:
                result = subprocess.run([*RUNNER, binary, *args], stdout=full, stderr=subprocess.PIPE,
                                        env={"LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", **{
                                            k: v for k, v in os.environ.items() if k.startswith("WINE")}})
            check(result.returncode == 3 and "无法写出结果：磁盘已满\n" in result.stderr.decode("utf-8", "replace"),
                  f"{args} to a full disk: status 3 and a line in Chinese on standard error")
    # A reader that stops reading ends the program quietly: a failure, and
    # no message.
    reader = subprocess.Popen([*RUNNER, binary, "table", "R22", "--from", "-1000", "--to", "1000",
                               "--step", "0.03", "--format", "csv"], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env={"LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", **{
                                  k: v for k, v in os.environ.items() if k.startswith("WINE")}})
    first = reader.stdout.read(1)
    reader.stdout.close()
    err = reader.stderr.read()
    status = reader.wait()
    check(first == b"t" and status != 0 and err == b"",
          f"a closed pipe ends the program quietly (status {status}, {err[:80]!r})")
    # The bytes of a chart are the same on every system: no CR before LF.
    status, out, _ = run(binary, "table", "R407C", "--format", "csv")
    check(status == 0 and "\r" not in out and out.count("\n") == 137, "a chart's lines end in LF alone")

    # A vacuum is marked the same way in every output, typed or computed.
    status, out, _ = run(binary, "table", "R32", "--from", "-60", "--to", "-50", "--step", "10")
    lines = out.splitlines()
    check(lines[3].endswith(" 真空") and not lines[4].endswith("真空") and "真空：表压为负，低于外界大气压" in out,
          "table: vacuum rows marked, with a legend")
    status, out, _ = run(binary, "--json", "table", "R32", "--from", "-60", "--to", "-50", "--step", "10")
    check([row["vacuum"] for row in json.loads(out)["rows"]] == [True, False], "table --json: vacuum rows")
    status, out, _ = run(binary, "table", "R32", "--from", "-60", "--to", "-60", "--format", "html")
    check("-60 真空" in out and "真空：表压为负" in out, "table --format html: vacuum rows marked")
    status, out, _ = run(binary, "lookup", "R32", "gauge-to-temp", "-0.03")
    check("-0.03 MPa（真空） → -58.30 °C" in out, "lookup: a typed vacuum is marked")
    status, out, _ = run(binary, "lookup", "R32", "temp-to-gauge", "-55")
    check("-0.0162 MPa（真空）" in out, "lookup: a vacuum result is marked")

    status, out, _ = run(binary, "--help")
    check(status == 0 and "用法" in out and "lookup" in out, "--help is Chinese and lists the sub-commands")
    listed = out.replace("\n", "").replace(" ", "")
    check("、".join(entry["name"] for entry in refrigerants()) in listed,
          "--help lists every refrigerant, in the order offered")
    status, out, _ = run(binary, "table", "--help")
    check(status == 0 and "--format" in out and "text|csv|json|html" in out, "a sub-command's --help")
    helps = {" ".join(args) or "--help": run(binary, *args)[1]
             for args in (["--help"], ["lookup", "-h"], ["table", "--help"], ["superheat", "--help"],
                          ["subcool", "--help"])}
    check(all(help_text.count("\n") > 5 for help_text in helps.values()), "every help has its text")
    too_wide = [(name, line) for name, help_text in helps.items() for line in help_text.splitlines()
                if columns(line) > 80]
    check(not too_wide, f"every line of help fits 80 columns of a terminal {too_wide[:2]}")
    check(all(mode in helps["lookup -h"]
              for mode in ("gauge-to-temp", "abs-to-temp", "temp-to-gauge", "temp-to-abs"))
          and "kgf/cm2" in helps["--help"], "the help lists the modes and units the program reads")
    if binary.lower().endswith(".exe"):
        status, out, _ = run(binary, "/?")
        check(status == 0 and out == helps["--help"], "/? shows the help on Windows")
        status, out, _ = run(binary, "table", "/?")
        check(status == 0 and out == helps["table --help"], "table /? shows the chart's help")
    status, out, _ = run(binary, "--version")
    check(status == 0 and out.startswith("ptquery-cli "), "--version")

    libraries = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    check(not any(name in libraries for name in ("libQt6", "libX11", "libxcb", "libGL")),
          "no GUI library is linked")

    print(f"{len(failures)} failed" if failures else "all command-line checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
