# Shared by the tests that start the real program on a display of their own.
# Sourcing it makes a scratch folder $work; at exit the program ($app_pid), the
# display and the folder are removed.

work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a private Xvfb on a display number it picks itself and exports its
# DISPLAY once it takes connections. It keeps its state when its last client
# leaves (-noreset): a layout set with setxkbmap before the program starts is
# still the layout when it runs.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  for _ in $(seq 300); do number=$(head -1 "$work/display" 2>/dev/null || true); [ -n "$number" ] && break; sleep 0.1; done
  [ -n "$number" ] || { echo "the display did not start"; cat "$work/xvfb.log"; return 1; }
  export DISPLAY=":$number"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

# xdotool with bounded waits, for every script that sources this file. A focus
# wait (windowfocus --sync) that the window never meets, because it was replaced
# or the program moved the focus on at once, is tried a few times and then left;
# no other call runs longer than two minutes. The check after it then fails by
# itself, and the test never hangs.
xdotool() {
  if [ "${1:-}" = windowfocus ] && [ "${2:-}" = --sync ] && [ $# -ge 3 ]; then
    local window=$3 focused=""
    shift 3
    for _ in 1 2 3 4 5 6; do
      timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null && { focused=1; break; }
      sleep 0.5
    done
    [ -n "$focused" ] || echo "window $window did not take the focus" >&2
    [ $# -eq 0 ] || timeout 120 xdotool "$@"
    return
  fi
  timeout 120 xdotool "$@"
}

# Answers the box titled "Vozinda" with Return, if one comes within $1 seconds.
answer_box() {
  local box
  if box=$(timeout "$1" xdotool search --sync --onlyvisible --name "^Vozinda$" 2>/dev/null | head -1) && [ -n "$box" ]; then
    xdotool windowfocus --sync "$box" key Return
    return 0
  fi
  return 1
}
