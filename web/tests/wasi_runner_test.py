#!/usr/bin/env python3
"""The WASI runner the WebAssembly tests run under: a module that cannot be
read or started is a failure, never a pass, and a module's own exit status
comes through.

Usage: wasi_runner_test.py RUNNER... MODULE
MODULE is a working WASI command module (web_differential) that reads
standard input.
"""
import subprocess
import sys
import tempfile


def run(command, stdin=b""):
    return subprocess.run(command, input=stdin, capture_output=True, timeout=120)


def main():
    runner, module = sys.argv[1:-1], sys.argv[-1]
    with tempfile.NamedTemporaryFile(suffix=".wasm") as broken:
        broken.write(b"not a module")
        broken.flush()
        for path in (broken.name, module + ".missing"):
            result = run(runner + [path])
            if result.returncode != 127 or b"wasi_run:" not in result.stderr:
                sys.exit(f"{path}: status {result.returncode}, {result.stderr!r}: not a failure")
    result = run(runner + [module, "0"], b"\n")
    if result.returncode != 0 or not result.stdout.startswith(b"? info\n{"):
        sys.exit(f"{module}: status {result.returncode}, output {result.stdout[:40]!r}")
    print("the runner fails what cannot start")


if __name__ == "__main__":
    main()
