#!/usr/bin/env bash
# Under Xvfb, the real game starts, shows its window, draws, and ends cleanly (exit code -100500,
# reported as 108) when its window's close button is pressed (WM_DELETE_WINDOW, as a window
# manager sends it). Usage: close_button.sh GAME_FOLDER CLOSER [SECONDS_BEFORE_CLOSING]
set -euo pipefail
game_folder="$1"
closer="$2"
settle="${3:-2}"
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "close_button: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null XDG_DATA_HOME="$work/xdg"

(cd "$game_folder" && exec ./mahjong) 2>"$work/game.err" &
game_pid=$!
sleep "$settle"
kill -0 "$game_pid" 2>/dev/null || { echo "close_button: the game ended by itself" >&2; cat "$work/game.err" >&2; exit 1; }
"$closer" "$game_pid" 20 || { echo "close_button: no game window appeared" >&2; exit 1; }
code=""
for _ in $(seq 100); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    set +e
    wait "$game_pid"
    code=$?
    set -e
    break
  fi
  sleep 0.1
done
game_pid_done="$game_pid"
game_pid=""
[ -n "$code" ] || { game_pid="$game_pid_done"; echo "close_button: the game did not end within 10 s of the close request" >&2; exit 1; }
if [ "$code" -ne 108 ]; then
  echo "close_button: the game ended with code $code, expected 108 (-100500)" >&2
  cat "$work/game.err" >&2
  exit 1
fi
echo "close_button: the game closed cleanly on the close button"
