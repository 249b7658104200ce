#!/usr/bin/env bash
# Makes the .deb from this build, unpacks it into a scratch root, checks its
# files and menu entry, then starts the unpacked program under Xvfb: from a
# folder without recordings (it finds its installed ones: main window up, "F"
# ends it with status 0), a copy of it that has no recordings beside it (one
# box naming both places, status 1), and as its menu entry starts it.
set -euo pipefail

cpack=$1
build=$(readlink -f "$2")
for tool in Xvfb xdotool dpkg-deb timeout; do
  command -v "$tool" >/dev/null || { echo "missing $tool (packages xvfb xdotool dpkg)"; exit 1; }
done
if [ ! -d "$build/Audio/Comandos/Main" ]; then
  echo "no prompt library in $build/Audio: build the target prompt-library to test the package"
  exit 77
fi

source "$(dirname "$0")/../support/desktop.sh"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The package.
timeout 300 "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; echo "cpack failed"; exit 1; }
deb=$(ls "$work"/out/vozinda_*.deb)
echo "package: $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = vozinda ] || fail "package name is not vozinda"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libsdl2-mixer-2.0-0 libsdl2-2.0-0; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"

# Its files.
root="$work/root"
dpkg -x "$deb" "$root"
[ -x "$root/usr/bin/vozinda" ] || fail "usr/bin/vozinda missing"
library="$root/usr/share/vozinda/Audio"
(cd "$build/Audio" && find . -type f | sort) >"$work/built.txt"
(cd "$library" 2>/dev/null && find . -type f | sort) >"$work/packaged.txt" || true
[ -s "$work/packaged.txt" ] && [ -n "$(ls "$library/Comandos/Main")" ] || fail "no prompt library in usr/share/vozinda/Audio"
diff -q "$work/built.txt" "$work/packaged.txt" >/dev/null \
  || fail "the packaged prompt library differs from the built one: $(diff "$work/built.txt" "$work/packaged.txt" | head -5)"
for size in 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x$size/apps/io.github.vozinda.Vozinda.png" ] || fail "icon $size missing"
done
[ -s "$root/usr/share/icons/hicolor/scalable/apps/io.github.vozinda.Vozinda.svg" ] || fail "scalable icon missing"

# The menu entry.
desktop="$root/usr/share/applications/io.github.vozinda.Vozinda.desktop"
[ -f "$desktop" ] || { echo "FAILED: menu entry missing"; exit 1; }
entry() { sed -n "s/^$1=//p" "$desktop" | head -1; }
[ "$(entry Name)" = Vozinda ] || fail "Name is not Vozinda"
[ "$(entry Categories)" = "Accessibility;Utility;" ] || fail "Categories: $(entry Categories)"
[ "$(entry Icon)" = io.github.vozinda.Vozinda ] || fail "Icon: $(entry Icon)"
path=$(entry Path)
[ "$path" = /usr/share/vozinda ] || fail "Path is '$path', not the installed /usr/share/vozinda"
[ -d "$root$path/Audio/Comandos" ] || fail "Path $path holds no Audio/Comandos"
# The command without its field codes (%f, %u...), moved into the scratch root.
read -r -a command <<<"$(entry Exec | sed 's/ %[a-zA-Z]//g')"
command[0]="$root${command[0]}"
[ -x "${command[0]}" ] || { echo "FAILED: Exec names no program in the package: $(entry Exec)"; exit 1; }

# The unpacked program under Xvfb.
start_display
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
# The program keeps its settings and the editor's text in folders of the test's own.
mkdir -p "$work/home" "$work/data" "$work/config"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

wait_end() {  # waits up to $1 seconds for the program to end; sets status
  for _ in $(seq $(($1 * 10))); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then status=timeout; return; fi
  status=0
  wait "$app_pid" || status=$?
  app_pid=
}

# Runs the program from folder $1 and expects its main window; "F" ends it with status 0.
runs_from() {
  (cd "$1" && exec "${command[@]}") >"$work/program.log" 2>&1 &
  app_pid=$!
  answer_box 20 || true  # without a sound card it says so first
  if main_window=$(timeout 30 xdotool search --sync --onlyvisible --name "^VOZINDA - Vers" 2>/dev/null | head -1) \
     && [ -n "$main_window" ]; then
    [ "$(xdotool getwindowname "$main_window")" = "VOZINDA - Versão 1.0" ] || fail "main window title"
    if command -v xprop >/dev/null; then
      xprop -id "$main_window" -len 16 -f _NET_WM_ICON 32c _NET_WM_ICON | grep -q "= 256, 256" \
        || fail "the main window has no 256-pixel icon"
    fi
    xdotool windowfocus --sync "$main_window" key f
    wait_end 60
    [ "$status" = 0 ] || fail "started in $1, F ended the program with status $status, not 0"
  else
    fail "started in $1, no main window"
  fi
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null; app_pid=
}

# From a folder without recordings: it speaks from its installed ones.
mkdir "$work/elsewhere"
runs_from "$work/elsewhere"

# A copy with no recordings beside it either: one box naming both places, then status 1.
mkdir -p "$work/lonely/bin"
cp "${command[0]}" "$work/lonely/bin/vozinda"
(cd "$work/elsewhere" && exec "$work/lonely/bin/vozinda" "${command[@]:1}") >"$work/elsewhere.log" 2>&1 &
app_pid=$!
answer_box 20 || fail "no box about the missing recordings"
wait_end 20
[ "$status" = 1 ] || fail "started without recordings, it ended with status $status, not 1"
for looked in "$work/elsewhere/Audio/Comandos" "$work/lonely/share/vozinda/Audio/Comandos"; do
  grep -qF "$looked" "$work/elsewhere.log" || fail "the message does not name $looked: $(cat "$work/elsewhere.log")"
done
[ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null; app_pid=

# As the menu entry starts it: in its Path, moved into the scratch root.
runs_from "$root$path"
if [ "$failures" -ne 0 ]; then
  echo "program output:"; cat "$work/program.log"
  exit 1
fi
echo "1 passed, 0 failed"
