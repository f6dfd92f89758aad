#!/usr/bin/env bash
# End to end, under a window manager (openbox), with a print spooler of the script's own (CUPS and a
# PDF printer): "Imprimir" of a document of well over a hundred pages goes on beside the window.
#  - the command ends at once: a key typed while the pages print shows in the caption;
#  - the progress window comes, and the main window keeps the keyboard focus;
#  - Escape in the progress window cancels: a message says so, and fewer jobs than pages reached
#    the spooler;
#  - leaving while a second printing runs asks first, and "Sí" ends the program.
# Needs root (the spooler's queue file goes to /etc/cups).
# Usage: print_background.sh PATH/TO/quirel   (E2E_SHOTS=DIR keeps a screenshot of the progress)
set -euo pipefail
program=$(readlink -f "$1")
source "$(dirname "$0")/common.bash"

# Starts cupsd on a socket under $spool with a cups-pdf queue as the default printer, and points
# this script's print clients (and the program) at it.
start_spooler() {
  spool=$(mktemp -d)
  queue=quirel-e2e-$$
  mkdir -p "$spool"/{conf,spool/tmp,cache,state,log,out}
  cat >"$spool/conf/cups-files.conf" <<EOF
ServerRoot $spool/conf
RequestRoot $spool/spool
TempDir $spool/spool/tmp
CacheDir $spool/cache
StateDir $spool/state
ErrorLog $spool/log/error_log
AccessLog $spool/log/access_log
PageLog $spool/log/page_log
SystemGroup root
EOF
  cat >"$spool/conf/cupsd.conf" <<EOF
LogLevel info
Listen $spool/socket
Browsing No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  printf 'Out %s\nAnonDirName %s\nGrp root\n' "$spool/out" "$spool/out" >"/etc/cups/cups-pdf-$queue.conf"
  export CUPS_SERVER=$spool/socket
  /usr/sbin/cupsd -f -c "$spool/conf/cupsd.conf" -s "$spool/conf/cups-files.conf" >"$spool/log/scheduler" 2>&1 &
  cupsd_pid=$!
  scheduler_up() { lpstat -r 2>/dev/null | grep -q 'scheduler is running'; }
  wait_until scheduler_up || { echo "FAIL: the spooler did not start: $(cat "$spool/log/error_log" 2>/dev/null)"; return 1; }
  lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  lpadmin -d "$queue"
}

stop_spooler() {
  lpadmin -x "$queue" 2>/dev/null || true
  rm -f "/etc/cups/cups-pdf-$queue.conf"
  kill "$cupsd_pid" 2>/dev/null || true
  wait "$cupsd_pid" 2>/dev/null || true
  rm -rf "$spool"
}

# The jobs the spooler has taken, finished or not.
jobs_taken() {
  lpstat -W all -o 2>/dev/null | wc -l
}

# A document file of many pages: $1 lines of words, each ending in the Return key's line end.
many_pages() {
  local sig='fanavo.mee.4x4x'
  {
    perl -e 'for my $n (1 .. $ARGV[0]) { print "l\xednea $n de un texto largo que se imprime mientras se escribe\r" }' "$1"
    printf '%s%sCandara%sQuirel%s' "$sig" "$sig" "$sig" "$sig"
  } >"$2"
}

run() {
  [[ $(id -u) == 0 ]] || { echo "FAIL: the spooler needs root"; return 1; }
  fresh_home
  local wmclose; wmclose=$(build_wmclose) || { echo "FAIL: cannot build wmclose"; return 1; }
  cp "$wmclose" "$home.wmclose" && wmclose=$home.wmclose
  start_spooler || return 1
  openbox --startup "touch $home.wm-ready" &
  wm=$!
  trap 'kill $wm 2>/dev/null; stop_spooler; rm -rf "$home" "$home.wmclose" "$home.wm-ready"' EXIT
  wm_ready() { [[ -e $home.wm-ready ]]; }
  wait_until wm_ready || { echo "FAIL: openbox did not start"; return 1; }

  many_pages 5000 "$home/largo.4tf"
  local pid wid
  start_program "$home/largo.4tf" || return 1
  local caption pages
  caption=$(caption_when "$wid" 'Pagina * de 1[0-9][0-9] *')
  [[ $caption =~ ^Pagina\ [0-9]+\ de\ ([0-9]+) ]] || { echo "FAIL: the document did not open: '$caption'"; kill $pid; return 1; }
  pages=${BASH_REMATCH[1]}
  local tokens=${caption##* }

  # Ctrl+P; "Todas las páginas" is two radio buttons down; Return prints, then Return goes on.
  xdotool key ctrl+p
  local dialog; dialog=$(other_window $pid "$wid")
  [[ -n $dialog ]] || { echo "FAIL: no page-range dialog"; kill $pid; return 1; }
  give_focus "$dialog" || { kill $pid; return 1; }
  xdotool key --delay 80 Down Down Return
  gone "$dialog" || { echo "FAIL: the page-range dialog stays"; kill $pid; return 1; }
  dialog=$(other_window $pid "$wid")
  [[ -n $dialog ]] || { echo "FAIL: no set-up dialog"; kill $pid; return 1; }
  give_focus "$dialog" || { kill $pid; return 1; }
  xdotool key Return
  gone "$dialog" || { echo "FAIL: the set-up dialog stays"; kill $pid; return 1; }

  # The pages print; the writer types on.
  give_focus "$wid" || { kill $pid; return 1; }
  type_es ' y' || { kill $pid; return 1; }
  local typed; typed=$(caption_when "$wid" "*quirel: $((tokens + 2))")
  local taken_when_typed; taken_when_typed=$(jobs_taken)
  local progress; progress=$(other_window $pid "$wid")
  [[ -n $progress ]] || { echo "FAIL: no progress window"; kill $pid; return 1; }
  local progress_title; progress_title=$(xdotool getwindowname "$progress")
  local focus; focus=$(xdotool getwindowfocus)
  if [[ -n ${E2E_SHOTS:-} ]]; then mkdir -p "$E2E_SHOTS"; import -window root "$E2E_SHOTS/printing.png"; fi

  # Escape in the progress window cancels; the message says so.
  give_focus "$progress" || { kill $pid; return 1; }
  xdotool key Escape
  gone "$progress" || { echo "FAIL: the progress window stays after Escape"; kill $pid; return 1; }
  local box; box=$(other_window $pid "$wid")
  [[ -n $box ]] || { echo "FAIL: no message after cancelling"; kill $pid; return 1; }
  local box_title; box_title=$(xdotool getwindowname "$box")
  give_focus "$box" || { kill $pid; return 1; }
  xdotool key Return
  gone "$box" || { echo "FAIL: the message stays"; kill $pid; return 1; }
  local taken; taken=$(jobs_taken)

  # Printing again, then the window manager's close: first the unsaved text ("No": leave it),
  # then the printing ("Sí": cancel it and leave).
  give_focus "$wid" || { kill $pid; return 1; }
  xdotool key ctrl+p
  dialog=$(other_window $pid "$wid")
  give_focus "$dialog" || { kill $pid; return 1; }
  xdotool key --delay 80 Down Down Return
  gone "$dialog" || { kill $pid; return 1; }
  dialog=$(other_window $pid "$wid")
  give_focus "$dialog" || { kill $pid; return 1; }
  xdotool key Return
  gone "$dialog" || { kill $pid; return 1; }
  # Leaving once the pages are going out (the command's own layout lets a close through before).
  printing_shown() { xdotool search --all --onlyvisible --pid $pid --name '^Imprimir$' >/dev/null 2>&1; }
  wait_until printing_shown || { echo "FAIL: the second printing does not show its progress"; kill $pid; return 1; }
  "$wmclose" "$wid"
  # The questions (the progress window shows beside them: a question is the window so titled).
  find_question() { box=$(xdotool search --all --onlyvisible --pid $pid --name '^Programador$' 2>/dev/null | head -1) && [[ -n $box ]]; }
  wait_until find_question || { echo "FAIL: no question on leaving"; kill $pid; return 1; }
  give_focus "$box" || { kill $pid; return 1; }
  xdotool key alt+n
  gone "$box" || { echo "FAIL: the question of the unsaved text stays"; kill $pid; return 1; }
  wait_until find_question || { echo "FAIL: no question of the printing on leaving"; kill $pid; return 1; }
  give_focus "$box" || { kill $pid; return 1; }
  xdotool key alt+s
  ended $pid || { echo "FAIL: the program runs on after Sí"; kill $pid; return 1; }

  if [[ $typed == *"quirel: $((tokens + 2))" && $taken_when_typed -lt $pages && $focus == "$wid" &&
    $progress_title == Imprimir && $box_title == Programador && $taken -ge 1 && $taken -lt $pages ]]; then
    echo "PASS: $pages pages: typed on with $taken_when_typed jobs out, progress window beside the page, Escape stopped after $taken jobs; leaving asked"
  else
    echo "FAIL: caption '$typed' (wanted $((tokens + 2)) tokens) with $taken_when_typed of $pages jobs out; focus $focus (main $wid);" \
      "progress '$progress_title'; message '$box_title'; $taken jobs after cancelling"
    return 1
  fi
}

run_in_display "$@"
