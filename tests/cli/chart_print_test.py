#!/usr/bin/env python3
"""The printable chart on paper: each refrigerant's default chart, and the
README's R410A chart in psi and °F, print on one A4 sheet in headless
Chromium; a longer chart flows onto more sheets with the header repeated.

Usage: chart_print_test.py <ptquery-cli binary>
Exits 77 (skipped) when chromium or pdfinfo is not installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cli_test import check, failures  # noqa: E402


def chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def printed(browser, html_path, pdf_path, profile):
    args = [browser, "--headless", "--disable-gpu", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile, "--no-pdf-header-footer",
            "--print-to-pdf=" + pdf_path, "file://" + html_path]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # Chromium will not start as root otherwise
    subprocess.run(args, capture_output=True, timeout=120)
    if not os.path.exists(pdf_path):
        return None
    info = subprocess.run(["pdfinfo", pdf_path], capture_output=True, text=True).stdout
    for line in info.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    return None


def main():
    binary = sys.argv[1]
    browser = chromium()
    if not browser or not shutil.which("pdfinfo"):
        print("skipped: chromium or pdfinfo (poppler-utils) is not installed")
        return 77
    names = subprocess.run([binary, "--help"], capture_output=True, text=True).stdout
    if not check("\n制冷剂：" in names, "the program runs and lists its refrigerants"):
        print("1 failed: the program did not run")
        return 1
    listed = "".join(names.split("\n制冷剂：", 1)[1].split("\n\n", 1)[0].split()).split("、")
    charts = [(name, ["table", name, "--format", "html"]) for name in listed]
    charts.append(("the README's R410A in psi and °F",
                   ["--pressure-unit", "psi", "--temperature-unit", "F", "table", "R410A",
                    "--format", "html"]))
    # The most rows a default printed chart takes (three blocks of 56), under
    # one of the longest headers.
    charts.append(("168 rows of R448A",
                   ["table", "R448A", "--from", "-60", "--to", "107", "--format", "html"]))
    tmp = tempfile.mkdtemp(prefix="ptquery-print-")
    try:
        for label, args in charts:
            html = os.path.join(tmp, "chart.html")
            pdf = os.path.join(tmp, "chart.pdf")
            if os.path.exists(pdf):
                os.remove(pdf)
            with open(html, "w") as out:
                subprocess.run([binary, *args], stdout=out, check=False)
            pages = printed(browser, html, pdf, os.path.join(tmp, "profile"))
            check(pages == 1, f"{label}: the default chart prints on one A4 sheet ({pages} pages)")

        html = os.path.join(tmp, "long.html")
        pdf = os.path.join(tmp, "long.pdf")
        with open(html, "w") as out:
            subprocess.run([binary, "table", "R22", "--step", "0.5", "--format", "html"], stdout=out)
        pages = printed(browser, html, pdf, os.path.join(tmp, "profile"))
        second = subprocess.run(["pdftotext", "-f", "2", "-l", "2", pdf, "-"],
                                capture_output=True, text=True).stdout if pages else ""
        check(pages == 2 and "绝对压力" in second,
              f"a chart of 271 rows flows onto two sheets, the header on each ({pages} pages)")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"{len(failures)} failed" if failures else "all print checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
