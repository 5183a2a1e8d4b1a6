#!/usr/bin/env bash
# Start-up time and memory of the editor with a full stored document, against an empty
# JUCE window program (build/bin/t4a_empty_window), measured in the same run.
#   xvfb-run -a scripts/measure-startup.sh [runs]
# Start-up: from launch until the program's window shows with its title (the editor's
# once it is built). Memory: resident set one
# second after that. Needs xdotool (scripts/setup.sh installs it) and a build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build/bin"
runs="${1:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
settings="$work/T4A.conf"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# One start: prints "<ms until its window shows the title> <resident kB>". The editor
# names its window once it is built and laid out.
measure() {
  local start pid ms rss name="$1"
  shift
  start=$(now_ms)
  "$@" > /dev/null 2>&1 &
  pid=$!
  until xdotool search --all --onlyvisible --pid "$pid" --name "$name" > /dev/null 2>&1; do sleep 0.01; done
  ms=$(( $(now_ms) - start ))
  sleep 1
  rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
  # The close button, as a user ends the program (the editor then stores its document).
  local title
  title=$(xdotool getwindowname "$(xdotool search --onlyvisible --pid "$pid" | head -1)")
  "$bin/t4a_xwin" --pid "$pid" close "$title" > /dev/null 2>&1 || true
  for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  echo "$ms $rss"
}

# A full stored document: the editor writes it when it closes.
measure "Rivo V" "$bin/T4-A Rivo" --settings "$settings" > /dev/null
[ -s "$settings" ] || { echo "the editor did not write $settings" >&2; exit 1; }
echo "settings file: $(stat -c %s "$settings") bytes"

for i in $(seq "$runs"); do
  read -r e_ms e_kb < <(measure "T4-A/B Rivo" "$bin/T4-A Rivo" --settings "$settings")
  read -r b_ms b_kb < <(measure "Empty Window" "$bin/t4a_empty_window")
  echo "run $i: editor ${e_ms} ms ${e_kb} kB; empty window ${b_ms} ms ${b_kb} kB"
done
