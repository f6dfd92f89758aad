#!/usr/bin/env bash
# Keystroke to damaged pixels, whole program, in a virtual display: keys ("casa " over and over)
# sent through XTEST to the editor, one at a time, and the time until the X server reports the
# first damage of its window (bench/keys/KeyProbe.cpp), beside the same for a plain X window that
# fills a cell at each key (bench/keys/EchoWindow.cpp: the floor). Rounds alternate the two; an
# editor starts afresh each round, empty and then with documents of 1, 50 and 150 pages of prose
# (written by LayoutBench), typing at their end. Prints each round's p50 and p90, the medians over
# the rounds, and the editor's p90 above the floor's.
# Usage: bench/keystroke.sh BUILD_FOLDER [ROUNDS] [KEYS]
#   (the build folder holds quirel, key-probe, echo-window, LayoutBench and the word lists)
set -euo pipefail
build=$(readlink -f "$1")
rounds=${2:-5}
keys=${3:-200}

if [[ ${QUIREL_KEYSTROKE_INSIDE:-} != 1 ]]; then
  unset QUIREL_HOME
  QUIREL_KEYSTROKE_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$build" "$rounds" "$keys"
fi

# The editor's folder: the word lists and their index as set-up left them, and the documents.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp -p "$build"/*.log "$build"/palabras.idx "$build"/tildes.dat "$home"/ 2>/dev/null || true
QUIREL_KEYSTROKE_DOCS_DIR=$home QT_QPA_PLATFORM=offscreen "$build/LayoutBench" \
  --benchmark_filter=WriteKeystrokeDocuments >/dev/null 2>&1

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Probes the window of pid $1 named $2; prints "p50 p90".
probe() {
  local window
  window=$(xdotool search --sync --onlyvisible --pid "$1" --name "$2" | head -1)
  # A key the window did not show within a second is counted apart (the probe says so) and left out.
  "$build/key-probe" "$window" "$keys" 40 | awk '{print $2, $4, $10}' || true
}

measure() { # document or "" for an empty one
  local editor=() floor=() doc=$1
  for round in $(seq 1 "$rounds"); do
    QUIREL_HOME=$home "$build/quirel" $doc >/dev/null 2>&1 &
    local q=$!
    # The lists are in once the window answers; a moment more for the first page.
    sleep 1
    editor+=("$(probe $q Quirel)")
    kill $q; wait $q 2>/dev/null || true
    "$build/echo-window" &
    local e=$!
    floor+=("$(probe $e '^echo-window$')")
    kill $e; wait $e 2>/dev/null || true
    echo "  round $round: editor p50/p90/missed ${editor[-1]} ms, floor ${floor[-1]} ms"
  done
  local e50 e90 f50 f90
  e50=$(printf '%s\n' "${editor[@]}" | awk '{print $1}' | median)
  e90=$(printf '%s\n' "${editor[@]}" | awk '{print $2}' | median)
  f50=$(printf '%s\n' "${floor[@]}" | awk '{print $1}' | median)
  f90=$(printf '%s\n' "${floor[@]}" | awk '{print $2}' | median)
  awk -v a="$e50" -v b="$e90" -v c="$f50" -v d="$f90" -v n="$rounds" -v k="$keys" \
    'BEGIN {printf "  median of %d rounds of %d keys: editor p50 %.3f p90 %.3f ms; floor p50 %.3f p90 %.3f ms; p90 above the floor %.3f ms\n", n, k, a, b, c, d, b - d}'
}

echo "empty document:"
measure ""
for pages in 1 50 150; do
  echo "$pages pages, typed at the end:"
  measure "$home/pages-$pages.4tf"
done
