#!/bin/sh
# The scripted guest session through scripts/play on a phone platform with
# the scripted platform bridge. A local update server tells the start that
# the game is up to date; the game must reach the lobby, and the picture of
# the login screen is kept as a PNG.
#   login_play_test.sh PLAY BUILD_DIR UPDATE_STUB MANIFEST SCRIPT SHOT
set -eu
PLAY=$1 BUILD_DIR=$2 STUB=$3 MANIFEST=$4 SCRIPT=$5 SHOT=$6
dir=$(dirname "$SHOT")
mkdir -p "$dir"
rm -f "$SHOT"

LOG=$(mktemp "${TMPDIR:-/tmp}/login-update.XXXXXX")
"$STUB" "$MANIFEST" >"$LOG" 2>&1 &
STUB_PID=$!
stop_stub() {
  kill "$STUB_PID" 2>/dev/null || true
  wait "$STUB_PID" 2>/dev/null || true
  rm -f "$LOG"
}
trap stop_stub EXIT

URL=""
tries=0
while [ -z "$URL" ]; do
  URL=$(sed -n 's/^update stub listening on //p' "$LOG")
  if [ -n "$URL" ]; then break; fi
  if ! kill -0 "$STUB_PID" 2>/dev/null || [ "$tries" -ge 100 ]; then
    echo "login_play_test: the update stub did not start:" >&2
    cat "$LOG" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done

# The script names its picture; the copy run here carries the path.
sed "s|\${SHOT}|$SHOT|g" "$SCRIPT" >"$dir/guest_session.txt"
SLOTS_BUILD_DIR=$BUILD_DIR SLOTS_PLAY_NO_BUILD=1 SDL_AUDIODRIVER=dummy \
  "$PLAY" --headless --set platform=android --set bridge=fake --set "GAME_UPDATE_URL=$URL" \
  --script "$dir/guest_session.txt"

if [ ! -f "$SHOT" ]; then
  echo "login_play_test: the session reached the lobby but wrote no $SHOT" >&2
  exit 1
fi
magic=$(head -c 8 "$SHOT" | od -An -tx1 | tr -d ' \n')
if [ "$magic" != "89504e470d0a1a0a" ]; then
  echo "login_play_test: $SHOT is not a PNG" >&2
  exit 1
fi
