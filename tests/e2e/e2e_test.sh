#!/usr/bin/env bash
# Starts the real program under Xvfb on a small prompt library made here,
# checks the screen shows yellow on black, types real keys and expects "F"
# to end the program with status 0.
set -euo pipefail

program=$(readlink -f "$1")
for tool in Xvfb xdotool import convert sox; do
  command -v "$tool" >/dev/null || { echo "missing $tool (packages xvfb xdotool imagemagick sox)"; exit 1; }
done

source "$(dirname "$0")/../support/desktop.sh"
# The program keeps its speech settings here, not in the user's own folder.
export XDG_CONFIG_HOME="$work/config"

# Every prompt is a 60 ms tone; the device reads the content, not the extension.
sox -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 0.06 sine 660 2>/dev/null
for folder in Main Texto Calculadora Sobre Ajuda; do mkdir -p "$work/Audio/Comandos/$folder"; done
for name in "Bom Dia" "Boa Tarde" "Boa Noite" "Bem-vindo ao Vozinda" Opcoes "Editor de Texto" Calculadora \
            Sobre Repetir Fechar; do
  cp "$work/tone.wav" "$work/Audio/Comandos/Main/$name.mp3"
done
cp "$work/tone.wav" "$work/Audio/Comandos/Main/erro.wav"
for folder in Texto Calculadora Sobre; do cp "$work/tone.wav" "$work/Audio/Comandos/$folder/erro.mp3"; done
for folder in Texto Calculadora; do
  for code in $(seq 0 255); do cp "$work/tone.wav" "$work/Audio/Comandos/$folder/$code.mp3"; done
done
printf 'Vozinda\r\nTeste\r\n' > "$work/Audio/Comandos/Sobre/sobre.txt"
cp "$work/tone.wav" "$work/Audio/Comandos/Ajuda/help_file.mp3"
cp "$work/tone.wav" "$work/Audio/Comandos/Ajuda/silencio.wav"

# The speech keys on the real program: Ctrl during the announcement silences it;
# F6 twice (1.5 times the rate) makes a typed key's echo heard shorter. Every
# prompt here is a 300 ms tone, so lengths show in the record of prompts started.
check_speech_keys() {
  local lib="$work/speech" record="$work/speech.rec" pid status=0
  sox -n -r 44100 -c 2 -b 16 "$work/tone300.wav" synth 0.3 sine 440 2>/dev/null
  mkdir -p "$lib/Audio/Comandos/Main" "$lib/Audio/Comandos/Voz"
  for name in "Bom Dia" "Boa Tarde" "Boa Noite" "Bem-vindo ao Vozinda" Opcoes "Editor de Texto" Calculadora \
              Sobre Repetir Fechar; do
    cp "$work/tone300.wav" "$lib/Audio/Comandos/Main/$name.mp3"
  done
  cp "$work/tone300.wav" "$lib/Audio/Comandos/Main/erro.wav"
  for name in "Mais rapido" "Mais devagar" "Volume maior" "Volume menor" Limite; do
    cp "$work/tone300.wav" "$lib/Audio/Comandos/Voz/$name.mp3"
  done
  (cd "$lib" && SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb VOZINDA_PROMPT_RECORD="$record" \
     exec "$program" >"$work/speech.log" 2>&1) &
  pid=$!
  answer_box 15 || true
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^VOZINDA - Vers" | head -1)
  xdotool windowfocus --sync "$window"
  sleep 3  # the announcement: eight prompts of 300 ms
  local before
  before=$(grep -c 'Main' "$record")
  xdotool key r
  sleep 0.45
  xdotool key ctrl
  sleep 3
  local after=$(( $(grep -c 'Main' "$record") - before ))
  echo "speech: the repeated announcement played $after of 8 prompts with Ctrl after 0.45 s"
  [ "$after" -ge 1 ] && [ "$after" -le 3 ] || { echo "Ctrl did not silence the announcement"; cat "$record"; return 1; }

  # Two keys in a row: the second key's prompt waits for the first's to end.
  spacing() { grep 'erro.wav' "$record" | tail -2 | awk 'NR == 1 { t = $1 } NR == 2 { print $1 - t }'; }
  xdotool key --delay 30 x y
  sleep 1
  local normal=$(spacing)
  xdotool key F6 F6
  sleep 1
  xdotool key --delay 30 x y
  sleep 1
  local faster=$(spacing)
  echo "speech: a key's prompt lasted $normal ms at 1.0x and $faster ms after F6 F6 (1.5x)"
  [ "$(grep -c 'Voz.Mais rapido.mp3' "$record")" -eq 2 ] || { echo "F6 was not confirmed twice"; return 1; }
  awk -v n="$normal" -v f="$faster" 'BEGIN { exit !(n >= 270 && n <= 340 && f >= 170 && f <= 240) }' \
    || { echo "the echo was not heard shortened"; cat "$record"; return 1; }

  xdotool key f
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "the program ended with status $status"; cat "$work/speech.log"; return 1; }
  grep -q '^rate=1.5' "$XDG_CONFIG_HOME/vozinda/vozinda.ini" \
    || { echo "the rate was not kept"; cat "$XDG_CONFIG_HOME/vozinda/vozinda.ini"; return 1; }
  echo "speech keys: passed"
}

# Reading aloud with the real voice: in the editor F2 reads the text (the record
# names speech by what it says), and with word echo on (F4) the space after a
# word is echoed and then the word is said. Word echo is kept in the settings.
check_reading() {
  local lib="$work/reading" record="$work/reading.rec" pid status=0
  mkdir -p "$lib/Audio"
  cp -r "$work/Audio/Comandos" "$lib/Audio/"
  for name in "Editor de Texto" Arquivo Editar Soletrar Email Repetir Novo Copiar Colar Recortar \
              "Eco de Palavras Ligado" "Eco de Palavras Desligado"; do
    cp "$work/tone.wav" "$lib/Audio/Comandos/Texto/$name.mp3"
  done
  (cd "$lib" && SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb VOZINDA_PROMPT_RECORD="$record" \
     exec "$program" >"$work/reading.log" 2>&1) &
  pid=$!
  answer_box 15 || true
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^VOZINDA - Vers" | head -1)
  xdotool windowfocus --sync "$window"
  sleep 1.5
  xdotool key t     # the editor
  sleep 1.5
  xdotool key F2    # reads "Digite Seu Texto Aqui..."
  sleep 2.5
  grep -q ' speech:Digite Seu Texto Aqui\.\.\.$' "$record" \
    || { echo "F2 did not read the editor's text"; cat "$record"; return 1; }
  xdotool key F4
  sleep 0.5
  xdotool type --delay 40 casa
  xdotool key space
  sleep 1.5
  # The space's echo, then the word.
  tail -2 "$record" | awk 'NR == 1 && $3 ~ /Texto.32\.mp3$/ { ok = 1 } NR == 2 && ok && $3 == "speech:casa" { found = 1 } END { exit !found }' \
    || { echo "the word was not echoed after its space"; cat "$record"; return 1; }
  xdotool key ctrl+f
  sleep 0.5
  xdotool key f
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "the program ended with status $status"; cat "$work/reading.log"; return 1; }
  grep -q '^wordEcho=true' "$XDG_CONFIG_HOME/vozinda/vozinda.ini" \
    || { echo "word echo was not kept"; cat "$XDG_CONFIG_HOME/vozinda/vozinda.ini"; return 1; }
  echo "reading: passed"
}

start_display

cd "$work"
SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
app_pid=$!

# Without a sound card the program says so once in a box, before the main screen: answer it.
answer_box 15 || true
main_window=$(timeout 30 xdotool search --sync --onlyvisible --name "^VOZINDA - Vers" | head -1)
xdotool windowfocus --sync "$main_window"
sleep 1.5  # the greeting and the options, eight 60 ms prompts

import -window root "$work/shot.png"
# The screen is mostly black with a good deal of pure yellow text on it.
total=$((1024 * 768))
histogram=$(convert "$work/shot.png" -format %c histogram:info:-)
count_of() { echo "$histogram" | awk -v colour="$1" '$0 ~ colour { sub(":", "", $1); n += $1 } END { print n + 0 }'; }
black=$(count_of "#000000")
yellow=$(count_of "#FFFF00")
echo "black pixels: $black, yellow pixels: $yellow of $total"
[ -n "${VOZINDA_E2E_SHOT:-}" ] && cp "$work/shot.png" "$VOZINDA_E2E_SHOT"
awk -v b="$black" -v y="$yellow" -v t="$total" 'BEGIN { exit !(b > 0.6 * t && y > 0.01 * t) }' \
  || { echo "the screen is not yellow on black"; exit 1; }

xdotool key r      # repeats the announcement
sleep 1
kill -0 "$app_pid" || { echo "the program ended early"; cat "$work/program.log"; exit 1; }
xdotool key f      # says goodbye and ends
status=0
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "the program did not end on F"; cat "$work/program.log"; exit 1
fi
wait "$app_pid" || status=$?
app_pid=
echo "program ended with status $status"
[ "$status" -eq 0 ] || { cat "$work/program.log"; exit 1; }
check_speech_keys
check_reading
echo "1 passed, 0 failed"
