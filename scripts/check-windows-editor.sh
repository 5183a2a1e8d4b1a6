#!/usr/bin/env bash
# The Windows editor starts under Wine: on a virtual display of its own, with simulated
# units and a stored mapping (Cubase in slot 1 of the T4-A), its window shows with the
# editor's title and the units are sent the stored mapping (the transcript shows the
# slot's data and texts going to the T4-A's port 4). A picture of the screen is kept in
# <build-win>/wine-pictures/editor.png.
#   scripts/check-windows-editor.sh BUILD-WIN
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "$1")"
export WINEPREFIX="${WINEPREFIX:-$build/wine-prefix}" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
work="$(mktemp -d)"
pictures="$build/wine-pictures"
mkdir -p "$pictures"

# A mapping with Cubase in the T4-A's slot 1, made by the Windows command-line tool.
(cd "$work" && "$wine" "$build/bin/t4a-rivo-cli.exe" defaults -o factory.rivo > /dev/null \
  && "$wine" "$build/bin/t4a-rivo-cli.exe" export-daw factory.rivo --unit 1 --slot 1 --daw cubase -o cubase.rivodaw > /dev/null \
  && "$wine" "$build/bin/t4a-rivo-cli.exe" import-daw factory.rivo cubase.rivodaw --unit 1 --slot 1 -o cubase.rivo > /dev/null)
# Stored as the editor stores its document: the framework's compressed properties file
# ("CPRP", then zlib) with the one key "state".
python3 - "$work/cubase.rivo" "$work/T4A.conf" <<'PY'
import struct, sys, zlib
xml = open(sys.argv[1], 'rb').read()
payload = struct.pack('<i', 1) + b'state\0' + xml + b'\0'
open(sys.argv[2], 'wb').write(b'CPRP' + zlib.compress(payload, 9))
PY

display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 > /dev/null 2>&1 &
xvfb=$!
editor=""
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2> /dev/null || true
  WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver64 -k 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

DISPLAY="$display" "$wine" "$build/bin/T4-A Rivo.exe" --simulate \
  --settings "Z:$work/T4A.conf" --transcript "Z:$work/transcript.txt" > "$work/editor.log" 2>&1 &
editor=$!

# Its window with the editor's title, then the stored slot's data and texts at the T4-A.
shown=0
for _ in $(seq 120); do
  if DISPLAY="$display" xdotool search --name "T4-A/B Rivo" > /dev/null 2>&1; then shown=1; break; fi
  sleep 0.5
done
[ "$shown" -eq 1 ] || { echo "the editor's window did not show under Wine"; cat "$work/editor.log"; exit 1; }
echo "the editor's window shows under Wine: $(DISPLAY="$display" xdotool getwindowname "$(DISPLAY="$display" xdotool search --name "T4-A/B Rivo" | head -1)")"

# Data parts (F0 1D 03 10 07 25 …) and text parts (F0 1D 03 10 07 26 …) sent to the T4-A's port 4.
sent=0
for _ in $(seq 120); do
  if grep -q '> "MIDIOUT4 (T4-A)" F0 1D 03 10 07 25' "$work/transcript.txt" 2> /dev/null \
     && grep -q '> "MIDIOUT4 (T4-A)" F0 1D 03 10 07 26' "$work/transcript.txt" 2> /dev/null; then sent=1; break; fi
  sleep 0.5
done
sleep 1
DISPLAY="$display" import -window root "$pictures/editor.png"
if [ "$sent" -ne 1 ]; then
  echo "the stored mapping did not reach the simulated T4-A:"
  head -40 "$work/transcript.txt" 2> /dev/null || true
  exit 1
fi
echo "the stored mapping reached the simulated units: $(grep -c '> "MIDIOUT4 (T4-A)" F0' "$work/transcript.txt") SysEx messages to \"MIDIOUT4 (T4-A)\" (picture: $pictures/editor.png)"
