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
status=0
for target in "${targets[@]}"; do
  scratch="$(mktemp -d)"
  # Each input of the document targets builds a whole document: they get more time.
  case "$target" in
    fuzz_mapping_file|fuzz_settings_restore) time_limit=$(( seconds * 3 )) ;;
    *) time_limit=$seconds ;;
  esac
  args=(-seed=1 -max_total_time="$time_limit" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1
        -artifact_prefix="$findings/$target-")
  dict="$(dictionary_of "$target")"
  if [ -n "$dict" ]; then args+=(-dict="$root/fuzz/dict/$dict"); fi
  echo "== $target (${time_limit}s)"
  if ! "$build/bin/$target" "${args[@]}" "$scratch" "$root/fuzz/corpus/$target" > "$scratch.log" 2>&1; then
    status=1
    tail -n 60 "$scratch.log"
    echo "FAILED: $target (input kept in $findings)"
  fi
  # The figures of the run: executions, coverage (cov), features (ft), corpus.
  grep -E '(DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$scratch.log" || true
  rm -rf "$scratch" "$scratch.log"
done
exit $status
