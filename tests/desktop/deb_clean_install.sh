#!/usr/bin/env bash
# By hand, as root: installs the .deb with apt-get into a clean Debian 12
# (a minimal debootstrap tree) and starts the program there under Xvfb.
# Downloads Debian's packages, so it is not part of the test suite.
# Usage: tests/desktop/deb_clean_install.sh <package.deb> [tree]
set -euo pipefail
deb=$(realpath "$1")
tree=${2:-/tmp/ptquery-deb12}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$tree/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase bookworm "$tree" "$mirror"
fi
mount -t proc proc "$tree/proc"
trap 'umount "$tree/proc"' EXIT
cp "$deb" "$tree/tmp/ptquery.deb"
cp /etc/resolv.conf "$tree/etc/resolv.conf"

chroot "$tree" /bin/sh -ec '
    export DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8
    apt-get update -qq
    apt-get install -y -qq /tmp/ptquery.deb > /tmp/install.log
    apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils > /dev/null
    dpkg -s ptquery | grep -E "^(Status|Depends)"
    ls /usr/share/applications/*.ptquery.desktop /usr/share/icons/hicolor/scalable/apps/*.ptquery.svg
    Xvfb :7 -screen 0 800x600x24 -nolisten tcp & server=$!
    sleep 1
    DISPLAY=:7 QT_QPA_PLATFORM=xcb ptquery & program=$!
    for i in $(seq 50); do
        if DISPLAY=:7 xwininfo -root -tree | grep -q "压力-温度对照查询"; then break; fi
        sleep 0.2
    done
    DISPLAY=:7 xwininfo -root -tree | grep "压力-温度对照查询"
    kill -0 $program
    kill $program $server
    echo "clean install: the program starts"
'
