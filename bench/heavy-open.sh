#!/usr/bin/env bash
# The first open of a document in a new process, whole program, in a virtual display: from the
# start until the document's page is shown (QUIREL_QUIT_WHEN_SHOWN), for the text in one format and
# for the worst file of bench/HeavyDocumentBench.cpp (256 face names none of them installed, sizes
# 1 to 254 points, the four styles), runs interleaved; prints the medians and their ratio.
# Usage: bench/heavy-open.sh BUILD_FOLDER [RUNS]   (the build folder holds quirel, the word lists and
#                                                  HeavyDocumentBench)
set -euo pipefail
build=$(readlink -f "$1")
runs=${2:-5}

if [[ ${3:-} != --inside-display ]]; then
  files=$(mktemp -d)
  trap 'rm -rf "$files"' EXIT
  QUIREL_HEAVY_FILES_DIR=$files "$build/HeavyDocumentBench" --benchmark_filter=Plain >/dev/null
  export QUIREL_HEAVY_FILES=$files
  unset QUIREL_HOME
  xvfb-run -a -s "-screen 0 1024x900x24 -noreset" bash "$0" "$build" "$runs" --inside-display
  exit
fi

# Milliseconds from the start to the shown page of the file $1.
open_ms() {
  local start end
  start=$(date +%s%N)
  QUIREL_QUIT_WHEN_SHOWN=1 "$build/quirel" "$1" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

plain=() worst=()
for _ in $(seq 1 "$runs"); do
  plain+=("$(open_ms "$QUIREL_HEAVY_FILES/plain.4tf")")
  worst+=("$(open_ms "$QUIREL_HEAVY_FILES/unknown.4tf")")
done
p=$(printf '%s\n' "${plain[@]}" | median)
w=$(printf '%s\n' "${worst[@]}" | median)
echo "one format:          median $p ms (runs: ${plain[*]})"
echo "unknown faces, 1-254 points, four styles: median $w ms (runs: ${worst[*]})"
awk -v p="$p" -v w="$w" 'BEGIN {printf "ratio: %.2f\n", w / p}'
