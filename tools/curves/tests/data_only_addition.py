#!/usr/bin/env python3
"""A refrigerant is one data entry: one pure fluid (R152a, from its equation
of state) and one blend (R407A, from the mixture model) are taken out of a
copy of the tree and the generator writes the tree as it was before them;
then each is added back as its one entry of data/refrigerants.json, the
generator writes the rows anew, and nothing else changes: the tree with
them is the committed one, byte for byte. It is then built, and every front
end offers both and answers for them: the command line, the page's answers
(the same code as its WebAssembly module, built natively) and the window;
and its own tests, which go over every refrigerant of the table, pass with
them.

Usage: data_only_addition.py SOURCE_DIR GENERATOR WORK_DIR
"""

import json
import os
import shutil
import subprocess
import sys

ADDED = {
    "R152a": '    {"name": "R152a", "curves": "equation of state"},\n',
    "R407A": '    {"name": "R407A", "curves": "mixture model"},\n',
}
# The files the generator writes, and the documents whose tables it writes.
GENERATED = {"engine/include/ptquery/refrigerant_rows.inc", "tools/curves/report.json"}
DOCUMENTS = ["README.md", "tools/curves/README.md"]

failures = []


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what)
    if not ok:
        failures.append(what)
    return ok


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def tree_files(source):
    """The files of the tree as a clone has them: tracked, or new and not
    ignored; without git, every file but the builds'."""
    listed = run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                  "--exclude-standard"])
    if listed.returncode == 0:
        names = listed.stdout.split("\0")
    else:
        names = []
        for folder, subfolders, files in os.walk(source):
            subfolders[:] = [d for d in subfolders if d not in ("build", ".git", "node_modules")]
            names += [os.path.relpath(os.path.join(folder, f), source) for f in files]
    return sorted({f for f in names if f and os.path.isfile(os.path.join(source, f))})


def copy_tree(source, files, copy):
    for f in files:
        os.makedirs(os.path.dirname(os.path.join(copy, f)), exist_ok=True)
        shutil.copy2(os.path.join(source, f), os.path.join(copy, f))


def regenerated(generator, tree, text, what):
    """The tree's list made `text`, and what the generator writes from it."""
    listing = os.path.join(tree, "data", "refrigerants.json")
    with open(listing, "w", encoding="utf-8") as f:
        f.write(text)
    generated = run([generator, listing,
                     os.path.join(tree, "engine/include/ptquery/refrigerant_rows.inc"),
                     os.path.join(tree, "tools/curves/report.json"),
                     *[os.path.join(tree, d) for d in DOCUMENTS]])
    if not check(generated.returncode == 0, what):
        print(generated.stderr)
        return False
    return True


def differing(a, b, files):
    changed = set()
    for f in files:
        with open(os.path.join(a, f), "rb") as x, open(os.path.join(b, f), "rb") as y:
            if x.read() != y.read():
                changed.add(f)
    return changed


def main():
    source, generator, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    files = tree_files(source)

    # The tree before them: their entries taken out, the rest regenerated.
    before = os.path.join(work, "before")
    copy_tree(source, files, before)
    listing = os.path.join(before, "data", "refrigerants.json")
    with open(listing, encoding="utf-8") as f:
        text = f.read()
    places = {}
    for name, entry in ADDED.items():
        if not check(entry in text, f"the list has {name} as one entry"):
            return 1
        places[name] = text.index(entry)
        text = text.replace(entry, "", 1)
    if not regenerated(generator, before, text, "the generator writes the tree without them"):
        return 1

    # The addition: one entry each, where the list's order puts it (put
    # back in the reverse order of their taking out, each where it was).
    copy = os.path.join(work, "tree")
    copy_tree(before, files, copy)
    for name in reversed(list(ADDED)):
        text = text[:places[name]] + ADDED[name] + text[places[name]:]
    if not regenerated(generator, copy, text, "the generator takes the two entries"):
        return 1

    changed = differing(before, copy, files)
    check(changed == {"data/refrigerants.json"} | GENERATED | set(DOCUMENTS),
          f"only the list, the generated files and their tables in the documents differ "
          f"({sorted(changed)})")
    check(not differing(source, copy, files),
          f"the tree with them is the committed tree ({sorted(differing(source, copy, files))})")

    # The copy built: the command line, the page's answers, the window, and
    # the tests that go over the table.
    build = os.path.join(work, "build")
    configured = run(["cmake", "-S", copy, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                      "-DPTQUERY_BUILD_TESTS=ON", "-DPTQUERY_BUILD_BENCH=OFF"])
    if not check(configured.returncode == 0, "the copy configures"):
        print(configured.stdout[-3000:], configured.stderr[-3000:])
        return 1
    targets = ["ptquery-cli", "web_differential", "engine_tests", "cli_tests", "form1_test",
               "refrigerant_table"]
    built = run(["cmake", "--build", build, "--target", *targets])
    if not check(built.returncode == 0, "the copy builds"):
        print(built.stdout[-3000:], built.stderr[-3000:])
        return 1

    cli = os.path.join(build, "cli", "ptquery-cli")
    helped = run([cli, "--help"]).stdout
    listed = "".join(helped.split("\n制冷剂：", 1)[1].split("\n\n", 1)[0].split()).split("、")
    for name in ADDED:
        check(name in listed, f"the command line's help lists {name}")
    pure = run([cli, "--json", "lookup", "R152a", "temp-to-abs", "25"])
    answer = json.loads(pure.stdout) if pure.returncode == 0 else {}
    check(answer.get("low", {}).get("value") == 0.596,
          f"the command line answers R152a at 25 °C: 0.596 MPa ({pure.stdout.strip()})")
    blend = run([cli, "--json", "lookup", "R407A", "temp-to-gauge", "0", "40"])
    answer = json.loads(blend.stdout) if blend.returncode == 0 else {}
    low = answer.get("low") or {}
    check(low.get("curve") == "dew" and (answer.get("high") or {}).get("curve") == "bubble",
          "R407A's low side reads its dew curve, its high side its bubble curve")
    check(isinstance(low.get("compositionBand"), dict),
          f"R407A's answer has its composition band ({low.get('compositionBand')})")
    chart = run([cli, "table", "R407A", "--format", "html"])
    check(chart.returncode == 0 and "组成在 ASHRAE 34 的公差" in chart.stdout,
          "R407A's printed chart says how far its tolerances move it")

    info = json.loads(run([os.path.join(build, "web", "web_differential"), "info"]).stdout)
    offered = {r["name"]: r for r in info["refrigerants"]}
    for name in ADDED:
        check(name in offered, f"the page offers {name}")
    check("组成在 ASHRAE 34 的公差" in offered.get("R407A", {}).get("source", ""),
          "the page's 数据来源 of R407A gives its band")

    # The window offers every refrigerant of the table (form1_test checks
    # its list against it); the engine's tests go over every curve of the
    # table, its check points, its top and its stated ranges; the command
    # line's over every refrigerant the table writes out.
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for test in ["engine_tests", "form1_test", "cli_tests"]:
        ran = run([os.path.join(build, "tests", test)], env=environment)
        if not check(ran.returncode == 0, f"the copy's {test} pass with both"):
            print(ran.stdout[-4000:], ran.stderr[-2000:])
    ended = run(["ctest", "--test-dir", build, "-R", "^(refrigerant_table|cli_end_to_end)$",
                 "--output-on-failure"])
    check(ended.returncode == 0, "the copy's end-to-end test of the command line passes")
    if failures:
        print(ended.stdout[-4000:])

    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(failures)} failed" if failures else "a data-only addition reaches every front end")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
