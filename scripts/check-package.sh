#!/bin/sh
# Builds the Debian package in a build folder, unpacks it into a throw-away folder as
# `dpkg -i` would lay it out, checks the layout, the desktop entry and that apt can
# satisfy its dependencies here, then starts the unpacked program (with simulated units
# and settings of its own) under Xvfb and waits for its window.
#
#   scripts/check-package.sh [build-folder]     (default: build)
set -eu
build=$(readlink -f "${1:-build}")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build"
fi

fail() { echo "check-package: $*" >&2; exit 1; }

work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# The package, made from what `cmake --install` puts in place.
(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/t4a-rivo "usr/lib/t4a-rivo/bin/T4-A Rivo" usr/lib/t4a-rivo/Resources/Assets/bkg/T4-A.jpg \
         "usr/lib/t4a-rivo/Resources/Assets/Vexa Logo.png" usr/lib/t4a-rivo/Resources/Assets/t4-a.png \
         usr/share/applications/t4a-rivo.desktop usr/share/icons/hicolor/256x256/apps/t4a-rivo.png; do
  [ -e "$root/$f" ] || fail "missing $f"
done
[ -x "$root/usr/bin/t4a-rivo" ] || fail "the launcher is not executable"
desktop="$root/usr/share/applications/t4a-rivo.desktop"
grep -qx 'Exec=t4a-rivo' "$desktop" || fail "the desktop entry does not start t4a-rivo"
grep -qx 'Icon=t4a-rivo' "$desktop" || fail "the desktop entry names another icon"
grep -qx 'Type=Application' "$desktop" || fail "the desktop entry is not an application"
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$desktop"; fi

# Every dependency is one apt can install on this Debian.
if [ -d /var/lib/apt/lists ] && ls /var/lib/apt/lists/*Packages* > /dev/null 2>&1; then
  apt-get install -s "$deb" > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install the package here"; }
  echo "apt: the dependencies can be installed"
fi

# Started from the unpacked folder, through the launcher, as the desktop entry starts it.
"$root/usr/bin/t4a-rivo" --simulate --settings "$work/T4A.conf" > "$work/program.log" 2>&1 &
pid=$!
geometry=$("$build/bin/t4a_xwin" --pid "$pid" wait "T4-A/B Rivo V*" 30000) || { cat "$work/program.log"; fail "no window appeared"; }
echo "window: $geometry"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
# A picture of the screen, to look at: the images come from the installed assets.
if command -v import > /dev/null; then
  sleep 2
  mkdir -p "$build/package-pictures"
  import -window root "$build/package-pictures/installed-program.png" && echo "picture: $build/package-pictures/installed-program.png"
fi
echo "check-package: ok"
