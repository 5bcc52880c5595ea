#!/usr/bin/env bash
# Builds Qt 6 (qtbase: Core, Gui, Widgets, Test and the Windows platform and
# style plugins) for 64-bit Windows with Debian's mingw-w64, from Debian's own
# qtbase source package, so that the window can be cross-built and tested
# under wine. Qt's host tools (moc, rcc, uic) are the installed Debian ones,
# of the same version. The result goes into a cache outside the work tree and
# is reused while it was built from the same source with the same options.
# The project's toolchain (cmake/mingw-w64-x86_64.cmake) names the compilers
# and Qt's host tools.
#
# Usage: tools/windows_qt.sh SOURCE_DIR
#   SOURCE_DIR: the unpacked qt6-base source (bootstrap.sh windows gets it)
# Environment:
#   PTQUERY_CACHE   the cache folder (default: $XDG_CACHE_HOME/ptquery, or
#                   ~/.cache/ptquery); Qt goes into its qt-windows/
#   PTQUERY_QT_JOBS parallel compile jobs (default: every core)
set -euo pipefail

source_dir=$(cd "$1" && pwd)
# The project's own toolchain, as for everything built for Windows.
toolchain=$(cd "$(dirname "$0")/../cmake" && pwd)/mingw-w64-x86_64.cmake
cache=${PTQUERY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ptquery}
prefix=$cache/qt-windows
jobs=${PTQUERY_QT_JOBS:-$(nproc)}

# Shared libraries, so that Qt stays replaceable (LGPL). Off: what Debian's
# repack removed (tabletevent: the wintab headers), what the window does not
# use (OpenGL, dynamic OpenGL included; SQL, network, D-Bus, printing,
# Vulkan, XML, concurrency, the image formats beyond PNG), and the tools a
# cross build need not make. Qt's own copies of the libraries it bundles,
# since the mingw-w64 root has none of them (zlib aside, which is taken from
# Qt too so that the DLLs need nothing more).
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_tabletevent=OFF
    -DINPUT_opengl=no -DFEATURE_vulkan=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_gif=OFF -DFEATURE_jpeg=OFF -DFEATURE_ico=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_androiddeployqt=OFF -DFEATURE_windeployqt=OFF -DFEATURE_qmake=OFF
)

# What a build is made of: the source's version, these options and the
# layout of the cache (its number goes up when what goes into the prefix
# changes). A prefix holding the same stamp is reused; a build that stopped
# half-way left none.
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
stamp="qtbase $version, layout 1, ${options[*]}"
if [ -f "$prefix/ptquery-qt.stamp" ] && [ "$(cat "$prefix/ptquery-qt.stamp")" = "$stamp" ]; then
    exit 0
fi

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
if [ "$host_version" != "$version" ]; then
    echo "windows_qt: the source is qtbase $version, the host tools $host_version" >&2
    exit 1
fi

build=$cache/qt-windows-build
rm -rf "$build" "$prefix"
mkdir -p "$build"


echo "windows_qt: building Qt $version for Windows into $prefix ($jobs jobs)"
# Runs one step with its output in a log, which is shown if the step fails.
step() {
    local name=$1
    shift
    if ! "$@" > "$build/$name.log" 2>&1; then
        tail -n 40 "$build/$name.log" >&2
        echo "windows_qt: the $name step failed; its log: $build/$name.log" >&2
        exit 1
    fi
}

started=$(date +%s)
step configure cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}"
configured=$(date +%s)
step build cmake --build "$build" --parallel "$jobs"
step install cmake --install "$build"
built=$(date +%s)

# Where Qt's source is from and under which licences, for the zip.
mkdir -p "$prefix/share/ptquery"
cp "$source_dir/debian/copyright" "$prefix/share/ptquery/qtbase-copyright"
cp -r "$source_dir/LICENSES" "$prefix/share/ptquery/qtbase-licenses"
echo "$version" > "$prefix/share/ptquery/qtbase-version"

echo "$stamp" > "$prefix/ptquery-qt.stamp"
rm -rf "$build"
echo "windows_qt: Qt $version for Windows in $prefix" \
     "(configure $((configured - started)) s, build $((built - configured)) s on $jobs jobs)"
