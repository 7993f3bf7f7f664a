#!/usr/bin/env bash
# The installed tree stands on its own: installed into one folder and moved to another, the
# program (which carries its own code) finds its fonts and content beside itself, starts (first frame), and seeds a
# fresh database from its own data/ folder.
# Usage: installed_tree.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'for job in $(jobs -p); do kill "$job" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
app="$work/moved/lib/corvessa"

for f in corvessa_univ data/fonts/Roboto-Regular.ttf \
         data/fonts/DejaVuSansMono.ttf data/fonts/material-icons.ttf data/fonts/_codepoints.scss \
         data/licenses/Roboto.txt data/licenses/DejaVu.txt data/licenses/MaterialIcons.txt \
         data/assets/content/manifest.json data/assets/content/content.jsonl; do
  [ -e "$app/$f" ] || fail "the installed tree lacks $f"
done
[ -L "$work/moved/bin/corvessa" ] || fail "bin/corvessa is not a link to the program"
[ -f "$work/moved/share/applications/corvessa.desktop" ] || fail "no desktop entry"
[ -f "$work/moved/share/icons/hicolor/256x256/apps/corvessa.png" ] || fail "no 256-pixel icon"

# Every library the program loads is found, and none comes from the build tree.
unset LD_LIBRARY_PATH
libs=$(ldd "$app/corvessa_univ")
grep -q "not found" <<<"$libs" && fail "the program lacks a library: $(grep "not found" <<<"$libs")"
grep -qF "$build" <<<"$libs" && fail "the program still reaches into the build tree"
grep -q libcorvessa <<<"$libs" && fail "the program loads a library of ours instead of carrying its code"

# A mark in the moved tree's manifest shows which content package the database was seeded from.
marker="arbol-instalado-$$"
sed -i "s/\"generated_at\": \"[^\"]*\"/\"generated_at\": \"$marker\"/" "$app/data/assets/content/manifest.json"
grep -q "$marker" "$app/data/assets/content/manifest.json" || fail "the manifest could not be marked"

export HOME="$work/home" XDG_DATA_HOME="$work/home/datos" QT_QPA_PLATFORM=offscreen
source "$(dirname "$0")/start_helpers.sh"

# It seeds a fresh database from the moved tree's package...
seed_database "$work/moved/bin/corvessa" "$work/run.log" >"$work/seed.txt"
{ read -r db; read -r stamp; } <"$work/seed.txt"
case "$stamp" in
  "$marker"*) ;;
  *) fail "the database was not seeded from the moved tree's package (stamp '$stamp')" ;;
esac
lessons=$(sqlite3 "$db" "SELECT COUNT(*) FROM lessons")
[ "$lessons" -gt 0 ] || fail "no lessons were seeded"

# ...and starts again on it, painting its first frame.
frame=$(measure_start "$work/moved/bin/corvessa")
echo "installed tree: $(du -sk "$work/moved" | cut -f1) KiB; $lessons lessons seeded from its own data/; $frame"
