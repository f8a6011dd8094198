#!/usr/bin/env bash
# The game installed as a desktop game: `cmake --install` into a prefix with blanks puts every file
# where it belongs, the desktop entry and the metainfo pass their validators, and the installed
# launcher, started from another working directory, runs the game from its game folder headless
# until SIGTERM ends it cleanly. A staged install (DESTDIR) names the final prefix in its entry.
# Usage: install_test.sh BUILD_DIR APP_ID PROGRAM GAMEDIR EXECUTABLE
set -euo pipefail
build="$1"
app_id="$2"
program="$3"
gamedir="$4"
executable="$5"
# Sizes of the hicolor theme every desktop must find the icon in.
icon_sizes=(16 32 48 64 128 256)
# Seconds the game runs before it is asked to end: the loading screen is over by then.
run_seconds=6
# Exit code of a normal end (-100500 modulo 256).
normal_end=108

work="$(mktemp -d)"
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

for tool in appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

prefix="$work/game prefix/with blanks"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "install failed"; }

# Every file in its place.
launcher="$prefix/bin/$program"
game="$prefix/$gamedir"
entry="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -x "$launcher" ] || fail "no launcher at $launcher"
[ -x "$game/$executable" ] || fail "no program at $game/$executable"
[ -f "$entry" ] || fail "no desktop entry at $entry"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
for size in "${icon_sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done
# The content is the staged game folder's, file for file: every pack, folder and loose file.
diff -r "$build/game/Resources" "$game/Resources" >/dev/null || fail "installed Resources differ from the built ones"
packs=0
while IFS= read -r -d '' file; do
  if [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = 504b0304 ]; then packs=$((packs + 1)); fi
done < <(find "$game/Resources" -type f -print0)
[ "$packs" -gt 0 ] || fail "no zip packs in the installed Resources"
while IFS= read -r name; do
  [ -z "$name" ] || cmp -s "$build/game/$name" "$game/$name" || fail "loose file $name missing beside the program"
done <"$build/game/.content-files"

# Both descriptions pass their validators, without network access.
desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli refused $metainfo"
# The tree as a whole: the metainfo's launchable names an installed, valid desktop entry.
appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli refused the installed tree"
grep -qx "Exec=\"$launcher\"" "$entry" || fail "the entry does not start $launcher: $(grep '^Exec=' "$entry")"
grep -qx "Icon=$app_id" "$entry" || fail "the entry does not name the icon $app_id"

# The launcher, started elsewhere, runs the game from its game folder (the program then works in
# its Resources/), headless, until SIGTERM asks it to close.
elsewhere="$work/somewhere else"
mkdir -p "$elsewhere"
(cd "$elsewhere" && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null XDG_DATA_HOME="$work/xdg" exec "$launcher") \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
sleep "$run_seconds"
if ! kill -0 "$game_pid" 2>/dev/null; then
  code=0
  wait "$game_pid" || code=$?
  game_pid=""
  cat "$work/game.err" >&2
  fail "the installed game ended by itself within $run_seconds s with code $code"
fi
[ "$(readlink -f "/proc/$game_pid/cwd")" = "$(readlink -f "$game/Resources")" ] \
  || fail "the game works in $(readlink -f "/proc/$game_pid/cwd"), not in its Resources folder"
[ ! -e "$elsewhere/Resources" ] || fail "the game made a Resources folder in the caller's working directory"
# A watchdog kills the game when it has not ended 10 s after SIGTERM; its end code then says so.
kill -TERM "$game_pid"
(sleep 10; kill -KILL "$game_pid") >/dev/null 2>&1 &
watchdog=$!
code=0
wait "$game_pid" || code=$?
game_pid=""
kill "$watchdog" 2>/dev/null || true
[ "$code" -ne 137 ] || fail "the game did not end within 10 s of SIGTERM"
[ "$code" -eq "$normal_end" ] || { cat "$work/game.err" >&2; fail "the game ended with code $code on SIGTERM, expected $normal_end"; }

# A staged install names the final prefix, not the staging folder.
DESTDIR="$work/stage" cmake --install "$build" --prefix "/opt/dusk garden" >"$work/stage.log" \
  || { cat "$work/stage.log" >&2; fail "staged install failed"; }
staged_entry="$work/stage/opt/dusk garden/share/applications/$app_id.desktop"
grep -qx "Exec=\"/opt/dusk garden/bin/$program\"" "$staged_entry" || fail "the staged entry starts $(grep '^Exec=' "$staged_entry")"
[ -x "$work/stage/opt/dusk garden/$gamedir/$executable" ] || fail "the staged install has no program"
echo "install_test: installed, validated, ran $run_seconds s from another folder and ended with code $code on SIGTERM"
