#!/bin/sh
# wine as the Windows build's tests run it, the one place its environment is
# set: one prefix under build/ (unless WINEPREFIX names another), no debug
# output, and no prompt to install Mono or Gecko. The cross build's
# emulator, and CI's way to start and stop the wine server.
# Usage: wine.sh PROGRAM.exe [ARGUMENTS]   (a Windows program, under wine)
#        wine.sh wineboot|wineserver [ARGUMENTS]
set -eu
: "${WINEPREFIX:=$(cd "$(dirname "$0")/.." && pwd)/build/wine-prefix}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
case "${1:-}" in
wineboot | wineserver) exec "$@" ;;
*) exec wine "$@" ;;
esac
