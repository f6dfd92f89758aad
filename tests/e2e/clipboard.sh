#!/usr/bin/env bash
# End to end: the selection and the desktop's clipboard in the real program. Shift with the arrows
# selects "uno" and Ctrl+C puts it on the clipboard, as another program reads it; Ctrl+V pastes it
# at the end; typing over a selection replaces it; Ctrl+X cuts "tres " onto the clipboard; text
# another program put there (UTF-8, LF) pastes as the document's own text; "Negrita" on a
# selection makes that word bold and no other, and copied and pasted through another program's
# hands it stays bold; the selection is offered to a middle click.
# Usage: clipboard.sh PATH/TO/quirel
set -euo pipefail
program=$(readlink -f "$1")
source "$(dirname "$0")/common.bash"

# True when the desktop's clipboard (or, with $2, that selection) holds exactly $1 (UTF-8).
clipboard_holds() {
  [[ $(xclip -o -selection "${2:-clipboard}" 2>/dev/null; echo x) == "$1x" ]]
}

run() {
  fresh_home
  local pid wid
  start_program || return 1
  fail() { echo "FAIL: $*"; kill $pid 2>/dev/null; return 1; }
  # Waits for the caption's count of tokens to become $1; fails when it does not.
  tokens_are() {
    local caption; caption=$(caption_when "$wid" "Pagina 1 de 1 *quirel: $1")
    [[ $caption == *"quirel: $1" ]] || fail "the caption is '$caption', not $1 tokens"
  }
  type_es 'uno dos tres' || { kill $pid; return 1; }
  tokens_are 5 || return 1
  xdotool key --delay 40 ctrl+Home shift+Right shift+Right shift+Right ctrl+c
  wait_until clipboard_holds "uno" || fail "the clipboard holds '$(xclip -o -selection clipboard 2>/dev/null)', not 'uno'" || return 1
  wait_until clipboard_holds "uno" primary || fail "the selection is not offered to a middle click" || return 1
  xdotool key ctrl+End && type_es ' y ' && xdotool key ctrl+v
  tokens_are 9 || return 1
  # "dos" selected (Ctrl+Right to its start, Shift+Ctrl+Right and Shift+Left) and typed over.
  xdotool key --delay 40 ctrl+Home ctrl+Right shift+ctrl+Right shift+Left
  type_es 'DOS' || { kill $pid; return 1; }
  # "tres " cut.
  xdotool key --delay 40 ctrl+Right shift+ctrl+Right ctrl+x
  wait_until clipboard_holds "tres " || fail "the clipboard holds '$(xclip -o -selection clipboard 2>/dev/null)', not 'tres '" || return 1
  # Text of another program: UTF-8 with a LF line end, pasted at the end.
  printf 'canci\xc3\xb3n \xe2\x82\xac\nsegunda l\xc3\xadnea' | xclip -i -selection clipboard
  xdotool key ctrl+End && type_es ' ' && xdotool key ctrl+v
  tokens_are 15 || return 1
  # "DOS" selected by a double click on it would need its place; Shift+arrows from the start do.
  xdotool key --delay 40 ctrl+Home ctrl+Right shift+ctrl+Right shift+Left
  menu_command $pid F10 Right Right Return || { kill $pid; return 1; }
  # The bold "DOS" copied, its own data served by another program (alone, as Quirel's data from a
  # second window comes) and pasted over "uno": it arrives bold.
  xdotool key ctrl+c
  own_copied() { xclip -o -selection clipboard -t application/x-quirel-fragment >"$home/fragment" 2>/dev/null && [[ -s $home/fragment ]]; }
  wait_until own_copied || fail "the clipboard holds no data of the program's own" || return 1
  xclip -i -selection clipboard -t application/x-quirel-fragment "$home/fragment"
  served_alone() { [[ $(xclip -o -selection clipboard -t TARGETS 2>/dev/null | tr '\n' ' ') == "TARGETS application/x-quirel-fragment " ]]; }
  wait_until served_alone || fail "xclip does not serve the program's data alone" || return 1
  # (The save that follows reads the document after the paste: the keys are handled in order.)
  xdotool key --delay 40 ctrl+Home shift+ctrl+Right shift+Left ctrl+v
  save_as $pid "$wid" "$home/pegado" || { kill $pid; return 1; }
  kill $pid
  wait $pid 2>/dev/null || true
  local expected text
  expected=$(cp1252_hex $'DOS DOS y uno canción €\rsegunda línea')
  text=$(saved_text_hex "$home/pegado.4tf")
  [[ $text == "$expected" ]] || { echo "FAIL: the saved text is $text, expected $expected"; return 1; }
  # The records (after the second signature): tokens 1 and 3 ("DOS", "DOS") bold, the others not.
  local styles
  styles=$(python3 - "$home/pegado.4tf" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read().split(b'fanavo.mee.4x4x')
records = data[1].split(b'|')
print(' '.join(str(int(r[10:12], 16) & 1) for r in records[:5]))
PY
)
  [[ $styles == "1 0 1 0 0" ]] || { echo "FAIL: the bold bits of the first tokens are $styles, expected 1 0 1 0 0"; return 1; }
  echo "PASS: copy, paste, cut, typing over and a format on a selection, through the desktop's clipboard"
}

run_in_display "$@"
