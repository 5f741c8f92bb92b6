#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a user without root would,
# and starts the installed programs through their links in bin/, from another
# folder, on a page. Each must show its main window titled with the page:
# the window opens only once the definitions beside the real program were
# read. With the installed definition file taken away, the same start must
# show the definition error instead, which proves that file was the one read.
# The window titles are read from a private X server (Xvfb).
#
# Usage: InstalledProgramsTest.sh BUILD_DIR VERSION
set -euo pipefail

build="$1"
version="$2"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A private X server on a display number it picks itself, so no other X
# server started at the same moment can take it over. It must not reset
# when one program ends, or the next one finds no server to connect to.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
# The programs never touch the user's own desktop entries or cache.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/elsewhere" "$work/pages"
chmod 700 "$XDG_RUNTIME_DIR"
page="$work/pages/page.htm"
printf '<html><body><p>Installed</p></body></html>\r\n' >"$page"

# The layout: real programs in lib/tavelline, data in share/tavelline.
for program in tavel tavelone; do
  [ -L "$prefix/bin/$program" ] || fail "bin/$program is not a link"
  [ "$(readlink -f "$prefix/bin/$program")" = "$(readlink -f "$prefix/lib/tavelline/$program")" ] ||
    fail "bin/$program does not lead to lib/tavelline/$program"
done
for data in tavel.def tavel.new Template tavelone.DEF new frameset; do
  [ "$(readlink -f "$prefix/lib/tavelline/$data")" = "$(readlink -f "$prefix/share/tavelline/$data")" ] ||
    fail "lib/tavelline/$data does not lead to share/tavelline/$data"
done

programs=(tavel tavelone)
[ -e "$prefix/lib/tavelline/tavel-tool" ] && programs+=(tavel-tool)
for program in "${programs[@]}"; do
  answer="$(cd "$work/elsewhere" && "$prefix/bin/$program" --version)" || fail "$program --version failed"
  [[ "$answer" == "$program "*"$version" ]] || fail "$program --version said: $answer"
  [ -e "$prefix/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
done

# Starts a program through its link from another folder and waits for a
# visible window whose title matches; true when one appears.
shows_window() {
  local program="$1" title="$2"
  (cd "$work/elsewhere" && exec "$prefix/bin/$program" "$page") >"$work/$program.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  # Polled rather than --sync: the browser engine's short-lived windows can
  # vanish in the middle of one search and end it with an error.
  local found=0
  for _ in $(seq 120); do
    if xdotool search --onlyvisible --pid "$pid" --name "^${title}\$" >/dev/null 2>&1; then
      found=1
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$found" = 1 ] || { cat "$work/$program.log" >&2; return 1; }
}

# The page's path holds no character special to a pattern but ".", which
# matches itself too.
shows_window tavel "Tavelline HTML Editor - $page" || fail "installed tavel did not show the page"
shows_window tavelone "Tavelline HTML Editor - $page" || fail "installed tavelone did not show the page"

mv "$prefix/share/tavelline/tavel.def" "$work/tavel.def"
shows_window tavel "Error" || fail "tavel without its installed definition file did not report it"
mv "$prefix/share/tavelline/tavelone.DEF" "$work/tavelone.DEF"
shows_window tavelone "Warning" || fail "tavelone without its installed definitions file did not report it"

[ "$failures" = 0 ] && echo "installed programs: all checks passed"
exit $((failures > 0))
