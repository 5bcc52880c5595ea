#!/usr/bin/env bash
# Instructions per QueryEvaluator::evaluate and per QueryEvaluator::report,
# for each case of engine_bench, counted by callgrind over 10 000 calls
# (results and the strings that hold them included, the loop around them not).
# Usage: bench/engine_instructions.sh [build dir]   (default build/default)
set -euo pipefail
build=${1:-build/default}
binary=$build/bench/engine_instructions
count=10000
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for name in GaugeToTemperature AbsoluteToTemperature TemperatureToGauge TemperatureToAbsolute \
            SeamBothSides OutsideTheTable BlendGaugeToTemperature CorrelationGaugeToTemperature \
            CorrelationTemperatureToGauge CorrelationBlendGaugeToTemperature \
            ComputedBlendGaugeToTemperature; do
    for call in evaluate report; do
        valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="${call}Once*" \
            "$binary" "$name" "$count" "$call" > /dev/null 2>&1
        total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
        printf '%-36s %6d instructions per %s\n' "$name" $((total / count)) "$call"
    done
done
