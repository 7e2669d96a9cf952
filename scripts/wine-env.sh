# Sourced by the scripts that run Windows programs: the project's Wine prefix
# (the 32-bit one; PAKMOLE_WINE_ARCH=win64 picks the 64-bit one,
# PAKMOLE_WINEPREFIX a prefix of the caller's own, made by the caller),
# a quiet Wine, a display (Xvfb when there is none) and one wineserver kept
# alive, so that each Wine process starts fast.
#
# The caller's shell keeps its variables (this file's own are named PAKMOLE_*
# besides what it exports for Wine) and its EXIT trap, which runs first when
# the shell ends; then the wineserver and the Xvfb started here stop. A
# wineserver that was already running for the prefix belongs to someone
# else's run and is left running; servers of other prefixes are not looked at.

# pakmole_wineserver_running: whether a wineserver serves $WINEPREFIX. Wine's
# server works in a folder named after the prefix's device and inode
# (server-<dev>-<inode>, in hex) under a temporary folder; Debian's runs as
# wineserver64 (or wineserver32).
pakmole_wineserver_running() {
  local name pid
  [ -d "$WINEPREFIX" ] || return 1
  name="$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")"
  for pid in $(pgrep -u "$(id -u)" '^wineserver'); do
    [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$name" ] && return 0
  done
  return 1
}

pakmole_wine_cleanup() {
  if [ -n "${PAKMOLE_WINESERVER_STARTED:-}" ]; then
    WINEPREFIX="$PAKMOLE_WINESERVER_STARTED" wineserver -k >/dev/null 2>&1 || true
  fi
  if [ -n "${PAKMOLE_XVFB_PID:-}" ]; then kill "$PAKMOLE_XVFB_PID" 2>/dev/null || true; fi
}

pakmole_wine_env() {
  local here caller_trap
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  case "${PAKMOLE_WINE_ARCH:-win32}" in
    win64)
      export WINEPREFIX="${PAKMOLE_WINEPREFIX:-$here/build/wineprefix64}"
      # `wine` and `wineboot` are the 64-bit loader's: the 64-bit side never
      # needs 32-bit code to run.
      export PATH="$here/scripts/wine64:$PATH" WINELOADER=/usr/lib/wine/wine64
      PAKMOLE_WINE_ROUTE="64-bit" ;;
    *)
      export WINEPREFIX="${PAKMOLE_WINEPREFIX:-$here/build/wineprefix}"
      PAKMOLE_WINE_ROUTE="$("$here/scripts/i386.sh" route)" ;;
  esac
  export PAKMOLE_WINE_ROUTE
  # The prefix with the project's settings, also for a script run before the
  # set-up made it: a prefix Wine makes by itself hands windows to a window
  # manager, and without one each closing window waits 2 s.
  if [ -z "${PAKMOLE_WINEPREFIX:-}" ]; then
    "$here/scripts/wineprefix.sh" "${PAKMOLE_WINE_ARCH:-win32}" || return 1
  fi
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="mscoree,mshtml="
  PAKMOLE_XVFB_PID=""
  if [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display itself and names it once it takes connections,
    # so two runs started at the same moment never share one.
    local fifo display=""
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    PAKMOLE_XVFB_PID=$!
    read -r -t 30 display <"$fifo" || true
    rm -f "$fifo"
    [ -n "$display" ] || { echo "wine-env: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$display"
  fi
  PAKMOLE_WINESERVER_STARTED=""
  pakmole_wineserver_running || PAKMOLE_WINESERVER_STARTED="$WINEPREFIX"
  wineserver -p >/dev/null 2>&1 || true
  # Start Wine's own services now, with their output going nowhere: started by
  # the first test they would hold its output open and CTest would wait for them.
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
  # The caller's EXIT trap first, then this clean-up. A subshell shows its
  # parent's traps, which do not run in it, until it sets one of its own: a
  # subshell sets one (the RETURN trap, which subshells do not inherit) so that
  # only its own show.
  [ "$BASHPID" = "$$" ] || trap - RETURN
  eval "set -- $(trap -p EXIT)"
  caller_trap="${3:-}"
  trap -- "${caller_trap:+$caller_trap
}pakmole_wine_cleanup" EXIT
}

pakmole_wine_env || { pakmole_wine_cleanup; return 1 2>/dev/null || exit 1; }
