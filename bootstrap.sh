#!/usr/bin/env bash
# Installs, from Debian 12's packages, everything ptquery needs to build, run
# and be tested, and the web page's browser-test tools from the npm registry
# as web/package-lock.json pins them. Installs only what is missing and says
# what that is; does nothing when everything is there. Uses sudo when not run
# as root.
# Usage: ./bootstrap.sh [windows]
set -euo pipefail

packages=(
    # Build
    g++ cmake ninja-build pkg-config
    # The command line's parser
    libcli11-dev
    # Tests, benchmarks, fuzzer
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    # Windows, and Qt's own words in Chinese
    qt6-base-dev qt6-svg-dev qt6-translations-l10n
    # Chinese fonts: a UI sans, Kai (regular script) and Song/Ming faces
    fonts-noto-cjk fonts-arphic-gkai00mp fonts-arphic-gbsn00lp fonts-arphic-ukai fonts-arphic-uming
    # Real-window test: X server, window manager, input and screenshots
    xvfb xauth jwm wmctrl xdotool x11-utils x11-apps imagemagick python3
    # What a screen reader finds: a D-Bus session, the accessibility bus, pyatspi
    dbus-daemon at-spi2-core python3-pyatspi
    # Desktop integration checks, the .deb and its check
    desktop-file-utils appstream dpkg-dev file lintian man-db groff-base
    # The printable chart, printed and its pages counted
    chromium poppler-utils
    # Benchmarks of the running programs, and the page's bytes as a server
    # would send them (gzip is Essential; brotli is not)
    libx11-dev hyperfine brotli
    # The web page: the engine as WebAssembly (clang, wasi-libc, libc++ and
    # GoogleTest's sources for wasm32), run under node and tested in chromium
    clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32
    libclang-rt-14-dev-wasm32 googletest nodejs
    # The module shrunk after linking (clang runs wasm-opt when it finds it)
    binaryen
    # The page's PNG icons, drawn from its SVG ones
    librsvg2-bin
)
# npm comes with some builds of nodejs; Debian's comes on its own.
command -v npm > /dev/null || packages+=(npm)

# With "windows": also what the cross build of the engine and ptquery-cli for
# Windows needs, and wine to test it (the CI's Windows stage).
if [ "${1:-}" = "windows" ]; then
    packages+=(g++-mingw-w64-x86-64-posix wine wine64 locales)
fi
# ---- The window for Windows (with "windows"): Qt's host tools, whose version
# the Windows Qt must match, and what unpacks a Debian source package.
if [ "${1:-}" = "windows" ]; then
    packages+=(qt6-base-dev-tools dpkg-dev)
fi
# ---- end of the window for Windows

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "bootstrap: installing ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        sudo=()
    else
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ---- The window for Windows (with "windows"): Debian's qtbase source package,
# got through apt like any package, and Qt for Windows built from it by
# tools/windows_qt.sh, both into a cache outside the work tree and reused.
# The system's sources have no deb-src lines, so a private apt configuration
# takes its deb lines as deb-src (the release's own suites only).
if [ "${1:-}" = "windows" ]; then
    cache=${PTQUERY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ptquery}
    qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
    qt_source=$cache/qt6-base-$qt_version
    if [ ! -f "$qt_source/.ptquery-unpacked" ]; then
        echo "bootstrap: getting the source package qt6-base $qt_version"
        apt_dir=$cache/apt
        rm -rf "$apt_dir" "$qt_source"
        mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" \
                 "$apt_dir/cache/archives/partial" "$apt_dir/download"
        codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
        : > "$apt_dir/sources.list"
        for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$list" ] || continue
            awk -v codename="$codename" '
                $1 == "deb" {
                    suite = ($2 ~ /^\[/) ? $4 : $3
                    if (suite ~ ("^" codename "(-|$)")) { $1 = "deb-src"; print }
                }' "$list" >> "$apt_dir/sources.list"
        done
        for sources in /etc/apt/sources.list.d/*.sources; do
            [ -f "$sources" ] || continue
            awk -v codename="$codename" '
                function flush() { if (stanza != "" && keep) print stanza; stanza = ""; keep = 0 }
                /^[[:space:]]*$/ { flush(); next }
                /^#/ { next }
                {
                    line = $0
                    if (line ~ /^Types:/) line = "Types: deb-src"
                    if (line ~ /^Suites:/) {
                        n = split(substr(line, 8), suites, /[[:space:]]+/)
                        for (i = 1; i <= n; i++) if (suites[i] ~ ("^" codename "(-|$)")) keep = 1
                    }
                    stanza = stanza line "\n"
                }
                END { flush() }' "$sources" > "$apt_dir/sources.list.d/$(basename "$sources")"
        done
        printf '%s\n' \
            "Dir::Etc::SourceList \"$apt_dir/sources.list\";" \
            "Dir::Etc::SourceParts \"$apt_dir/sources.list.d\";" \
            "Dir::State::Lists \"$apt_dir/lists\";" \
            "Dir::Cache \"$apt_dir/cache\";" \
            "APT::Sandbox::User \"root\";" > "$apt_dir/apt.conf"
        APT_CONFIG=$apt_dir/apt.conf apt-get update -qq
        (cd "$apt_dir/download" &&
         APT_CONFIG=$apt_dir/apt.conf apt-get source --download-only -qq "qt6-base=$qt_version")
        # apt checked the files against the release's signed index already.
        dpkg-source --no-check -x "$apt_dir/download/qt6-base_${qt_version#*:}.dsc" "$qt_source" \
            > /dev/null
        rm -rf "$apt_dir"
        touch "$qt_source/.ptquery-unpacked"
    fi
    "$(dirname "$0")/tools/windows_qt.sh" "$qt_source"
fi
# ---- end of the window for Windows

# The browser tests' tools (Playwright, axe-core), as the lock file pins
# them; Playwright drives Debian's chromium and downloads no browser of its own.
cd "$(dirname "$0")/web"
stale=$(node -e "
const lock = require('./package-lock.json').packages;
const names = Object.keys(require('./package.json').devDependencies);
const stale = names.filter((name) => {
    try { return require('./node_modules/' + name + '/package.json').version !== lock['node_modules/' + name].version; }
    catch { return true; }
});
console.log(stale.map((name) => name + ' ' + lock['node_modules/' + name].version).join(', '));")
if [ -n "$stale" ]; then
    echo "bootstrap: installing the web page's test tools ($stale) from the npm registry"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
