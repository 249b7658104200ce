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
for folder in Main Texto Calculadora Sobre Ajuda Documentos; do mkdir -p "$work/Audio/Comandos/$folder"; done
for name in "Bom Dia" "Boa Tarde" "Boa Noite" "Bem-vindo ao Vozinda" Opcoes "Editor de Texto" Calculadora \
            Sobre Repetir Fechar; do
  cp "$work/tone.wav" "$work/Audio/Comandos/Main/$name.mp3"
done
cp "$work/tone.wav" "$work/Audio/Comandos/Main/erro.wav"
for folder in Texto Calculadora Sobre; do cp "$work/tone.wav" "$work/Audio/Comandos/$folder/erro.mp3"; done
for folder in Texto Calculadora; do
  for code in $(seq 0 255); do cp "$work/tone.wav" "$work/Audio/Comandos/$folder/$code.mp3"; done
  for name in "Fim do texto" "Inicio do texto" "Em branco" Selecionado Desmarcado "Selecao apagada" Desfeito \
              "Nada a desfazer" "Maiusculas ligadas" "Maiusculas desligadas"; do
    cp "$work/tone.wav" "$work/Audio/Comandos/$folder/$name.mp3"
  done
done
printf 'Vozinda\r\nTeste\r\n' > "$work/Audio/Comandos/Sobre/sobre.txt"
for name in Documentos "Nenhum documento" Fechar erro; do cp "$work/tone.wav" "$work/Audio/Comandos/Documentos/$name.mp3"; done
cp "$work/tone.wav" "$work/Audio/Comandos/Ajuda/help_file.mp3"
cp "$work/tone.wav" "$work/Audio/Comandos/Ajuda/silencio.wav"
# The program-wide keys' recordings: the start of the history, and the error sound without a speech engine.
mkdir -p "$work/Audio/Comandos/Voz"
for name in "Inicio da lista.mp3" erro.wav; do cp "$work/tone.wav" "$work/Audio/Comandos/Voz/$name"; done

# The desktop's mail set-up and the program's settings live in folders of the
# test's own, not the user's (the editor's kept text and documents too): at first no program
# opens mailto: links; check_mail_hand_over later names a stand-in mail program.
mkdir -p "$work/xdg/config" "$work/xdg/data/applications" "$work/xdg/none" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/data"
export XDG_CONFIG_DIRS="$work/xdg/none" XDG_DATA_DIRS="$work/xdg/none"
# xdg-open falls back on a web browser for a link it cannot hand to a mail program: none here.
export BROWSER="$work/no-browser"

# start_program DIR RECORD LOG [DRIVER]: starts the program in DIR on SDL's audio DRIVER (dummy unless named), recording the prompts it
# starts in RECORD and its output in LOG (with the editor's kept text forgotten unless $keep_text is set); answers the no-sound box and focuses the
# main window ($main_window). Sets $app_pid, which the clean-up ends if need be.
start_program() {
  # Each check starts as a first run, with the initial text, unless it keeps the text on purpose.
  [ -n "${keep_text:-}" ] || rm -f "$XDG_DATA_HOME/vozinda/texto.txt"
  (cd "$1" && SDL_AUDIODRIVER="${4:-dummy}" QT_QPA_PLATFORM=xcb VOZINDA_PROMPT_RECORD="$2" exec "$program" >"$3" 2>&1) &
  app_pid=$!
  # A real output (not the dummy one) finds sound, so no box says it found none.
  if [ "${4:-dummy}" = dummy ]; then answer_box 15 || true; fi
  main_window=$(timeout 30 xdotool search --sync --onlyvisible --name "^VOZINDA - Vers" | head -1)
  xdotool windowfocus --sync "$main_window"
}

# wait_program_end: waits up to 30 s for the program to end; sets $status to its
# exit status. A program still running then is killed (status 137), so the check fails.
wait_program_end() {
  status=0
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "the program did not end within 30 s"
    kill -KILL "$app_pid" 2>/dev/null || true
  fi
  wait "$app_pid" || status=$?
  app_pid=
}

# quit_keeping LOG SETTING WHAT: "F" on the main menu ends the program with status 0
# (else LOG is shown), and the settings file holds the line SETTING (else "WHAT was not kept").
quit_keeping() {
  xdotool key f
  wait_program_end
  [ "$status" -eq 0 ] || { echo "the program ended with status $status"; cat "$1"; return 1; }
  grep -q "^$2" "$XDG_CONFIG_HOME/vozinda/vozinda.ini" \
    || { echo "$3 was not kept"; cat "$XDG_CONFIG_HOME/vozinda/vozinda.ini"; return 1; }
}

# The speech keys on the real program: Ctrl during the announcement silences it;
# F6 twice (1.5 times the rate) makes a typed key's echo heard shorter. Every
# prompt here is a 300 ms tone, so lengths show in the record of prompts started.
# make_speech_library DIR: the main menu's and the speech keys' recordings in DIR, each a 300 ms tone.
make_speech_library() {
  [ -f "$work/tone300.wav" ] || sox -n -r 44100 -c 2 -b 16 "$work/tone300.wav" synth 0.3 sine 440 2>/dev/null
  mkdir -p "$1/Audio/Comandos/Main" "$1/Audio/Comandos/Voz"
  for name in "Bom Dia" "Boa Tarde" "Boa Noite" "Bem-vindo ao Vozinda" Opcoes "Editor de Texto" Calculadora \
              Sobre Repetir Fechar; do
    cp "$work/tone300.wav" "$1/Audio/Comandos/Main/$name.mp3"
  done
  cp "$work/tone300.wav" "$1/Audio/Comandos/Main/erro.wav"
  for name in "Mais rapido" "Mais devagar" "Volume maior" "Volume menor" Limite; do
    cp "$work/tone300.wav" "$1/Audio/Comandos/Voz/$name.mp3"
  done
}

# echo_spacing RECORD: the milliseconds between the last two error sounds started.
echo_spacing() { grep 'erro.wav' "$1" | tail -2 | awk 'NR == 1 { t = $1 } NR == 2 { print $1 - t }'; }

check_speech_keys() {
  local lib="$work/speech" record="$work/speech.rec" status=0
  make_speech_library "$lib"
  start_program "$lib" "$record" "$work/speech.log"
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
  xdotool key --delay 30 x y
  sleep 1
  local normal=$(echo_spacing "$record")
  xdotool key F6 F6
  sleep 2  # the voice says the new speed
  xdotool key --delay 30 x y
  sleep 1
  local faster=$(echo_spacing "$record")
  echo "speech: a key's prompt lasted $normal ms at 1.0x and $faster ms after F6 F6 (1.5x)"
  # Said by the voice at the new speed.
  grep -q ' speech:Velocidade 1,25$' "$record" && grep -q ' speech:Velocidade 1,5$' "$record" \
    || { echo "F6 was not confirmed twice with the new speed"; cat "$record"; return 1; }
  awk -v n="$normal" -v f="$faster" 'BEGIN { exit !(n >= 270 && n <= 340 && f >= 170 && f <= 240) }' \
    || { echo "the echo was not heard shortened"; cat "$record"; return 1; }

  quit_keeping "$work/speech.log" 'rate=1\.5' "the rate" || return 1
  echo "speech keys: passed"
}

# The rate and volume kept by the run before are used from the start: a typed
# key's echo is heard at 1.5 times the rate before any speech key is pressed,
# and F6 and F7 go on from the kept settings (1.75 and 60 %).
check_speech_settings_loaded() {
  local lib="$work/loaded" record="$work/loaded.rec" spacing
  local -x XDG_CONFIG_HOME="$work/loaded-config"  # the other checks keep their settings
  make_speech_library "$lib"
  mkdir -p "$XDG_CONFIG_HOME/vozinda"
  printf '[speech]\nrate=1.5\nvolume=70\n' >"$XDG_CONFIG_HOME/vozinda/vozinda.ini"
  start_program "$lib" "$record" "$work/loaded.log"
  for _ in $(seq 300); do grep -q 'Main.Fechar.mp3' "$record" && break; sleep 0.1; done
  sleep 1  # the last of the announcement
  xdotool key --delay 30 x y
  for _ in $(seq 100); do [ "$(grep -c 'erro.wav' "$record")" -ge 2 ] && break; sleep 0.1; done
  sleep 0.5
  spacing=$(echo_spacing "$record")
  xdotool key F6
  for _ in $(seq 100); do grep -q ' speech:Velocidade 1,75$' "$record" && break; sleep 0.1; done
  xdotool key F7
  for _ in $(seq 100); do grep -q ' speech:Volume 60 por cento$' "$record" && break; sleep 0.1; done
  echo "speech settings at start: a key's prompt lasted ${spacing:-?} ms with the kept rate 1.5"
  grep -q ' speech:Velocidade 1,75$' "$record" && grep -q ' speech:Volume 60 por cento$' "$record" \
    || { echo "F6 and F7 did not go on from the kept rate and volume"; cat "$record"; return 1; }
  awk -v f="${spacing:-0}" 'BEGIN { exit !(f >= 170 && f <= 240) }' \
    || { echo "the echo was not heard at the kept rate"; cat "$record"; return 1; }
  quit_keeping "$work/loaded.log" 'volume=60' "the volume" || return 1
  echo "speech settings at start: passed"
}

# Zoom and colours with real keys: Ctrl+plus (Shift with "=" on the Brazilian
# layout) grows the screen one step, Ctrl+Shift+C twice gives black on white;
# each is said, the screen shows it, and both are kept for the next run.
check_zoom_and_colours() {
  local lib="$work/look" record="$work/look.rec" status=0
  mkdir -p "$lib/Audio/Comandos/Main" "$lib/Audio/Comandos/Voz"
  for name in "Bom Dia" "Boa Tarde" "Boa Noite" "Bem-vindo ao Vozinda" Opcoes "Editor de Texto" Calculadora \
              Sobre Repetir Fechar; do
    cp "$work/tone.wav" "$lib/Audio/Comandos/Main/$name.mp3"
  done
  cp "$work/tone.wav" "$lib/Audio/Comandos/Main/erro.wav"
  for name in "Tamanho 125 por cento" "Branco sobre preto" "Preto sobre branco"; do
    cp "$work/tone.wav" "$lib/Audio/Comandos/Voz/$name.mp3"
  done
  start_program "$lib" "$record" "$work/look.log"
  sleep 1.5
  xdotool key ctrl+plus
  sleep 0.5
  xdotool key ctrl+shift+c ctrl+shift+c
  sleep 1
  grep -q 'Voz.Tamanho 125 por cento\.mp3$' "$record" && grep -q 'Voz.Preto sobre branco\.mp3$' "$record" \
    || { echo "the zoom and colour keys were not said"; cat "$record"; return 1; }
  import -window root "$work/look.png"
  local shown
  shown=$(convert "$work/look.png" -format %c histogram:info:-)
  local white black
  white=$(echo "$shown" | awk '/#FFFFFF/ { sub(":", "", $1); n += $1 } END { print n + 0 }')
  black=$(echo "$shown" | awk '/#000000/ { sub(":", "", $1); n += $1 } END { print n + 0 }')
  echo "look: white pixels $white, black pixels $black of $((1024 * 768)) after Ctrl+Shift+C twice"
  awk -v w="$white" -v b="$black" 'BEGIN { exit !(w > 0.6 * 1024 * 768 && b > 0.005 * 1024 * 768) }' \
    || { echo "the screen is not black on white"; return 1; }
  quit_keeping "$work/look.log" 'zoom=125' "the zoom" || return 1
  grep -q '^scheme=black-on-white' "$XDG_CONFIG_HOME/vozinda/vozinda.ini" \
    || { echo "the colours were not kept"; cat "$XDG_CONFIG_HOME/vozinda/vozinda.ini"; return 1; }
  sed -i "/^zoom=/d; /^scheme=/d" "$XDG_CONFIG_HOME/vozinda/vozinda.ini"  # the checks after this one start at 100 % in yellow on black
  echo "zoom and colours: passed"
}

# Reading aloud with the real voice: in the editor F2 reads the text (the record
# names speech by what it says), and with word echo on (F4) the space after a
# word is echoed and then the word is said. Word echo is kept in the settings.
check_reading() {
  local lib="$work/reading" record="$work/reading.rec" status=0
  mkdir -p "$lib/Audio"
  cp -r "$work/Audio/Comandos" "$lib/Audio/"
  for name in "Editor de Texto" Arquivo Editar Soletrar Email Repetir Novo Copiar Colar Recortar \
              "Eco de Palavras Ligado" "Eco de Palavras Desligado"; do
    cp "$work/tone.wav" "$lib/Audio/Comandos/Texto/$name.mp3"
  done
  start_program "$lib" "$record" "$work/reading.log"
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
  quit_keeping "$work/reading.log" 'wordEcho=true' "word echo" || return 1
  echo "reading: passed"
}

# Damaged speech data (a copy of the installed data with phontab cut short, found
# through ESPEAK_DATA_PATH): F2 in the editor plays the error recording instead of
# crashing, and the program goes on (a typed key is echoed, F ends it).
check_damaged_speech_data() {
  local installed="" folder
  for folder in /usr/lib/x86_64-linux-gnu/espeak-ng-data /usr/lib/aarch64-linux-gnu/espeak-ng-data \
                /usr/share/espeak-ng-data /usr/lib/espeak-ng-data; do
    [ -f "$folder/phontab" ] && { installed=$folder; break; }
  done
  [ -n "$installed" ] || { echo "damaged speech data: skipped (no installed speech data)"; return 2; }
  local lib="$work/damaged" record="$work/damaged.rec"
  mkdir -p "$lib/Audio" "$work/speech-data"
  cp -r "$work/Audio/Comandos" "$lib/Audio/"
  cp -r "$installed" "$work/speech-data/espeak-ng-data"
  truncate -s 2000 "$work/speech-data/espeak-ng-data/phontab"
  ESPEAK_DATA_PATH="$work/speech-data" start_program "$lib" "$record" "$work/damaged.log"
  sleep 1.5
  xdotool key t     # the editor
  sleep 1.5
  xdotool key F2
  sleep 1
  kill -0 "$app_pid" 2>/dev/null || { echo "damaged speech data: the program ended at F2"; cat "$work/damaged.log"; return 1; }
  tail -1 "$record" | grep -q 'Texto.erro\.mp3$' \
    || { echo "damaged speech data: F2 did not play the error recording"; cat "$record"; return 1; }
  xdotool key x
  sleep 0.5
  tail -1 "$record" | grep -q 'Texto.88\.mp3$' || { echo "damaged speech data: the next key was not echoed"; cat "$record"; return 1; }
  xdotool key ctrl+f
  sleep 0.5
  xdotool key f
  wait_program_end
  [ "$status" -eq 0 ] || { echo "damaged speech data: ended with status $status"; cat "$work/damaged.log"; return 1; }
  echo "damaged speech data: passed"
}

# The editor's text survives the program, Novo is undone, and a document is saved
# and opened again: a letter typed, F on the main menu, a new start holds it;
# Ctrl+N then Ctrl+Z brings it back; Ctrl+B writes it to the documents folder;
# Ctrl+N, Ctrl+A and Enter open it again. The text is read through Copiar.
check_documents() {
  local record="$work/documents.rec" kept="$XDG_DATA_HOME/vozinda/texto.txt" folder="$HOME/Documents/Vozinda"
  for name in Abrir Salvar Novo Copiar; do cp "$work/tone.wav" "$work/Audio/Comandos/Texto/$name.mp3"; done
  rm -rf "$folder"
  start_program "$work" "$record" "$work/documents.log"
  sleep 1
  xdotool key t
  local editor
  editor=$(wait_window "^Editor de Textos - Vozinda$" 10) || { echo "documents: the editor did not open"; return 1; }
  xdotool windowfocus --sync "$editor"
  sleep 1
  xdotool type --delay 40 "Querida Maria"
  xdotool key ctrl+f
  sleep 0.5
  xdotool windowfocus --sync "$main_window" key f
  wait_program_end
  [ "$status" -eq 0 ] || { echo "documents: the program ended with status $status"; return 1; }
  grep -q "Querida Maria$" "$kept" || { echo "documents: the text was not kept"; cat "$kept"; return 1; }

  # copied_text: the editor's whole text, through Copiar and the clipboard.
  copied_text() { xdotool key ctrl+c; sleep 0.4; xclip -o -selection clipboard; }
  keep_text=1 start_program "$work" "$record" "$work/documents.log"
  sleep 1
  xdotool key t
  editor=$(wait_window "^Editor de Textos - Vozinda$" 10) || { echo "documents: the editor did not open again"; return 1; }
  xdotool windowfocus --sync "$editor"
  sleep 1
  local text
  text=$(copied_text)
  [[ "$text" == *"Querida Maria" ]] || { echo "documents: after a restart the editor holds: $text"; return 1; }
  xdotool key ctrl+n
  sleep 0.3
  xdotool type x
  [ "$(copied_text)" = "x" ] || { echo "documents: Novo left text"; return 1; }
  xdotool key ctrl+z ctrl+z  # the x, then Novo
  sleep 3  # each undo says the line it leaves, and Copiar speaks once that has been said
  [ "$(copied_text)" = "$text" ] || { echo "documents: Ctrl+Z did not bring the text back"; return 1; }
  xdotool key ctrl+b
  sleep 5  # "Salvo como" and the name, said by the voice: the next command waits for it
  local saved
  saved=$(ls "$folder"/*.txt 2>/dev/null | head -1)
  [ -n "$saved" ] && [ "$(cat "$saved")" = "$text" ] || { echo "documents: Ctrl+B saved no file with the text"; ls -la "$folder"; return 1; }
  echo "documents: saved as $(basename "$saved")"
  xdotool key ctrl+n
  sleep 0.3
  xdotool key ctrl+a
  sleep 1
  xdotool key Return
  sleep 0.8
  xdotool windowfocus --sync "$editor"
  [ "$(copied_text)" = "$text" ] || { echo "documents: Ctrl+A and Enter did not open the document"; return 1; }
  xdotool key ctrl+f
  sleep 0.5
  xdotool windowfocus --sync "$main_window" key f
  wait_program_end
  [ "$status" -eq 0 ] || { echo "documents: the program ended with status $status"; return 1; }
  echo "documents: passed"
}

# SIGTERM, SIGINT and SIGHUP end the program at once, keeping what was just typed
# (no wait for the two-second write), with the status of the signal.
check_end_signals() {
  local record="$work/signals.rec" kept="$XDG_DATA_HOME/vozinda/texto.txt" signal number editor
  for signal in TERM INT HUP; do
    start_program "$work" "$record" "$work/signals.log"
    xdotool key t
    editor=$(wait_window "^Editor de Textos - Vozinda$" 10) || { echo "signals: the editor did not open"; return 1; }
    xdotool windowfocus --sync "$editor"
    local typed="sinal $signal" echoes
    echoes=$(grep -cE 'Texto.[0-9]+\.mp3$' "$record" || true)
    xdotool type --delay 30 "$typed"
    # Every key typed is in the field once its echo has started.
    for _ in $(seq 100); do
      [ "$(grep -cE 'Texto.[0-9]+\.mp3$' "$record" || true)" -ge $((echoes + ${#typed})) ] && break
      sleep 0.1
    done
    sleep 0.3
    kill -"$signal" "$app_pid"
    wait_program_end
    number=$(kill -l "$signal")
    [ "$status" -eq $((128 + number)) ] || { echo "signals: SIG$signal ended the program with status $status"; return 1; }
    grep -q "sinal $signal$" "$kept" || { echo "signals: SIG$signal did not keep the text"; cat "$kept"; return 1; }
  done
  echo "signals: passed"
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
  if ! command -v xdg-mime >/dev/null; then echo "check_mail_hand_over: skipped, no xdg-mime (package xdg-utils)"; return 2; fi
  for name in "Endereco invalido" "Programa de e-mail nao encontrado" "Texto copiado cole na mensagem" \
              "Abrindo programa de email"; do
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

  # The desktop names a mail program that is not installed: xdg-open fails, and
  # that is heard and shown with both screens still open.
  printf '[Desktop Entry]\nType=Application\nName=Ausente\nExec=%s/ausente %%u\nMimeType=x-scheme-handler/mailto;\n' \
    "$work" > "$work/xdg/data/applications/ausente-teste.desktop"
  printf '[Default Applications]\nx-scheme-handler/mailto=ausente-teste.desktop\n' > "$work/xdg/config/mimeapps.list"
  xdotool key Return
  wait_prompt "Texto\\Programa de e-mail nao encontrado.mp3" 2 || { echo "a mail program that is not installed was not heard"; return 1; }
  answer_box 10 || { echo "no box for a mail program that is not installed"; return 1; }
  sleep 0.3
  wait_window "^Enviar e-mail$" 2 >/dev/null || { echo "a mail program that is not installed closed the address screen"; return 1; }
  wait_window "^Editor de Textos - Vozinda$" 2 >/dev/null || { echo "a mail program that is not installed closed the editor"; return 1; }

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

mail_check=0
check_mail_hand_over || mail_check=$?
[ "$mail_check" -eq 1 ] && { cat "$work/program.log"; exit 1; }

# A refused address's box is heard (its message by the speech engine, or the
# error sound without one), letters typed into it say it again instead of
# vanishing, Enter closes it, and the address field still holds what was typed.
check_failure_box_heard() {
  local before box copied
  heard_since() { tail -n +"$((before + 1))" "$work/prompts.log" | grep -cE 'tecle Enter|Voz.erro\.wav$' || true; }
  wait_heard() {
    for _ in $(seq 50); do [ "$(heard_since)" -ge "$1" ] && return 0; sleep 0.1; done
    echo "the box was heard $(heard_since) times, not $1; the last prompts:"; tail -5 "$work/prompts.log"; return 1
  }
  xdotool key t
  wait_window "^Editor de Textos - Vozinda$" 10 >/dev/null || { echo "the editor did not open"; return 1; }
  sleep 0.8
  xdotool key alt+v
  wait_window "^Enviar e-mail$" 10 >/dev/null || { echo "the address screen did not open"; return 1; }
  sleep 0.3
  xdotool key End shift+Home BackSpace  # the screen kept the address typed before
  xdotool type --delay 50 "semarroba"
  before=$(wc -l <"$work/prompts.log")
  xdotool key Return
  box=$(wait_window "^Vozinda$" 10) || true
  [ -n "$box" ] || { echo "no box for the refused address"; return 1; }
  wait_heard 1 || return 1
  xdotool type --delay 150 "abc"
  wait_heard 4 || { echo "letters typed into the box were not answered"; return 1; }
  wait_window "^Vozinda$" 1 >/dev/null || { echo "a letter closed the box"; return 1; }
  xdotool key Return
  for _ in $(seq 30); do wait_window "^Vozinda$" 0.1 >/dev/null || break; done
  wait_window "^Vozinda$" 0.1 >/dev/null && { echo "Enter did not close the box"; return 1; }
  sleep 0.3
  xdotool key shift+Home ctrl+c
  sleep 0.3
  copied=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$copied" = "semarroba" ] || { echo "the address field holds '$copied', not 'semarroba'"; tail -n +"$before" "$work/prompts.log"; return 1; }
  xdotool key BackSpace Return  # an empty field closes both screens
  sleep 0.5
  wait_window "^(Enviar e-mail|Editor de Textos - Vozinda)$" 1 >/dev/null && { echo "the screens stayed open"; return 1; }
  echo "check_failure_box_heard: passed"
}

check_failure_box_heard || { cat "$work/program.log"; exit 1; }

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
  rm -f "$XDG_DATA_HOME/vozinda/texto.txt"  # a first run: the editor holds its initial text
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
  # Home and End say where the caret lands: the "é" there, and the end of the text.
  expected="233.mp3 227.mp3 244.mp3 231.mp3 180.mp3 180.mp3 88.mp3 233.mp3 11.mp3 21.mp3 Fim do texto.mp3 63.mp3 "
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
  # The box is answered once it has been heard, after the prompt before it.
  for _ in $(seq 50); do
    tail -n +"$((before + 1))" "$record" | grep -qE 'tecle Enter|Voz.erro\.wav$' && break
    sleep 0.1
  done
  answer_box 10 && overflow_box=1
  sleep 0.3
  calc_files=$(prompts_from "$before")
  kill "$clip_pid" 2>/dev/null || true
  xdotool windowfocus --sync "$calc" key f
  sleep 0.5
  xdotool windowfocus --sync "$main_window" key f
  wait_program_end
  setxkbmap us
  echo "echoes: $files"
  [ "$files" = "$expected" ] || { echo "expected echoes: $expected"; cat "$work/keys.log"; return 1; }
  echo "calculator: $calc_files; overflow box: $overflow_box"
  # The overflow's box is heard: its message by the speech engine, or the error sound without one.
  case "$calc_files" in
    "Operacao Desconhecida.mp3 Colar.mp3 speech:"*"tecle Enter. " | "Operacao Desconhecida.mp3 Colar.mp3 erro.wav ") ;;
    *) calc_files="unheard box: $calc_files" ;;
  esac
  [ "${calc_files#unheard}" = "$calc_files" ] && [ "$overflow_box" = 1 ] \
    || { echo "expected Operacao Desconhecida.mp3 Colar.mp3 and a failure box that is heard"; return 1; }
  # "Digite Seu Texto Aqui..." and its line break, then é ã ô ç ´ ´ x ? in UTF-8.
  local wanted
  wanted=$(printf 'Digite Seu Texto Aqui...\n\xc3\xa9\xc3\xa3\xc3\xb4\xc3\xa7\xc2\xb4\xc2\xb4x?' | od -An -tx1 | tr -d ' \n')
  echo "text: $(printf '%s' "$text" | sed 's/../\\x&/g' | xargs -0 printf '%b')"
  [ "$text" = "$wanted" ] || { echo "the editor's text is not what was typed"; return 1; }
}


# A lone Alt in the editor opens its first menu, heard; Ctrl+F still closes the
# editor from there, and at the next opening the keys type into the text again:
# "abc", lone Alt, Ctrl+F, T, "casa nova" leaves "abccasa nova" as the last line,
# each of its nine keys echoed.
check_lone_alt() {
  local record="$work/alt.record" before files text
  for name in "Editor de Texto" Arquivo Editar Soletrar Email Repetir Copiar Novo; do
    cp "$work/tone.wav" "$work/Audio/Comandos/Texto/$name.mp3"
  done
  setxkbmap br
  : >"$record"
  start_program "$work" "$record" "$work/alt.log"
  sleep 1
  xdotool key t
  editor=$(wait_window "^Editor de Textos - Vozinda$" 15) || { echo "the editor did not open"; return 1; }
  xdotool windowfocus --sync "$editor"
  sleep 1
  xdotool type --delay 80 "abc"
  before=$(wc -l <"$record")
  xdotool key alt
  sleep 0.5
  local menu_heard
  menu_heard=$(prompts_from "$before")
  xdotool key ctrl+f
  sleep 0.5
  xdotool windowfocus --sync "$main_window" key t
  editor=$(wait_window "^Editor de Textos - Vozinda$" 15) || { echo "the editor did not open again"; return 1; }
  xdotool windowfocus --sync "$editor"
  sleep 1
  before=$(wc -l <"$record")
  xdotool type --delay 80 "casa nova"
  sleep 0.5
  # The key echoes; a word echo (kept on by an earlier check) is spoken, not a recording.
  files=$(prompts_from "$before" | tr ' ' '\n' | grep -v '^speech:' | tr '\n' ' ')
  xdotool key ctrl+c
  sleep 0.5
  text=$(xclip -o -selection clipboard | tail -n 1)
  xdotool key ctrl+f
  sleep 0.5
  xdotool windowfocus --sync "$main_window" key f
  wait_program_end
  setxkbmap us
  echo "lone Alt: heard $menu_heard; then $files; last line '$text'"
  [ "$menu_heard" = "Arquivo.mp3 Novo.mp3 " ] || { echo "expected the menu heard: Arquivo.mp3 Novo.mp3"; return 1; }
  [ "$files" = "67.mp3 65.mp3 83.mp3 65.mp3 32.mp3 78.mp3 79.mp3 86.mp3 65.mp3 " ] \
    || { echo "expected the nine echoes of casa nova"; cat "$work/alt.log"; return 1; }
  [ "$text" = "abccasa nova" ] || { echo "expected the last line abccasa nova"; return 1; }
}

# Dead keys follow the layout active when they are typed, switched while the
# program runs: on br ´ then space gives the accent (as Windows ABNT2 types it);
# on us(intl) with the Compose key on right Alt, in a Brazilian locale, ' then
# space gives "'", ' then c gives "ç", and Compose ' e gives "é".
check_layout_switch() {
  local record="$work/layouts.record" before br_files intl_files text
  for name in "Editor de Texto" Arquivo Editar Soletrar Email Repetir Copiar; do
    cp "$work/tone.wav" "$work/Audio/Comandos/Texto/$name.mp3"
  done
  setxkbmap br
  : >"$record"
  LANG=pt_BR.UTF-8 start_program "$work" "$record" "$work/layouts.log"
  sleep 1
  xdotool key t
  editor=$(wait_window "^Editor de Textos - Vozinda$" 15) || { echo "layouts: the editor did not open"; return 1; }
  xdotool windowfocus --sync "$editor"
  sleep 1
  before=$(wc -l <"$record")
  xdotool key --delay 120 dead_acute space
  sleep 0.5
  br_files=$(prompts_from "$before")
  setxkbmap -layout us -variant intl -option compose:ralt
  sleep 0.5
  before=$(wc -l <"$record")
  xdotool key --delay 120 dead_acute space dead_acute c Multi_key apostrophe e
  sleep 0.5
  intl_files=$(prompts_from "$before")
  xdotool key ctrl+c
  sleep 0.5
  text=$(xclip -o -selection clipboard | tail -n 1 | od -An -tx1 | tr -d ' \n')
  xdotool key ctrl+f
  sleep 0.5
  xdotool windowfocus --sync "$main_window" key f
  wait_program_end
  setxkbmap -layout us -variant '' -option ''
  echo "layouts: br heard $br_files; us(intl) heard $intl_files"
  [ "$br_files" = "180.mp3 " ] || { echo "layouts: expected ´ on br (180.mp3)"; cat "$work/layouts.log"; return 1; }
  [ "$intl_files" = "39.mp3 231.mp3 233.mp3 " ] \
    || { echo "layouts: expected ' ç é on us(intl) (39.mp3 231.mp3 233.mp3)"; cat "$work/layouts.log"; return 1; }
  # The last line ends with ´ ' ç é, in UTF-8.
  local wanted
  wanted=$(printf '\xc2\xb4\x27\xc3\xa7\xc3\xa9' | od -An -tx1 | tr -d ' \n')
  [ "${text%"$wanted"}" != "$text" ] || { echo "layouts: the text does not end with what was typed: $text"; return 1; }
}

# The main window of the program just started: a window id that still exists
# (a search can meet the window of a program that is just ending).
main_window_id() {
  local id
  for _ in $(seq 30); do
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "^VOZINDA - Vers" | head -1) || true
    [ -n "$id" ] && xprop -id "$id" WM_NAME >/dev/null 2>&1 && { echo "$id"; return; }
    sleep 0.2
  done
}

# Bursts of keys while a long prompt plays: 150 keys in 3 s, then "F". Every key
# is handled, in order, and the program ends on its own once their prompts have
# played: input the program set aside while its waits were nested deep must
# never stay stranded with the loop asleep.
check_key_bursts() {
  local library="$work/burst" failed=0
  sox -n -r 44100 -c 2 -b 16 "$work/long.wav" synth 4 sine 440 2>/dev/null
  rm -rf "$library"; mkdir -p "$library"; cp -r "$work/Audio" "$library/Audio"
  # The prompts the bursts fall into last 4 s; everything else is the 60 ms tone.
  local long_prompts=("Main/Bom Dia.mp3" "Main/Boa Tarde.mp3" "Main/Boa Noite.mp3" "Calculadora/Calculadora.mp3"
                      "Sobre/Sobre este software.mp3")
  for name in "${long_prompts[@]}"; do cp "$work/long.wav" "$library/Audio/Comandos/$name"; done
  cp "$work/tone.wav" "$library/Audio/Comandos/Sobre/Sobre.mp3"
  for name in Limpar Copiar Colar Repetir Fechar; do
    cp "$work/tone.wav" "$library/Audio/Comandos/Calculadora/$name.mp3"
  done
  cp "$work/tone.wav" "$library/Audio/Comandos/Sobre/Fechar.mp3"

  # burst NAME OPEN_KEY TITLE KEYS: opens the screen captioned TITLE with OPEN_KEY
  # (none for the main menu), types KEYS during its first prompt (3 s for 150), then
  # "F"; once that screen has closed, "F" again on the main menu. Then waits for
  # the program to end. The time is counted from the last key typed.
  burst() {
    local name=$1 open_key=$2 title=$3 keys=$4 record="$work/record-$1.txt"
    : >"$record"
    (cd "$library" && VOZINDA_PROMPT_RECORD="$record" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb exec "$program" \
       >"$work/program-$name.log" 2>&1) &
    app_pid=$!
    answer_box 15 || true
    local window
    window=$(main_window_id)
    xdotool windowfocus --sync "$window"
    if [ -n "$open_key" ]; then
      sleep 0.3
      xdotool key "$open_key"
    fi
    sleep 0.3
    local first_key_ms
    first_key_ms=$(date +%s%3N)
    # xdotool spends the delay on each press and release together: 150 keys take 3 s.
    xdotool type --delay 40 "$keys"
    # A screen that closes drops the prompts its waiting chains have not started yet,
    # so on a screen "F" comes once every key has been answered (the record is quiet).
    if [ -n "$open_key" ]; then
      local lines=-1
      for _ in $(seq 60); do
        [ "$(wc -l <"$record")" -eq "$lines" ] && break
        lines=$(wc -l <"$record")
        sleep 1
      done
    fi
    xdotool key f
    local typed_ms
    typed_ms=$(date +%s%3N)
    if [ -n "$open_key" ]; then
      for _ in $(seq 600); do
        xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || break
        sleep 0.05
      done
      xdotool key f
    fi
    # An upper bound for the run: the burst itself plus every recorded prompt played
    # back to back (all waits wait only for prompts), with slack for start-up.
    local ended=0 bound_ms
    for _ in $(seq 1200); do
      kill -0 "$app_pid" 2>/dev/null || { ended=1; break; }
      bound_ms=$(awk -v long="$(printf '%s|' "${long_prompts[@]}")" '
        { path = $3; for (i = 4; i <= NF; i++) path = path " " $i
          sub(/^\.\\Audio\\Comandos\\/, "", path); gsub(/\\/, "/", path)
          n = split(long, names, "|"); ms = 60
          for (i = 1; i <= n; i++) if (names[i] == path) ms = 4000
          total += ms }
        END { print total + 0 }' "$record")
      [ $(( $(date +%s%3N) - typed_ms )) -gt $(( bound_ms + 3000 )) ] && break
      sleep 0.05
    done
    local end_ms status=0
    end_ms=$(date +%s%3N)
    if [ "$ended" -eq 0 ]; then
      echo "burst $name: the program did not end on F (keys stranded?)"; cat "$work/program-$name.log"
      kill "$app_pid" 2>/dev/null || true
      wait "$app_pid" 2>/dev/null || true
      app_pid=
      failed=1
      return
    fi
    wait "$app_pid" || status=$?
    app_pid=
    echo "burst $name: ${#keys} keys + F typed in $(( typed_ms - first_key_ms )) ms; ended with status $status" \
         "$(( end_ms - first_key_ms )) ms after the first key, $(( end_ms - typed_ms )) ms after the last" \
         "(bound $(( bound_ms + 3000 )) ms);" \
         "$(wc -l <"$record") prompts started"
    [ "$status" -eq 0 ] || { cat "$work/program-$name.log"; failed=1; }
  }
  # count_in RECORD PATH: how many times the prompt at PATH (as the program names it) started.
  count_in() {
    want="$2" awk 'BEGIN { want = ENVIRON["want"] }
                   substr($0, length($0) - length(want) + 1) == want { n++ } END { print n + 0 }' "$1"
  }

  local keys=""
  for _ in $(seq 150); do keys+="x"; done
  burst main "" "" "$keys"
  local errors
  errors=$(count_in "$work/record-main.txt" '\Main\erro.wav')
  [ "$errors" -eq 150 ] || { echo "burst main: $errors of 150 keys answered"; failed=1; }

  # The calculator: "l" (its Limpar command) waits for the current prompt, so a
  # hundred of them nest deep; the digits after them echo at once, so their
  # echoes show the order the keys were handled in.
  keys=""
  local digits=""
  for _ in $(seq 100); do keys+="l"; done
  for i in $(seq 25); do keys+="$((i % 10))l"; digits+="$((48 + i % 10)) "; done
  burst calculator c "^Calculadora - " "$keys"
  local echoes clears
  echoes=$(sed -n 's/.*Calculadora\\\(4[89]\|5[0-7]\)\.mp3$/\1/p' "$work/record-calculator.txt" | tr '\n' ' ')
  [ "$echoes" = "$digits" ] || { echo "burst calculator: echoes in the order $echoes"; failed=1; }
  clears=$(count_in "$work/record-calculator.txt" '\Calculadora\Limpar.mp3')
  [ "$clears" -eq 126 ] || { echo "burst calculator: $clears Limpar.mp3, not 125 + 1"; failed=1; }

  # The about screen: "x" answers erro.mp3, "r" repeats Sobre.mp3; both wait.
  keys=""
  for _ in $(seq 75); do keys+="xr"; done
  burst about s "^Sobre - VOZINDA" "$keys"
  errors=$(count_in "$work/record-about.txt" '\Sobre\erro.mp3')
  local repeats
  repeats=$(count_in "$work/record-about.txt" '\Sobre\Sobre.mp3')
  [ "$errors" -eq 75 ] && [ "$repeats" -eq 76 ] || {
    echo "burst about: $errors erro.mp3 (75), $repeats Sobre.mp3 (76)"; failed=1; }

  # VOZINDA_E2E_KEEP=<folder> keeps the bursts' prompt records for a look.
  [ -n "${VOZINDA_E2E_KEEP:-}" ] && cp "$work"/record-*.txt "$VOZINDA_E2E_KEEP"/
  [ "$failed" -eq 0 ] || exit 1
  echo "key bursts: 3 passed"
}

# Under a real window manager: the main window is on top of other windows
# except while a screen of the program is open, and the change happens in place
# (no unmapping, re-mapping or re-parenting of the main window), with the focus
# on the open screen and back on the main window after it closes.
check_on_top_under_a_window_manager() {
  if ! command -v openbox >/dev/null; then
    echo "on-top check: skipped, needs openbox"
    return 2
  fi
  # The window manager reads its own set-up from the system folders, not the test's.
  XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share openbox >"$work/openbox.log" 2>&1 &
  local wm_pid=$! failed=0
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
  (cd "$work" && SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb exec "$program" >"$work/program-wm.log" 2>&1) &
  app_pid=$!
  answer_box 15 || true
  local main calc
  main=$(main_window_id)
  above() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
  # wait_state on|off: until the main window has (or has lost) the on-top state; prints the ms taken.
  # It ends when the state changes: the 30 s bound is only against a state that never comes.
  wait_state() {
    local start now
    start=$(date +%s%3N)
    for _ in $(seq 3000); do
      if above; then [ "$1" = on ] && break; else [ "$1" = off ] && break; fi
      sleep 0.01
    done
    now=$(date +%s%3N)
    echo $((now - start))
  }
  sleep 1
  above || { echo "on top: the main window is not on top at the start"; failed=1; }
  xev -id "$main" -event structure >"$work/xev.log" 2>&1 &
  local xev_pid=$!
  sleep 0.3
  xdotool key c
  local dropped_ms back_ms focus_open focus_back
  dropped_ms=$(wait_state off)
  calc=$(timeout 10 xdotool search --sync --onlyvisible --name "^Calculadora - " | head -1) || true
  sleep 0.5
  above && { echo "on top: the main window stays on top while the calculator is open"; failed=1; }
  focus_open=$(xdotool getwindowfocus)
  [ "$focus_open" = "$calc" ] || { echo "on top: the focus is on $focus_open, not on the calculator $calc"; failed=1; }
  xdotool key f
  back_ms=$(wait_state on)
  sleep 0.5
  above || { echo "on top: the main window is not on top again after the calculator closed"; failed=1; }
  focus_back=$(xdotool getwindowfocus)
  [ "$focus_back" = "$main" ] || { echo "on top: the focus is on $focus_back, not back on the main window"; failed=1; }
  kill "$xev_pid" 2>/dev/null || true
  wait "$xev_pid" 2>/dev/null || true
  local redrawn
  redrawn=$(grep -cE "^(UnmapNotify|MapNotify|ReparentNotify|DestroyNotify) event" "$work/xev.log" || true)
  [ "$redrawn" -eq 0 ] || { echo "on top: the main window was unmapped or re-parented $redrawn times"; failed=1; }
  echo "on top under openbox: dropped in $dropped_ms ms, back in $back_ms ms;" \
       "main window unmapped, re-mapped or re-parented $redrawn times"
  xdotool windowfocus --sync "$main" key f
  wait_program_end
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  [ "$failed" -eq 0 ] || exit 1
  echo "on top: 1 passed"
}
# A FIFO in place of the settings file: the program never waits on it. It starts
# (its first box, that no sound output was found, comes after the settings are
# read) and speaks, says once that the settings could not be read (a box with the
# reason), works with the defaults, and leaves the FIFO as it was. A start that
# waits on the FIFO never comes at all, so the bounds are generous; the time is shown.
check_settings_not_a_file() {
  local lib="$work/fifo" record="$work/fifo.rec" config="$work/fifo-config" started box_ms first_ms
  mkdir -p "$lib/Audio" "$config/vozinda"
  cp -r "$work/Audio/Comandos" "$lib/Audio/"
  mkdir -p "$lib/Audio/Comandos/Voz"
  cp "$work/tone.wav" "$lib/Audio/Comandos/Voz/Preferencias nao lidas.mp3"
  mkfifo "$config/vozinda/vozinda.ini"
  : >"$record"
  started=$(date +%s%3N)
  (cd "$lib" && XDG_CONFIG_HOME="$config" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb VOZINDA_PROMPT_RECORD="$record" \
     exec "$program" >"$work/fifo.log" 2>&1) &
  app_pid=$!
  answer_box 60 || { echo "settings FIFO: the program did not start within 60 s"; cat "$work/fifo.log"; return 1; }
  box_ms=$(( $(date +%s%3N) - started ))
  for _ in $(seq 300); do [ -s "$record" ] && break; sleep 0.1; done
  first_ms=$(( $(date +%s%3N) - started ))
  [ -s "$record" ] || { echo "settings FIFO: nothing heard"; cat "$work/fifo.log"; return 1; }
  for _ in $(seq 300); do grep -qF 'Voz\Preferencias nao lidas.mp3' "$record" && break; sleep 0.1; done
  grep -qF 'Voz\Preferencias nao lidas.mp3' "$record" \
    || { echo "settings FIFO: the unread settings were not said"; cat "$record"; return 1; }
  answer_box 30 || { echo "settings FIFO: no box for the unread settings"; return 1; }
  main_window=$(main_window_id)
  xdotool windowfocus --sync "$main_window"
  xdotool key F6  # a change kept for this run only, said nothing more about
  for _ in $(seq 300); do grep -q ' speech:Velocidade 1,25$' "$record" && break; sleep 0.1; done
  xdotool key f
  wait_program_end
  [ "$status" -eq 0 ] || { echo "settings FIFO: the program ended with status $status"; cat "$work/fifo.log"; return 1; }
  [ -p "$config/vozinda/vozinda.ini" ] || { echo "settings FIFO: the FIFO was written over"; return 1; }
  [ "$(grep -cF 'Preferencias nao' "$record")" -eq 1 ] || { echo "settings FIFO: said more than once"; cat "$record"; return 1; }
  echo "settings FIFO: the first box after $box_ms ms, the first prompt after $first_ms ms (with the box answered), the settings said unread once: passed"
}

# The key describer with real keys: F1 in the editor says it is on; a letter and
# a dead key are described (the letter's recording follows what the engine says,
# or stands alone without one) and type nothing; F1 again leaves, and the next
# letter types as usual, with no accent left over from the dead key.
check_key_describer() {
  local record="$work/describer.record" editor text
  for name in "Ajuda de teclado ligada" "Ajuda de teclado desligada"; do
    cp "$work/tone.wav" "$work/Audio/Comandos/Voz/$name.mp3"
  done
  for name in "Editor de Texto" Arquivo Editar Soletrar Email Repetir Copiar; do
    cp "$work/tone.wav" "$work/Audio/Comandos/Texto/$name.mp3"
  done
  setxkbmap br
  : >"$record"
  start_program "$work" "$record" "$work/describer.log"
  sleep 1
  xdotool key t
  editor=$(wait_window "^Editor de Textos - Vozinda$" 15) || { echo "key describer: the editor did not open"; return 1; }
  xdotool windowfocus --sync "$editor"
  sleep 1
  # heard PATTERN: waits up to 30 s for the record to name it.
  heard() {
    for _ in $(seq 300); do grep -q "$1" "$record" && return 0; sleep 0.1; done
    echo "key describer: not heard: $1"; cat "$record"; return 1
  }
  xdotool key F1
  heard 'Voz.Ajuda de teclado ligada\.mp3$' || return 1
  xdotool key z
  heard 'Texto.122\.mp3$' || return 1
  xdotool key dead_acute
  sleep 0.5
  xdotool key F1
  heard 'Voz.Ajuda de teclado desligada\.mp3$' || return 1
  xdotool key y
  heard 'Texto.89\.mp3$' || return 1
  xdotool key ctrl+c
  sleep 0.5
  text=$(xclip -o -selection clipboard | tail -n 1)
  xdotool key ctrl+f
  sleep 0.5
  xdotool windowfocus --sync "$main_window" key f
  wait_program_end
  setxkbmap us
  [ "$text" = "y" ] || { echo "key describer: the editor's last line is '$text', not 'y'"; return 1; }
  [ "$status" -eq 0 ] || { echo "key describer: ended with status $status"; cat "$work/describer.log"; return 1; }
  echo "key describer: passed"
}

# Editing by ear with real keys on the Brazilian layout, the sound itself written
# by SDL's disk output: in the editor, from the end of its first line, "Ab",
# Left, Left, Right, BackSpace, Shift+Home, "x", then "a". The record shows each
# echo and move, the deleted "A", the selection said and "selecionado", and
# "Seleção apagada" after the x; the capital's echo is measured higher than the
# lower-case letter's. Every recording is silent but the letter A's, a 440 Hz tone.
check_editing_by_ear() {
  local lib="$work/ear" record="$work/ear.rec" raw="$work/ear.raw" name
  mkdir -p "$lib/Audio/Comandos"/{Main,Texto,Calculadora,Sobre,Ajuda}
  sox -n -r 44100 -c 2 -b 16 "$work/quiet.wav" trim 0 0.06 2>/dev/null
  sox -n -r 44100 -c 2 -b 16 "$work/a440.wav" synth 0.3 sine 440 2>/dev/null
  for name in "Bom Dia" "Boa Tarde" "Boa Noite" "Bem-vindo ao Vozinda" Opcoes "Editor de Texto" Calculadora \
              Sobre Repetir Fechar; do
    cp "$work/quiet.wav" "$lib/Audio/Comandos/Main/$name.mp3"
  done
  cp "$work/quiet.wav" "$lib/Audio/Comandos/Main/erro.wav"
  for code in $(seq 0 255); do cp "$work/quiet.wav" "$lib/Audio/Comandos/Texto/$code.mp3"; done
  for name in "Editor de Texto" Arquivo Editar Soletrar Email Repetir erro Selecionado "Selecao apagada" \
              "Fim do texto" "Inicio do texto"; do
    cp "$work/quiet.wav" "$lib/Audio/Comandos/Texto/$name.mp3"
  done
  cp "$work/a440.wav" "$lib/Audio/Comandos/Texto/65.mp3"
  setxkbmap br
  # A buffer of fixed size: one that grows reopens the output, and SDL's disk
  # output then starts its file again, losing what was written.
  export SDL_DISKAUDIOFILE="$raw" VOZINDA_AUDIO_BUFFER=512
  start_program "$lib" "$record" "$work/ear.log" disk
  unset SDL_DISKAUDIOFILE VOZINDA_AUDIO_BUFFER
  sleep 1
  xdotool key t
  local editor
  editor=$(timeout 15 xdotool search --sync --onlyvisible --name "^Editor de Textos" | head -1)
  xdotool windowfocus --sync "$editor"
  sleep 1.5
  local before
  before=$(wc -l <"$record")
  # One key at a time, each let go at once: a key held past the desktop's repeat delay would repeat.
  for key in BackSpace shift+a b Left Left Right BackSpace; do xdotool key "$key"; sleep 0.7; done
  xdotool key shift+Home
  sleep 3  # the line before the caret, said by the speech engine, then "selecionado"
  xdotool key x
  sleep 1.5
  xdotool key a
  sleep 1
  local heard
  heard=$(tail -n +"$((before + 1))" "$record" | sed 's/^[^ ]* [^ ]* //; s/^pitch=\([0-9.]*\):.*[\\/]/^\1 /; s/^[^^].*[\\/]//' | tr '\n' '|')
  xdotool key ctrl+f
  sleep 0.5
  xdotool windowfocus --sync "$main_window"
  xdotool key f
  wait_program_end
  setxkbmap us
  echo "editing by ear: $heard"
  local expected="13.mp3|^1.30 65.mp3|66.mp3|66.mp3|^1.30 65.mp3|66.mp3|^1.30 65.mp3|speech:Digite Seu Texto Aqui...|Selecionado.mp3|88.mp3|Selecao apagada.mp3|65.mp3|"
  [ "$heard" = "$expected" ] || { echo "expected: $expected"; tail -n +"$((before + 1))" "$record"; cat "$work/ear.log"; return 1; }
  # The written sound, cut at its silences: the first burst is the capital's echo,
  # the last the lower-case letter's.
  mkdir -p "$work/bursts"
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" "$work/bursts/b.wav" silence 1 0.01 1% 1 0.1 1% : newfile : restart 2>/dev/null
  local first="" last="" burst
  for burst in $(ls "$work/bursts" | sort -V); do
    awk -v d="$(soxi -D "$work/bursts/$burst")" 'BEGIN { exit !(d > 0.1) }' || continue
    [ -n "$first" ] || first=$burst
    last=$burst
  done
  local high low
  high=$(sox "$work/bursts/$first" -n stat 2>&1 | awk '/Rough   frequency/ { print $3 }')
  low=$(sox "$work/bursts/$last" -n stat 2>&1 | awk '/Rough   frequency/ { print $3 }')
  echo "editing by ear: the capital's echo at $high Hz, the lower-case letter's at $low Hz (sox's rough measure)"
  awk -v h="$high" -v l="$low" 'BEGIN { exit !(l > 0 && h / l > 1.2 && h / l < 1.4) }' \
    || { echo "the capital was not heard higher"; ls -l "$work/bursts"; return 1; }
  echo "editing by ear: passed"
}


# Each check counts as passed, failed, or skipped (it returns 2) when this machine lacks what it needs.
passed=0
failed=0
skipped=0
tally() {
  case "$1" in
    0) passed=$((passed + 1)) ;;
    2) skipped=$((skipped + 1)) ;;
    *) failed=$((failed + 1)) ;;
  esac
}
tally "$mail_check"
run_check() {
  local result=0
  "$@" || result=$?
  tally "$result"
  return "$result"
}
run_check check_brazilian_keys || true
run_check check_speech_keys || true
run_check check_speech_settings_loaded || true
run_check check_zoom_and_colours || true
run_check check_reading || true
run_check check_damaged_speech_data || true
run_check check_documents || { [ $? -eq 1 ] && cat "$work/documents.log"; true; }
run_check check_end_signals || { [ $? -eq 1 ] && cat "$work/signals.log"; true; }
run_check check_lone_alt || true
run_check check_key_describer || true
run_check check_settings_not_a_file || { [ $? -eq 1 ] && cat "$work/fifo.log"; true; }
run_check check_layout_switch || true
run_check check_editing_by_ear || true
# These two end the script themselves when they fail.
check_key_bursts
tally 0
run_check check_on_top_under_a_window_manager || true
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
