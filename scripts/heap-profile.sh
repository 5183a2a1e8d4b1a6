#!/usr/bin/env bash
# Where the editor's heap goes at the start with a full stored document: a heaptrack
# profile from launch to the device link's first tick, then its largest consumers at the
# heap's peak.
#   xvfb-run -a scripts/heap-profile.sh [OUT]     (the profile: OUT.zst, default /tmp/t4a-heap)
# Needs heaptrack and xdotool (scripts/setup.sh installs them) and a build of t4a_rivo and
# t4a_xwin. Run it on a display of its own: the editor's window is found by its title.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build/bin"
out="${1:-/tmp/t4a-heap}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
settings="$work/T4A.conf"

# Starts the editor (under the given wrapper, if any) and waits until its start-up has
# passed the given phase (--timings); then closes its window as a user does.
run_editor() {
  local phase="$1" window=""
  shift
  "$@" "$bin/T4-A Rivo" --settings "$settings" --timings > /dev/null 2> "$work/stderr" &
  local launched=$!
  for _ in $(seq 600); do grep -q "$phase" "$work/stderr" && break; sleep 0.1; done
  window=$(xdotool search --onlyvisible --name "Rivo" 2> /dev/null | head -1) || true
  if ! grep -q "$phase" "$work/stderr" || [ -z "$window" ]; then
    echo "the editor did not reach \"$phase\" with its window showing" >&2
    kill "$launched"
    return 1
  fi
  "$bin/t4a_xwin" --pid "$(xdotool getwindowpid "$window")" close "$(xdotool getwindowname "$window")" > /dev/null 2>&1 || true
  wait "$launched" || true
}

# The first run writes the full document when it closes; the second restores it.
run_editor "first paint"
[ -s "$settings" ] || { echo "the editor did not write $settings" >&2; exit 1; }
rm -f "$out.zst"
run_editor "first transfer check" heaptrack -o "$out"
grep "^timings:" "$work/stderr" || true
heaptrack_print -f "$out.zst" -p 1 -a 0 -t 0 -l 0 -s 0 -n 12 2> /dev/null | sed -n '/PEAK MEMORY CONSUMERS/,/MOST TEMPORARY/p'
heaptrack_print -f "$out.zst" -p 0 -a 0 -t 0 -l 0 2> /dev/null | grep -E "^(peak heap|peak RSS|total runtime)"
