#!/usr/bin/env bash
# scripts/wine-env.sh sourced by a caller's shell: the caller keeps its
# variables and its EXIT trap (which runs first, with Wine still up); when the
# shell ends, the wineserver and the Xvfb it started stop, a wineserver someone
# else started for the prefix keeps running, and so does the server of any
# other prefix; a subshell that sources it runs no trap of its parent.
# It works on two copies of the project's 64-bit prefix, so that no run of
# anyone else is touched.
# Usage: wine-env-test.sh
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$here/scripts/wineprefix.sh" win64 || exit 1
# The copies share the prefix's files (hard links, beside it on the same file
# system): Wine writes its registry as new files, never into the old ones.
mkdir -p "$here/build/tmp"
work="$(mktemp -d -p "$here/build/tmp")"
cleanup() {
  for prefix in "$work/a" "$work/b"; do
    [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
  done
  rm -rf "$work"
}
trap cleanup EXIT
cp -al "$here/build/wineprefix64" "$work/a"
cp -al "$here/build/wineprefix64" "$work/b"
export PAKMOLE_WINE_ARCH=win64 PATH="$here/scripts/wine64:$PATH" WINELOADER=/usr/lib/wine/wine64
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

# running <prefix>: whether a wineserver serves the prefix (asked the way
# wine-env.sh asks, in a shell of its own).
running() {
  bash -c 'source <(sed -n "/^pakmole_wineserver_running()/,/^}/p" "$1"); WINEPREFIX="$2" pakmole_wineserver_running' \
    _ "$here/scripts/wine-env.sh" "$1"
}
# caller <prefix> <log>: a script with no display that sets a variable and an
# EXIT trap of its own, then sources wine-env.sh; its trap writes to the log
# what it sees.
caller() {
  env -u DISPLAY PAKMOLE_WINEPREFIX="$1" LOG="$2" HERE="$here" bash -c '
    set -euo pipefail
    here=mine
    trap "echo \"caller trap: here=\$here server=\$(pakmole_wineserver_running && echo up)\" >>\"\$LOG\"" EXIT
    source "$HERE/scripts/wine-env.sh"
    echo "after sourcing: here=$here xvfb=${PAKMOLE_XVFB_PID:-}" >>"$LOG"
    wine cmd.exe /c exit' </dev/null
}

# 1. Nothing running for prefix a, someone's server up for prefix b, no display.
WINEPREFIX="$work/b" wineserver -p >/dev/null 2>&1
# The server goes to the background before it serves: give it a moment.
for _ in $(seq 50); do running "$work/b" && break; sleep 0.1; done
running "$work/b" || fail "the server of prefix b did not start"
running "$work/a" && fail "a server runs for prefix a before the test"
caller "$work/a" "$work/log1" || fail "the caller with prefix a failed: $(cat "$work/log1" 2>/dev/null)"
grep -qx "after sourcing: here=mine xvfb=[0-9]*" "$work/log1" || fail "the caller's variable changed: $(cat "$work/log1")"
grep -qx "caller trap: here=mine server=up" "$work/log1" || fail "the caller's trap did not run first: $(cat "$work/log1")"
sleep 1
running "$work/a" && fail "the wineserver wine-env.sh started for prefix a still runs"
running "$work/b" || fail "the wineserver of prefix b, someone else's, was stopped"
xvfb="$(sed -n 's/^after sourcing: .* xvfb=//p' "$work/log1")"
[ -n "$xvfb" ] || fail "no Xvfb was started without a display"
for _ in $(seq 50); do kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
[ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null && fail "the Xvfb wine-env.sh started still runs"

# 2. Someone's server already up for the prefix: left running.
caller "$work/b" "$work/log2" || fail "the caller with prefix b failed: $(cat "$work/log2" 2>/dev/null)"
sleep 1
running "$work/b" || fail "the wineserver that was already up for prefix b was stopped"

# 3. A subshell sources it: the parent's trap runs once, when the parent ends.
env -u DISPLAY PAKMOLE_WINEPREFIX="$work/a" LOG="$work/log3" HERE="$here" bash -c '
  trap "echo parent trap >>\"\$LOG\"" EXIT
  ( source "$HERE/scripts/wine-env.sh"; wine cmd.exe /c exit )
  echo "subshell ended" >>"$LOG"' </dev/null
[ "$(cat "$work/log3" 2>/dev/null | tr '\n' '|')" = "subshell ended|parent trap|" ] ||
  fail "the parent's trap ran in the subshell: $(cat "$work/log3" | tr '\n' '|')"
running "$work/a" && fail "the wineserver the subshell started for prefix a still runs"

[ "$failed" = 0 ] && echo "wine-env.sh: passed"
exit "$failed"
