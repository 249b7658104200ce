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

# The desktop's mail set-up and the program's settings live in folders of the
# test's own, not the user's: at first no program
# opens mailto: links; check_mail_hand_over later names a stand-in mail program.
mkdir -p "$work/xdg/config" "$work/xdg/data/applications" "$work/xdg/none"
export XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/data"
export XDG_CONFIG_DIRS="$work/xdg/none" XDG_DATA_DIRS="$work/xdg/none"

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

start_display

cd "$work"
SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb VOZINDA_PROMPT_RECORD="$work/prompts.log" \
  "$program" >"$work/program.log" 2>&1 &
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

# Waits up to $2 seconds for a visible window whose title matches $1; prints its id.
wait_window() { timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }

# Waits up to 5 s for the prompt record to name $1 ($2 times in all, default once).
wait_prompt() {
  for _ in $(seq 50); do
    [ "$(grep -cF "$1" "$work/prompts.log" 2>/dev/null || true)" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  echo "not heard: $1 (${2:-1} times); the last prompts heard:"; tail -5 "$work/prompts.log"; return 1
}

# The editor's text handed to the mail program: a refused address and a desktop
# without a mail program are each heard and shown in a box, and leave the address
# screen open; once the desktop names a mail program, Enter hands the message
# over and both screens close.
check_mail_hand_over() {
  if ! command -v xdg-mime >/dev/null; then echo "check_mail_hand_over: skipped, no xdg-mime (package xdg-utils)"; return 0; fi
  for name in "Endereco invalido" "Programa de e-mail nao encontrado" "Texto copiado cole na mensagem"; do
    cp "$work/tone.wav" "$work/Audio/Comandos/Texto/$name.mp3"
  done
  xdotool key t
  wait_window "^Editor de Textos - Vozinda$" 10 >/dev/null || { echo "the editor did not open"; return 1; }
  sleep 0.8  # its announcement
  xdotool type --delay 50 "Ola mundo"
  xdotool key alt+v
  email_window=$(wait_window "^Enviar e-mail$" 10) || { echo "the address screen did not open"; return 1; }
  [ -n "$email_window" ] || { echo "the address screen did not open"; return 1; }
  sleep 0.3

  xdotool type --delay 50 "maria"
  xdotool key Return
  wait_prompt "Texto\\Endereco invalido.mp3" || return 1
  answer_box 10 || { echo "no box for a refused address"; return 1; }
  sleep 0.3
  wait_window "^Enviar e-mail$" 2 >/dev/null || { echo "a refused address closed the address screen"; return 1; }

  xdotool type --delay 50 "@exemplo.com "
  xdotool key Return
  wait_prompt "Texto\\Programa de e-mail nao encontrado.mp3" || return 1
  answer_box 10 || { echo "no box for a desktop without a mail program"; return 1; }
  sleep 0.3
  wait_window "^Enviar e-mail$" 2 >/dev/null || { echo "no mail program closed the address screen"; return 1; }

  # A stand-in mail program that writes down the link it is given.
  printf '#!/bin/sh\nprintf "%%s" "$1" > "%s/mail.txt"\n' "$work" > "$work/correio.sh"
  chmod +x "$work/correio.sh"
  printf '[Desktop Entry]\nType=Application\nName=Correio\nExec=%s/correio.sh %%u\nMimeType=x-scheme-handler/mailto;\n' \
    "$work" > "$work/xdg/data/applications/correio-teste.desktop"
  printf '[Default Applications]\nx-scheme-handler/mailto=correio-teste.desktop\n' > "$work/xdg/config/mimeapps.list"
  xdotool key Return
  for _ in $(seq 50); do [ -s "$work/mail.txt" ] && break; sleep 0.1; done
  local expected="mailto:maria@exemplo.com?body=Digite%20Seu%20Texto%20Aqui...%0D%0AOla%20mundo"
  [ "$(cat "$work/mail.txt" 2>/dev/null)" = "$expected" ] \
    || { echo "the mail program got '$(cat "$work/mail.txt" 2>/dev/null)', not '$expected'"; return 1; }
  sleep 0.5
  if wait_window "^(Enviar e-mail|Editor de Textos - Vozinda)$" 1 >/dev/null; then
    echo "the address screen or the editor stayed open after the hand-over"; return 1
  fi
  echo "check_mail_hand_over: passed"
}

check_mail_hand_over || { cat "$work/program.log"; exit 1; }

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
if check_speech_keys; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
