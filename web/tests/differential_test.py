#!/usr/bin/env python3
"""The page's answers from the native engine and from the WebAssembly one,
for the fuzzer's corpus and seeded random requests: the same bytes, and
each answer well-formed UTF-8 and JSON.

Usage: differential_test.py NATIVE_DRIVER COUNT CORPUS_DIR WASM_RUNNER... WASM_DRIVER

NATIVE_DRIVER is web_differential from the native build (the default preset);
the WebAssembly one runs through WASM_RUNNER (node and its WASI runner).
"""
import json
import os
import subprocess
import sys


def main():
    native, count, corpus = sys.argv[1:4]
    wasm = sys.argv[4:]
    if not os.access(native, os.X_OK):
        sys.exit(f"differential: no native build at {native}: "
                 "run the default preset first (the README's test command does)")
    stream = b""
    names = sorted(os.listdir(corpus))
    for name in names:
        with open(os.path.join(corpus, name), "rb") as f:
            data = f.read()
        stream += str(len(data)).encode() + b"\n" + data
    stream += b"\n"

    answers = []
    for command in ([native, count], wasm + [count]):
        run = subprocess.run(command, input=stream, capture_output=True, timeout=600)
        if run.returncode != 0:
            sys.exit(f"differential: {command[0]} ended with {run.returncode}: "
                     f"{run.stderr.decode(errors='replace')}")
        answers.append(run.stdout)
    native_lines = answers[0].split(b"\n")
    wasm_lines = answers[1].split(b"\n")
    requests = sum(1 for line in native_lines if line.startswith(b"? "))
    # A driver that printed nothing would agree with another that did the same.
    if requests < int(count) + len(names):
        sys.exit(f"differential: only {requests} requests answered")
    for i, (a, b) in enumerate(zip(native_lines, wasm_lines)):
        if a != b:
            sys.exit(f"differential: the builds differ at line {i + 1}\n"
                     f"request: {native_lines[i - 1].decode(errors='replace')}\n"
                     f"native:  {a.decode(errors='replace')}\n"
                     f"wasm:    {b.decode(errors='replace')}")
    if len(native_lines) != len(wasm_lines):
        sys.exit(f"differential: {len(native_lines)} lines natively, {len(wasm_lines)} in wasm")
    # Each answer follows its request ("? "); the number lines ("# ") are
    # the engine's reading, not the page's.
    for i, line in enumerate(native_lines[1:], start=1):
        if not native_lines[i - 1].startswith(b"? "):
            continue
        try:
            json.loads(line.decode("utf-8"))
        except (UnicodeDecodeError, ValueError) as error:
            sys.exit(f"differential: the answer at line {i + 1} is not UTF-8 JSON ({error})\n"
                     f"request: {native_lines[i - 1].decode(errors='replace')}")
    print(f"differential: {requests} requests, {len(answers[0])} bytes, identical")


if __name__ == "__main__":
    main()
