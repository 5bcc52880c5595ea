#!/bin/sh
# wine as the Windows build's tests run it, the one place its environment is
# set: one prefix under build/ (unless WINEPREFIX names another), no debug
# output, and no prompt to install Mono or Gecko, and without address space
# randomisation: with it, about one start in 2 000 ends at once with status
# 1 and no output, where a library has landed on the address Windows keeps
# for its shared user data ("failed to map the shared user data"), and now
# and then one ends with status 127 after its output (an assertion of the
# dynamic loader's at exit): a test then fails for a program that did no
# wrong. The cross build's emulator, and
# CI's way to start and stop the wine server.
# Usage: wine.sh PROGRAM.exe [ARGUMENTS]   (a Windows program, under wine)
#        wine.sh wineboot|wineserver [ARGUMENTS]
set -eu
: "${WINEPREFIX:=$(cd "$(dirname "$0")/.." && pwd)/build/wine-prefix}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
# A machine that refuses the personality change still runs wine as it is.
fixed=
if setarch -R true 2>/dev/null; then fixed="setarch -R"; fi
case "${1:-}" in
wineboot | wineserver) exec $fixed "$@" ;;
*) exec $fixed wine "$@" ;;
esac
