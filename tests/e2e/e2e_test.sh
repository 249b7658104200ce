#!/usr/bin/env bash
# Starts the real program under Xvfb on a small prompt library made here,
# checks the screen shows yellow on black, types real keys and expects "F"
# to end the program with status 0.
set -euo pipefail

program=$(readlink -f "$1")
for tool in Xvfb xdotool import convert sox setxkbmap xclip; do
  command -v "$tool" >/dev/null || { echo "missing $tool (packages xvfb xdotool imagemagick sox x11-xkb-utils xclip)"; exit 1; }
done

source "$(dirname "$0")/../support/desktop.sh"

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

# Real keys of a Brazilian keyboard in the editor: accents typed with dead keys,
# Alt with a key that is no command, and the desktop's own editing keys. The
# editor's text is copied out with its Copiar command and read from the clipboard;
# the prompts started are read from the program's record.
# The prompt files started after the first $1 lines of the record, by name.
prompts_from() {
  tail -n +"$(($1 + 1))" "$record" | sed 's/^[^ ]* [^ ]* //; s/.*[\\/]//' | tr '\n' ' '
}

check_brazilian_keys() {
  local record="$work/keys.record" before text files expected calc calc_files
  for name in "Editor de Texto" Arquivo Editar Soletrar Email Repetir Copiar; do
    cp "$work/tone.wav" "$work/Audio/Comandos/Texto/$name.mp3"
  done
  for name in Calculadora Limpar Copiar Colar Repetir Fechar "Operacao Desconhecida" "Caracteres Invalidos"; do
    cp "$work/tone.wav" "$work/Audio/Comandos/Calculadora/$name.mp3"
  done
  setxkbmap br
  : >"$record"
  VOZINDA_PROMPT_RECORD="$record" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "$program" >"$work/keys.log" 2>&1 &
  app_pid=$!
  answer_box 15 || true
  main_window=$(timeout 30 xdotool search --sync --onlyvisible --name "^VOZINDA - Vers" | head -1)
  xdotool windowfocus --sync "$main_window"
  sleep 1
  xdotool key t
  editor=$(timeout 15 xdotool search --sync --onlyvisible --name "^Editor de Textos" | head -1)
  xdotool windowfocus --sync "$editor"
  sleep 1  # the editor's six announcement prompts
  before=$(wc -l <"$record")
  # é ã ô ç, then Alt+Q, the accent alone and with a letter it does not combine with,
  # then Home and the desktop's delete-line keys, which must delete nothing, and
  # at the end a letter outside Windows-1252 (ő), which enters as the "?" it is heard as.
  xdotool key --delay 120 dead_acute e dead_tilde a dead_circumflex o ccedilla alt+q \
    dead_acute space dead_acute x Home ctrl+k ctrl+u End odoubleacute
  sleep 0.5
  files=$(prompts_from "$before")
  expected="233.mp3 227.mp3 244.mp3 231.mp3 180.mp3 180.mp3 88.mp3 11.mp3 21.mp3 63.mp3 "
  xdotool key ctrl+c  # Copiar: the whole text to the clipboard
  sleep 0.5
  text=$(xclip -o -selection clipboard | od -An -tx1 | tr -d ' \n')
  xdotool key ctrl+f  # closes the editor
  sleep 0.5
  # The calculator: Alt+3 and Alt+X type nothing, so Enter finds no operation;
  # then a pasted 40,000-digit operand overflows whole (a failure box).
  xdotool windowfocus --sync "$main_window" key c
  calc=$(timeout 15 xdotool search --sync --onlyvisible --name "^Calculadora" | head -1)
  xdotool windowfocus --sync "$calc"
  sleep 1
  before=$(wc -l <"$record")
  xdotool key --delay 120 alt+3 alt+x Return
  sleep 0.3
  { head -c 40000 /dev/zero | tr '\0' 1; printf '*1'; } >"$work/operand.txt"
  xclip -quiet -i -selection clipboard "$work/operand.txt" >/dev/null 2>&1 &
  local clip_pid=$!
  sleep 0.3
  xdotool key a Return  # Colar, then Enter
  local overflow_box=0
  answer_box 10 && overflow_box=1
  sleep 0.3
  calc_files=$(prompts_from "$before")
  kill "$clip_pid" 2>/dev/null || true
  xdotool windowfocus --sync "$calc" key f
  sleep 0.5
  xdotool windowfocus --sync "$main_window" key f
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$app_pid" || true
  app_pid=
  setxkbmap us
  echo "echoes: $files"
  [ "$files" = "$expected" ] || { echo "expected echoes: $expected"; cat "$work/keys.log"; return 1; }
  echo "calculator: $calc_files; overflow box: $overflow_box"
  [ "$calc_files" = "Operacao Desconhecida.mp3 Colar.mp3 " ] && [ "$overflow_box" = 1 ] \
    || { echo "expected Operacao Desconhecida.mp3 Colar.mp3 and a failure box"; return 1; }
  # "Digite Seu Texto Aqui..." and its line break, then é ã ô ç ´ ´ x ? in UTF-8.
  local wanted
  wanted=$(printf 'Digite Seu Texto Aqui...\n\xc3\xa9\xc3\xa3\xc3\xb4\xc3\xa7\xc2\xb4\xc2\xb4x?' | od -An -tx1 | tr -d ' \n')
  echo "text: $(printf '%s' "$text" | sed 's/../\\x&/g' | xargs -0 printf '%b')"
  [ "$text" = "$wanted" ] || { echo "the editor's text is not what was typed"; return 1; }
}

passed=1
failed=0
if check_brazilian_keys; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
