#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for SECONDS (default 60), one after another.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# The committed seeds in fuzz/corpus/<target>/ are read but never written; what the fuzzer learns goes
# to build/fuzz/corpus/<target>/ and a crashing input to build/fuzz/crashes/<target>/. Exits 1 when a
# target crashed, naming the input that did it.
set -euo pipefail
# The whole script is one function, so that editing the file does not upset a long run in progress.
main() {
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  seconds="${1:-60}"
  shift || true
  targets=("$@")
  if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_saved_run fuzz_continue_run fuzz_tables fuzz_script fuzz_deployment)
  fi
  if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: fuzz.sh [SECONDS] [TARGET...]   (SECONDS a whole number of at least 1)" >&2
    exit 2
  fi

  bash "$root/scripts/setup.sh"
  build="$root/build/fuzz"
  mkdir -p "$build"
  # Several runs may start at once (one per target, on separate cores); one builds at a time.
  flock "$build/.build-lock" bash -c "cmake --preset fuzz -S '$root' >/dev/null && cmake --build '$build' --target ${targets[*]}"

  failed=0
  mkdir -p "$build/logs"
  for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    crashes="$build/crashes/$target"
    mkdir -p "$corpus" "$crashes"
    dict=()
    if [ -f "$root/fuzz/dict/$target.dict" ]; then
      dict=(-dict="$root/fuzz/dict/$target.dict")
    fi
    log="$build/logs/$target.$$.log"
    echo "== $target: ${seconds}s"
    if ! "$build/fuzz/$target" "$corpus" "$root/fuzz/corpus/$target" "${dict[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$crashes/" >"$log" 2>&1; then
      echo "$target crashed; the log is $log:"
      grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$log" || tail -20 "$log"
      failed=1
    else
      grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+[[:space:]]+DONE)' "$log" || true
    fi
  done
  return "$failed"
}
main "$@"; exit
