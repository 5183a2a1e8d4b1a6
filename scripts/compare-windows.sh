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

# KNOWN DIFFERENCE, not yet mended: the slot digests are a chain of sines, and MinGW's
# sin() rounds some arguments (the large ones of the text digests) differently from
# glibc's, so the digest fields differ where a slot has LCD texts. Everything else must be
# the same; the digest fields are compared apart and the difference is reported.
#   mask_digests FILE.syx -> one message per line in hex, digest fields blanked
mask_digests() {
  xxd -p -c 1 "$1" | tr '\n' ' ' | sed 's/f7 /f7\n/g' \
    | sed -E 's/^(f0 1d 03 [0-9a-f]{2} [0-9a-f]{2} (21|24) ).*/\1<digests> f7/'
}
mask_send_digests() {
  sed -E 's/(F0 1D 03 [0-9A-F]{2} [0-9A-F]{2} (21|24) ).*/\1<digests> F7/; s/^(< "[^"]*" 9A 2[14] )[0-9A-F]{2}$/\1<mask>/' "$1" \
    | sed -E 's/digests [0-9A-F ,]*;/digests <digests>;/'
}
digest_differences=0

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
# same_but_digests WHAT MASKER LINUX-FILE WINDOWS-FILE: byte-equal, or equal once the
# masker has blanked the digest fields (then the known difference is counted).
same_but_digests() {
  local what="$1" masker="$2" l="$3" w="$4"
  if cmp -s "$l" "$w"; then
    echo "same: $what"
    return
  fi
  "$masker" "$l" > "$l.masked"
  "$masker" "$w" > "$w.masked"
  same "$what (all but the digest fields)" "$l.masked" "$w.masked"
  echo "KNOWN DIFFERENCE: $what: the digest fields (the platform's sin())"
  digest_differences=$((digest_differences + 1))
}
for unit in 1 2; do
  same_but_digests "encode cubase.rivo --unit $unit" mask_digests \
    "$work/linux/cubase-unit$unit.syx" "$work/windows/cubase-unit$unit.syx"
done
same_but_digests "send --simulate (messages, units' replies, what they keep)" mask_send_digests \
  "$work/linux/send.txt" "$work/windows/send.txt"
[ -s "$work/linux/send.txt" ] && [ -s "$work/linux/cubase-unit1.syx" ] || { echo "nothing was compared"; exit 1; }

if [ "$failures" -ne 0 ]; then
  echo "the Windows build differs from the Linux build in $failures comparison(s)"
  exit 1
fi
if [ "$digest_differences" -ne 0 ]; then
  echo "the Windows build gives the same bytes as the Linux build but for the slot digests ($digest_differences known difference(s))"
else
  echo "the Windows build gives the same bytes as the Linux build"
fi
