#!/usr/bin/env bash
# The Debian package: made by CPack from the build, it lists the program (which carries its own
# code: no library of ours beside it), the data folder, the desktop entry and the icons (and nothing of the tests or benchmarks), and the program
# unpacked from it starts.
# Usage: debian_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'for job in $(jobs -p); do kill "$job" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
deb=$(find "$work/pkg" -maxdepth 1 -name 'corvessa_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no .deb was made"

dpkg-deb -c "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }' >"$work/contents"
for entry in ./usr/lib/corvessa/corvessa_univ ./usr/lib/corvessa/data/fonts/Roboto-Regular.ttf \
             ./usr/lib/corvessa/data/fonts/DejaVuSansMono.ttf ./usr/lib/corvessa/data/fonts/material-icons.ttf \
             ./usr/lib/corvessa/data/licenses/Roboto.txt ./usr/lib/corvessa/data/licenses/MaterialIcons.txt \
             ./usr/lib/corvessa/data/assets/content/manifest.json "./usr/bin/corvessa -> ../lib/corvessa/corvessa_univ" \
             ./usr/share/applications/corvessa.desktop ./usr/share/icons/hicolor/16x16/apps/corvessa.png \
             ./usr/share/icons/hicolor/256x256/apps/corvessa.png; do
  grep -qxF "$entry" "$work/contents" || fail "the package lacks $entry"
done
if grep -E 'tst_|bench_|gallery|corvessa_icons|corvessa_content|testkit|libcorvessa' "$work/contents"; then
  fail "the package carries test, benchmark or tool files, or a library the program does not load"
fi

[ "$(dpkg-deb -f "$deb" Package)" = corvessa ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = 0.1.0-1 ] || fail "wrong version $(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt"

dpkg-deb -x "$deb" "$work/root"
export HOME="$work/home" XDG_DATA_HOME="$work/home/datos" QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH
source "$(dirname "$0")/start_helpers.sh"
seed_database "$work/root/usr/bin/corvessa" "$work/run.log" >"$work/seed.txt"
{ read -r db; read -r stamp; } <"$work/seed.txt"
frame=$(measure_start "$work/root/usr/bin/corvessa")
echo "package $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, $(wc -l <"$work/contents") entries; unpacked program seeded and started: $frame"
