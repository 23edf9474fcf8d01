#!/bin/sh
# cmake --install into a fresh prefix puts the game, its assets, a desktop entry and its icon in
# place, and the installed game runs headless on its installed assets for a few frames.
#   installed_run.sh BUILD_DIR PREFIX
set -u
build=$1
prefix=$2
program=fishing
. "$(dirname "$0")/../script-support.sh"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >"$log" 2>&1 || fail "cmake --install failed"
for file in bin/fishing share/applications/fishing.desktop \
    share/icons/hicolor/256x256/apps/fishing.png share/fishing/assets/config/cannon_set.csv; do
    [ -e "$prefix/$file" ] || fail "$file was not installed"
done
[ -e "$prefix/share/fishing/assets/fixtures" ] && fail "the test fixtures were installed"
grep -qx "Exec=fishing" "$prefix/share/applications/fishing.desktop" || fail "no Exec line"
grep -qx "Icon=fishing" "$prefix/share/applications/fishing.desktop" || fail "no Icon line"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$prefix/share/applications/fishing.desktop" >"$log" 2>&1 ||
        fail "the desktop entry is not valid"
fi
env -u FISHING_ASSETS FISHING_LOG=debug FISHING_DATA_DIR="$prefix/data" "$prefix/bin/fishing" --headless --frames 10 \
    --digest >"$log" 2>&1 || fail "the installed game did not run"
grep -q "assets are missing" "$log" && fail "the installed game did not find its assets"
grep -q "^Runner: digest [0-9a-f]* after 10 steps$" "$log" || fail "the run did not take 10 steps"
echo "the installed game ran 10 steps on its installed assets"
