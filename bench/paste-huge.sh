#!/usr/bin/env bash
# How long the window is held by Ctrl+V of a very large text another program put on the desktop's
# clipboard (50 MB of Spanish prose, far more than 150 pages): from the key to the refusal's
# message box, whole process, in a virtual display with a window manager. Prints each run and the
# median; the text is served by xclip, as any other program would serve it.
# Usage: bench/paste-huge.sh PATH/TO/quirel [RUNS] [MEGABYTES]
set -euo pipefail
program=$(readlink -f "$1")
# The counts go through the environment into the virtual display's second run of this script.
if [[ ${2:-} != --inside-display ]]; then
  export PASTE_RUNS=${2:-5} PASTE_MEGABYTES=${3:-50}
fi
runs=$PASTE_RUNS
megabytes=$PASTE_MEGABYTES
source "$(dirname "$(readlink -f "$0")")/../tests/e2e/common.bash"

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

run() {
  fresh_home
  openbox >/dev/null 2>&1 &
  local wm=$! text=$home/huge.txt i
  local line=$'El camión llegó al pueblo por la mañana; la señora pidió café y pan.\n'
  local count=$((megabytes * 1024 * 1024 / ${#line}))
  for ((i = 0; i < count; i += 1000)); do printf '%s' "$line"; done >"$home/block.txt"
  for _ in $(seq 1 1000); do cat "$home/block.txt"; done >"$text"
  echo "clipboard: $(($(stat -c %s "$text") / 1024 / 1024)) MB of UTF-8 text"
  local times=() pid wid
  for _ in $(seq 1 "$runs"); do
    xclip -i -selection clipboard "$text"
    start_program || return 1
    local start end
    start=$(now_ms)
    xdotool key ctrl+v
    until [[ $(xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null | grep -vcx "$wid") -gt 0 ]]; do
      sleep 0.01
    done
    end=$(now_ms)
    times+=($((end - start)))
    echo "run: $((end - start)) ms to the message box"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -f "$home"/recuperacion*
  done
  kill "$wm" 2>/dev/null || true
  printf '%s\n' "${times[@]}" | sort -n |
    awk '{a[NR]=$1} END {printf "median %d ms (runs: %d, min %d, max %d)\n", a[int((NR+1)/2)], NR, a[1], a[NR]}'
}

run_in_display "$@"
