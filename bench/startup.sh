#!/usr/bin/env bash
# Start-up to the first page shown, whole process, in a virtual display: the median of several
# runs with the word lists of the program's folder, and with a 150-page document on the command
# line (until its last page is shown); first, interleaved with the editor, a bare Qt window of the
# same size (bare-window) to the first paint, and the ratio of the medians. Also the resident
# memory after start-up, of both.
# Usage: bench/startup.sh BUILD_FOLDER [RUNS]     (the build folder holds quirel and the word lists)
set -euo pipefail
build=$(readlink -f "$1")
runs=${2:-9}

inside() {
  local doc=$1 until=${2:-SHOWN}
  local times=()
  for _ in $(seq 1 "$runs"); do
    local start end
    start=$(date +%s%N)
    env "QUIREL_QUIT_WHEN_$until=1" "$build/quirel" $doc >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "median %d ms (runs: %d, min %d, max %d)\n", a[int((NR+1)/2)], NR, a[1], a[NR]}'
}

median() {
  printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

# Milliseconds from the start of program to its first paint.
first_paint() {
  local start end
  start=$(date +%s%N)
  env QUIREL_QUIT_WHEN_SHOWN=1 "$1" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

versus_bare() {
  local editor=() bare=()
  for _ in $(seq 1 "$runs"); do
    editor+=("$(first_paint "$build/quirel")")
    bare+=("$(first_paint "$build/bare-window")")
  done
  local e b
  e=$(median "${editor[@]}")
  b=$(median "${bare[@]}")
  awk -v e="$e" -v b="$b" -v n="$runs" \
    'BEGIN {printf "first paint, interleaved, median of %d: quirel %d ms, bare window %d ms, ratio %.2f\n", n, e, b, e / b}'
}

memory() {
  local program
  for program in quirel bare-window; do
    "$build/$program" >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    awk -v p="$program" '/VmRSS/ {printf "%s resident after start-up: %.1f MB\n", p, $2/1024}' "/proc/$pid/status"
    # What it is made of: resident kilobytes of each mapping, by what is mapped.
    awk '
      /^[0-9a-f]+-[0-9a-f]+ / { name = $6; part = "the program, locale and other files"
        if (name ~ /palabras\.idx$/) part = "word index (lists)"
        else if (name ~ /tildes\.dat$/) part = "accent model"
        else if (name ~ /\.(ttf|otf|pfb|ttc)$/ || name ~ /fontconfig/) part = "fonts"
        else if (name ~ /\.so[.0-9]*$/) part = "libraries (Qt, X, C++)"
        else if (name == "" || name == "[heap]") part = "heap and anonymous (page pictures, tables)"
        else if (name ~ /^\[/) part = "stacks and kernel"
        next }
      /^Rss:/ { kb[part] += $2 }
      END { for (p in kb) printf "    %-44s %6.1f MB\n", p, kb[p] / 1024 }' "/proc/$pid/smaps" | sort -k1,1
    kill $pid
    wait $pid 2>/dev/null || true
  done
}

if [[ ${3:-} == --inside-display ]]; then
  echo "empty document, word lists: $(ls "$build"/*.log 2>/dev/null | xargs -n1 basename | tr '\n' ' ')"
  versus_bare
  echo "until the first page is shown:"
  inside ""
  echo "until the word lists are loaded too:"
  inside "" LOADED
  if [[ -f ${QUIREL_BENCH_DOCUMENT:-} ]]; then
    echo "with $(basename "$QUIREL_BENCH_DOCUMENT") on the command line:"
    inside "$QUIREL_BENCH_DOCUMENT"
  fi
  memory
else
  unset QUIREL_HOME
  xvfb-run -a -s "-screen 0 1024x900x24 -noreset" bash "$0" "$build" "$runs" --inside-display
fi
