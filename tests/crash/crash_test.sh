#!/usr/bin/env bash
# Starts the real program under Xvfb again and again, types into its editor with
# xdotool and kills it with SIGKILL at a random moment. After every kill the kept
# text must be whole: the text the run started with, followed by the first part
# of what was typed in it (never empty, never cut), missing at most what was typed
# in the last two seconds before the kill (the prompt record says when each key's
# echo started). The kept text is large (1 MB), so that each write takes a while;
# during steady typing one comes every two seconds, and the kills fall at random.
# Usage: crash_test.sh PROGRAM KEPT_TEXT_CHECK   (VOZINDA_CRASH_KILLS, default 200)
set -euo pipefail

program=$(readlink -f "$1")
check=$(readlink -f "$2")
kills=${VOZINDA_CRASH_KILLS:-200}
workers=4                 # programs killed side by side, each on a display of its own
seed_bytes=$((1 << 20))   # the kept text each worker starts with
slack_ms=500              # the write itself and the timer's lateness, beyond the two seconds
for tool in Xvfb xdotool sox; do
  command -v "$tool" >/dev/null || { echo "missing $tool (packages xvfb xdotool sox)"; exit 1; }
done

work=$(mktemp -d)
cleanup() {
  local pids
  pids=$(jobs -p)
  [ -n "$pids" ] && kill $pids 2>/dev/null || true
  pkill -P $$ 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A small prompt library: every prompt is a 40 ms tone.
sox -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 0.04 sine 660 2>/dev/null
for folder in Main Texto; do mkdir -p "$work/Audio/Comandos/$folder"; done
for name in "Bom Dia" "Boa Tarde" "Boa Noite" "Bem-vindo ao Vozinda" Opcoes "Editor de Texto" Calculadora \
            Sobre Repetir Fechar; do
  cp "$work/tone.wav" "$work/Audio/Comandos/Main/$name.mp3"
done
cp "$work/tone.wav" "$work/Audio/Comandos/Main/erro.wav"
for name in "Editor de Texto" Arquivo Editar Soletrar Email Repetir erro; do
  cp "$work/tone.wav" "$work/Audio/Comandos/Texto/$name.mp3"
done
for code in $(seq 0 255); do cp "$work/tone.wav" "$work/Audio/Comandos/Texto/$code.mp3"; done

# What is typed in each run: letters and spaces, 25 ms apart.
chunk="querida maria escrevo esta carta devagar para que nada se perca quando o programa cai de repente "
chunk="$chunk$chunk$chunk"

# The first visible window whose name matches, within 30 s. A search that meets a
# window closing meanwhile (the box just answered) fails with BadWindow: search again.
find_window() {
  local found
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# focus_and_press NAME [KEY]: focuses the window found by NAME and presses KEY. A
# window that closes or is replaced between the search and the focus (BadWindow)
# is searched for again; false when none took the focus.
focus_and_press() {
  local found
  for _ in 1 2 3 4 5; do
    found=$(find_window "$1") || return 1
    if [ -n "${2:-}" ]; then
      xdotool windowfocus --sync "$found" key "$2" 2>/dev/null && return 0
    else
      xdotool windowfocus --sync "$found" 2>/dev/null && return 0
    fi
    sleep 0.2
  done
  return 1
}

# Ends a run that never reached the editor so that it is made again; false after five.
restart_run() {
  kill -KILL "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  restarts=$((restarts + 1))
  run=$((run - 1))
  [ "$restarts" -le 5 ]
}

# worker ID RUNS: RUNS kills on a display of its own; prints one line per fault and
# a summary line with the longest stretch of typing a kill took away.
worker() {
  local id=$1 runs=$2 dir="$work/w$id"
  mkdir -p "$dir/home" "$dir/data/vozinda" "$dir/config"
  # Xvfb picks a free display itself and writes its number once it takes connections.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  local xvfb=$! display=""
  for _ in $(seq 300); do display=$(head -1 "$dir/display" 2>/dev/null || true); [ -n "$display" ] && break; sleep 0.1; done
  [ -n "$display" ] || { echo "worker $id: the display did not start"; cat "$dir/xvfb.log"; return 1; }
  export DISPLAY=":$display" HOME="$dir/home" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  local kept="$dir/data/vozinda/texto.txt" faults=0 worstMissing=0
  "$check" make "$kept" "$seed_bytes"
  "$check" text "$kept" >"$dir/before.txt"
  printf '%s' "$chunk" >"$dir/chunk.txt"
  # A run whose program never reached the editor (the display or the start failed)
  # is started again, a few times at most: it tells nothing of the kept text.
  local run=0 restarts=0
  while [ "$run" -lt "$runs" ]; do
    run=$((run + 1))
    (cd "$work" && SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb VOZINDA_PROMPT_RECORD="$dir/record" \
       exec "$program" >"$dir/program.log" 2>&1) &
    local app=$!
    # Without a sound card the program says so in a box first: answer it.
    focus_and_press "^Vozinda$" Return || true
    focus_and_press "^VOZINDA - Vers" t ||
      { echo "worker $id, run $run: the main window did not show"; cat "$dir/program.log"
        restart_run || return 1; continue; }
    focus_and_press "Editor de Textos" ||
      { echo "worker $id, run $run: the editor did not open"; cat "$dir/program.log"
        restart_run || return 1; continue; }
    xdotool type --delay 25 "$chunk" &
    local typist=$!
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", 0.2 + 3.0 * r / 32768 }')"
    kill -KILL "$app"
    wait "$app" 2>/dev/null || true
    kill "$typist" 2>/dev/null || true
    wait "$typist" 2>/dev/null || true

    local status=0
    "$check" text "$kept" >"$dir/after.txt" || status=$?
    if [ "$status" -ne 0 ]; then
      echo "worker $id, kill $run: the kept file is not whole (status $status)"; faults=$((faults + 1))
      cp "$dir/before.txt" "$dir/after.txt"
      "$check" make "$kept" "$seed_bytes"; "$check" text "$kept" >"$dir/before.txt"
      continue
    fi
    local before after added
    before=$(stat -c %s "$dir/before.txt")
    after=$(stat -c %s "$dir/after.txt")
    added=$((after - before))
    if [ "$added" -lt 0 ] || ! cmp -s -n "$before" "$dir/before.txt" "$dir/after.txt" ||
       ! cmp -s -n "$added" <(tail -c +"$((before + 1))" "$dir/after.txt") "$dir/chunk.txt"; then
      echo "worker $id, kill $run: the kept text is neither the text before nor it with the start of what was typed"
      faults=$((faults + 1))
    else
      # The keys whose echo started more than two seconds (and the slack) before the last one must be kept.
      local needed missing
      read -r needed missing < <(awk -v slack="$slack_ms" -v kept="$added" '
        $3 ~ /Texto.[0-9]+\.mp3$/ { t[++n] = $1 }
        END {
          if (n == 0) { print 0, 0; exit }
          last = t[n]; need = 0
          for (i = 1; i <= n; ++i) if (t[i] <= last - 2000 - slack) need = i
          # how long before the last echo the first key not kept came
          gap = (kept < n) ? last - t[kept + 1] : 0
          print need, gap
        }' "$dir/record")
      if [ "$added" -lt "$needed" ]; then
        echo "worker $id, kill $run: $added keys kept of $needed typed more than two seconds before the end"
        faults=$((faults + 1))
      fi
      [ "$missing" -gt "$worstMissing" ] && worstMissing=$missing
    fi
    cp "$dir/after.txt" "$dir/before.txt"
    : >"$dir/record"
  done
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  echo "worker $id: $runs kills, longest stretch of typing missing ${worstMissing} ms, $faults faults"
  [ "$faults" -eq 0 ]
}

per_worker=$(( (kills + workers - 1) / workers ))
pids=()
for id in $(seq "$workers"); do
  worker "$id" "$per_worker" >"$work/worker$id.out" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat "$work/worker$((i + 1)).out"
done
[ "$failed" -eq 0 ] && echo "crash test: $((per_worker * workers)) kills, the kept text whole after every one"
[ "$failed" -eq 0 ]
