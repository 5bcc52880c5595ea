#!/usr/bin/env bash
# ptquery-cli as a whole process, by hand: the P-T chart of each refrigerant
# at 0.1 K steps (1 351 rows), beside `true` and a bare C++ program, in one
# hyperfine run; then what the program links.
# Usage: bench/cli/run.sh [build dir]   (default build/default)
set -euo pipefail
build=${1:-build/default}
cli=$build/cli/ptquery-cli
bare=$build/bench/cli_bare
commands=("true" "$bare")
# The refrigerants as the program's help lists them: "查询（R22、R134a、…），".
refrigerants=$("$cli" --help | sed -n 's/.*查询（\([^）]*\)）.*/\1/p' | head -n 1 | sed 's/、/ /g')
for refrigerant in $refrigerants; do
    commands+=("$cli table $refrigerant --step 0.1 --format csv")
done
table=$(mktemp)
trap 'rm -f "$table"' EXIT
hyperfine --warmup 20 --runs 300 -N --style none --export-markdown "$table" "${commands[@]}" > /dev/null 2>&1
cat "$table"
echo
echo "rows: $("$cli" table R22 --step 0.1 --format csv | tail -n +2 | wc -l) per refrigerant"
echo "linked:"
ldd "$cli" | awk '{print "  " $1}'
