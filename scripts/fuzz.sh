#!/usr/bin/env bash
# Runs every fuzz target for a bounded time with a fixed seed, starting from its
# committed seed corpus (new inputs go to a scratch folder, the corpus is left alone).
# Any finding (a crash, a failed property, a sanitizer report, a leak) stops with
# a non-zero exit; the input that caused it is kept in <build>/fuzz-findings/.
#   scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
# BUILD_DIR is a build configured with -DT4A_FUZZ=ON (see scripts/sanitize.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-8}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_mapping_file fuzz_settings_restore fuzz_link_midi_input fuzz_firmware_midi_input
           fuzz_sysex_hex fuzz_sysex_dump fuzz_port_names fuzz_firmware_catalogue)
fi

dictionary_of() {
  case "$1" in
    fuzz_mapping_file|fuzz_settings_restore) echo document.dict ;;
    fuzz_link_midi_input) echo link_midi.dict ;;
    fuzz_port_names) echo port_names.dict ;;
    fuzz_firmware_catalogue) echo firmware_catalogue.dict ;;
  esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
findings="$build/fuzz-findings"
mkdir -p "$findings"
# run_target TARGET LOG: one fuzz target, its output into LOG, its exit status into LOG.status.
run_target() {
  local target="$1" log="$2" scratch time_limit dict
  scratch="$(mktemp -d)"
  # Each input of the document targets builds a whole document: they get more time.
  case "$target" in
    fuzz_mapping_file|fuzz_settings_restore) time_limit=$(( seconds * 3 )) ;;
    *) time_limit=$seconds ;;
  esac
  local args=(-seed=1 -max_total_time="$time_limit" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1
              -artifact_prefix="$findings/$target-")
  dict="$(dictionary_of "$target")"
  if [ -n "$dict" ]; then args+=(-dict="$root/fuzz/dict/$dict"); fi
  echo "== $target (${time_limit}s)" > "$log"
  local result=0
  "$build/bin/$target" "${args[@]}" "$scratch" "$root/fuzz/corpus/$target" >> "$log" 2>&1 || result=$?
  echo "$result" > "$log.status"
  rm -rf "$scratch"
}

# Each target is one process on one core: as many run at once as there are cores, each
# for its full time. Their reports follow in the order of the list.
logs="$(mktemp -d)"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_target "$target" "$logs/$target" &
done
wait
status=0
for target in "${targets[@]}"; do
  log="$logs/$target"
  head -n 1 "$log"
  if [ "$(cat "$log.status" 2>/dev/null || echo missing)" != 0 ]; then
    status=1
    tail -n 60 "$log"
    echo "FAILED: $target (input kept in $findings)"
  fi
  # The figures of the run: executions, coverage (cov), features (ft), corpus.
  grep -E '(DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
rm -rf "$logs"
exit $status
