#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder and
# checks it: both programs and their manual pages inside, and lintian (with
# its pedantic checks) finding no error and no warning.
# Usage: package_test.sh <build dir>
# Exits 77 (skipped) where lintian is not installed.
set -euo pipefail
build=$1
if ! command -v lintian > /dev/null; then
    echo "skipped: lintian is not installed (Debian package lintian; bootstrap.sh installs it)"
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)

status=0
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/ptquery usr/bin/ptquery-cli usr/share/man/man1/ptquery.1.gz \
            usr/share/man/man1/ptquery-cli.1.gz usr/share/doc/ptquery/copyright \
            usr/share/doc/ptquery/changelog.gz; do
    grep -q " \./$file\$" <<< "$contents" || { echo "not in the package: $file"; status=1; }
done

# lintian refuses to run as root unless told.
report=$(lintian --pedantic --display-info --allow-root "$deb" 2>&1 || true)
[ -n "$report" ] && echo "$report"
if grep -q '^[EW]: ' <<< "$report"; then
    echo "lintian reports errors or warnings"
    status=1
fi
[ $status -eq 0 ] && echo "package ok: $(basename "$deb")"
exit $status
