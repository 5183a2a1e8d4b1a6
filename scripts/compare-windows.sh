#!/usr/bin/env bash
# The Windows build gives the same bytes as the Linux build: the factory mapping file,
# the SysEx of every unit for two mappings, and what the automatic transfer sends to
# simulated units (port names and timings aside, which are the system's own).
#   scripts/compare-windows.sh LINUX-BUILD WINDOWS-BUILD
set -euo pipefail
linux_cli="$(realpath "$1")/bin/t4a-rivo-cli"
win_cli="$(realpath "$2")/bin/t4a-rivo-cli.exe"
export WINEPREFIX="${WINEPREFIX:-$(realpath "$2")/wine-prefix}" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/linux" "$work/windows"

# run SIDE ARGS…: the command-line tool of one build, in that side's folder; file names
# are relative, so both sides see the same arguments.
run() {
  local side="$1"
  shift
  if [ "$side" = linux ]; then
    (cd "$work/linux" && env -u DISPLAY "$linux_cli" "$@")
  else
    (cd "$work/windows" && env -u DISPLAY "$wine" "$win_cli" "$@")
  fi
}

# The simulated transfer's lines without the milliseconds, with the port names as Linux shows them.
normalise_send() {
  sed -E 's/^[0-9]+ //; s/"MIDI(OUT|IN)([0-9]) \(([^)]*)\)"/"\3 \2"/g; s/"(T4-[AB][0-9]?)"/"\1 1"/g' | tr -d '\r'
}

failures=0
same() {
  local what="$1" a="$2" b="$3"
  if cmp -s "$a" "$b"; then
    echo "same: $what"
  else
    echo "DIFFERENT: $what"
    diff <(xxd "$a" | head -c 20000) <(xxd "$b" | head -c 20000) | head -20 || true
    failures=$((failures + 1))
  fi
}

for side in linux windows; do
  run "$side" defaults -o factory.rivo > /dev/null
  # A mapping with content: Cubase's factory mapping of each unit exported and put into
  # its slot 1 (the factory mapping itself runs no DAW, so it sends nothing).
  run "$side" export-daw factory.rivo --unit 1 --slot 1 --daw cubase -o cubase.rivodaw > /dev/null
  run "$side" export-daw factory.rivo --unit 2 --slot 1 --daw cubase -o cubase-b.rivodaw > /dev/null
  run "$side" import-daw factory.rivo cubase.rivodaw --unit 1 --slot 1 -o half.rivo > /dev/null
  run "$side" import-daw half.rivo cubase-b.rivodaw --unit 2 --slot 1 -o cubase.rivo > /dev/null
  for unit in 1 2; do
    run "$side" encode cubase.rivo --unit "$unit" -o "cubase-unit$unit.syx" > /dev/null
  done
  run "$side" send cubase.rivo --simulate | normalise_send > "$work/$side/send.txt"
done

same "the factory mapping file (defaults)" "$work/linux/factory.rivo" "$work/windows/factory.rivo"
same "a DAW file (export-daw)" "$work/linux/cubase.rivodaw" "$work/windows/cubase.rivodaw"
same "a mapping with a DAW file put in (import-daw)" "$work/linux/cubase.rivo" "$work/windows/cubase.rivo"
same "a T4-B's DAW file (export-daw)" "$work/linux/cubase-b.rivodaw" "$work/windows/cubase-b.rivodaw"
for unit in 1 2; do
  same "encode cubase.rivo --unit $unit (every message, slot digests included)" \
    "$work/linux/cubase-unit$unit.syx" "$work/windows/cubase-unit$unit.syx"
done
same "send --simulate (messages, units' replies, what they keep)" "$work/linux/send.txt" "$work/windows/send.txt"
[ -s "$work/linux/send.txt" ] && [ -s "$work/linux/cubase-unit1.syx" ] || { echo "nothing was compared"; exit 1; }

if [ "$failures" -ne 0 ]; then
  echo "the Windows build differs from the Linux build in $failures comparison(s)"
  exit 1
fi
echo "the Windows build gives the same bytes as the Linux build"
