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

# Starts a private Xvfb and exports its DISPLAY once it answers. It keeps its
# state when its last client leaves (-noreset): a layout set with setxkbmap
# before the program starts is still the layout when it runs.
start_display() {
  local number=$((90 + RANDOM % 400))
  Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$number"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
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
