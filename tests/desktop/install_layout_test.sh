#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the two programs,
# their manual pages, the desktop file, metainfo and icons land where a
# desktop looks for them, and that the desktop file and the metainfo pass the
# freedesktop validators.
# Usage: install_layout_test.sh <build dir> <application id>
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

status=0
expect() {
    if [ ! -s "$prefix/$1" ]; then
        echo "missing: $1"
        status=1
    fi
}
expect bin/ptquery
expect bin/ptquery-cli
expect share/man/man1/ptquery.1.gz
expect share/man/man1/ptquery-cli.1.gz
expect share/doc/ptquery/copyright
expect share/doc/ptquery/changelog.gz
expect "share/applications/$id.desktop"
expect "share/metainfo/$id.metainfo.xml"
expect "share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 22 24 32 48 64 128 256; do
    expect "share/icons/hicolor/${size}x${size}/apps/$id.png"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || status=1
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" > "$prefix/validate.log" 2>&1 ||
    { cat "$prefix/validate.log"; status=1; }
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || { echo "desktop file names another icon"; status=1; }

# The prose that names the refrigerants names every one the program has.
if [ -n "${PTQUERY_REFRIGERANT_TABLE:-}" ]; then
    for name in $(python3 -c 'import json, os; print(" ".join(e["name"] for e in json.load(open(os.environ["PTQUERY_REFRIGERANT_TABLE"]))))'); do
        grep -q ";$name;" "$prefix/share/applications/$id.desktop" || { echo "desktop file lacks $name"; status=1; }
        grep -q "$name" "$prefix/share/metainfo/$id.metainfo.xml" || { echo "metainfo lacks $name"; status=1; }
        zcat "$prefix/share/man/man1/ptquery.1.gz" | grep -q "$name" || { echo "ptquery(1) lacks $name"; status=1; }
    done
else
    echo "PTQUERY_REFRIGERANT_TABLE is not set"
    status=1
fi

# What a reader sees of the manual pages and the metainfo: no blank after
# full-width punctuation, which Chinese text never has.
fullwidth_blank='[，。：；！？、）][[:space:]]'
for page in ptquery ptquery-cli; do
    rendered=$(MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>&1 | sed 's/^ *//')
    if grep -nE "$fullwidth_blank" <<< "$rendered"; then
        echo "$page(1): a blank after full-width punctuation"
        status=1
    fi
done
if tr '\n' ' ' < "$prefix/share/metainfo/$id.metainfo.xml" | grep -oE ".{0,20}$fullwidth_blank"; then
    echo "metainfo: a blank after full-width punctuation"
    status=1
fi

# Nothing but the program's own files.
unexpected=$(cd "$prefix" && find . -type f ! -path "./bin/ptquery" ! -path "./bin/ptquery-cli" \
    ! -path "./share/*" ! -name validate.log)
if [ -n "$unexpected" ]; then
    echo "unexpected files installed: $unexpected"
    status=1
fi
[ $status -eq 0 ] && echo "install layout ok under $prefix"
exit $status
