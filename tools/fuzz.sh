#!/usr/bin/env bash
# Installs what is missing, builds the libFuzzer targets with clang into build-fuzz/, replays
# the kept crash inputs of fuzz/regressions/<target>/, then fuzzes every target for SECONDS
# each (default 5). One line per target; fails when any target crashes.
#
#   bash tools/fuzz.sh [SECONDS]
#
# Each target fuzzes its own corpus in build-fuzz/fuzz-runs/<target>/corpus: the seeds of
# fuzz/corpus/<target>/ plus what earlier runs found. A crash input is written beside it, in
# build-fuzz/fuzz-runs/<target>/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-5}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: bash tools/fuzz.sh [SECONDS]" >&2
  exit 2
fi

# Besides the usual packages: clang, its runtime libraries (libFuzzer, the sanitizers) and
# llvm-symbolizer for the stacks.
bash tools/install-deps.sh clang-14 libclang-rt-14-dev llvm-14

build_start=$SECONDS
cmake -S . -B build-fuzz -DTESSARO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$(nproc)" --target tessaro_fuzz_targets
echo "fuzz build: $((SECONDS - build_start)) s"

export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-14/bin/llvm-symbolizer}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# Target, longest input (-max_len) and dictionary. The table files get room for more rows
# than their grids take.
targets=(
  "language_file 4096 language_file.dict"
  "par_gen       4096 xml.dict"
  "settings      2048 xml.dict"
  "iolink_slave  8192 xml.dict"
  "sdo_server    8192 xml.dict"
  "sdo_client    4096 xml.dict"
  "pdo           2048 xml.dict"
  "text_rules     128 text_rules.dict"
  "device_datagram 1100 datagram.dict"
  "update_job    4096 xml.dict"
)

# The first lines of a log that say what went wrong.
reason() {
  grep -m 1 -A 1 -E 'invariant broken|ERROR: |runtime error' "$1" | sed 's/^/  /' || true
}

failed=0
for entry in "${targets[@]}"; do
  read -r name max_len dict <<<"$entry"
  binary="build-fuzz/fuzz/fuzz_$name"
  work="build-fuzz/fuzz-runs/$name"
  mkdir -p "$work/corpus" "$work/crashes"

  # Inputs that once crashed stay tested: libFuzzer runs files given by name once each.
  regressions=()
  if [ -d "fuzz/regressions/$name" ]; then
    while IFS= read -r -d '' file; do regressions+=("$file"); done \
      < <(find "fuzz/regressions/$name" -type f ! -name '.*' -print0 | sort -z)
  fi
  if [ ${#regressions[@]} -gt 0 ] && ! "$binary" "${regressions[@]}" >"$work/regressions.log" 2>&1; then
    echo "$name: FAILED on a kept input of fuzz/regressions/$name (log: $work/regressions.log)"
    reason "$work/regressions.log"
    failed=1
    continue
  fi

  cp -R "fuzz/corpus/$name/." "$work/corpus/"
  status=0
  "$binary" "$work/corpus" -max_total_time="$seconds" -max_len="$max_len" -dict="fuzz/dict/$dict" \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/crashes/" >"$work/fuzz.log" 2>&1 || status=$?

  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$work/fuzz.log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$work/fuzz.log" | tail -n 1 | cut -d' ' -f2)
  corpus=$(find "$work/corpus" -type f | wc -l)
  kept="${#regressions[@]} kept input(s) passed"
  if [ "$status" -eq 0 ]; then
    echo "$name: ok, ${runs:-?} runs in ${seconds} s, coverage ${cov:-?}, corpus $corpus, $kept"
  else
    input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$work/fuzz.log" | tail -n 1)
    echo "$name: CRASH (exit $status), input ${input:-none written}, log $work/fuzz.log"
    reason "$work/fuzz.log"
    echo "  keep it: mkdir -p fuzz/regressions/$name && cp '${input:-FILE}' fuzz/regressions/$name/"
    failed=1
  fi
done
exit "$failed"
