#!/usr/bin/env bash
# Builds the engine fuzzer with clang and runs it for a bounded time.
# Usage: fuzz/run.sh [seconds]   (default 60)
# New inputs go to a scratch folder, so the committed seeds stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --workflow --preset fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/fuzz/fuzz/fuzz_engine -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -dict=fuzz/engine.dict \
    -artifact_prefix=./ "$work" fuzz/corpus
