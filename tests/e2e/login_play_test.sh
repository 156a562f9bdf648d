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

. "$(dirname "$0")/../support/serve.sh"
serve login_play_test "update stub listening on" "$STUB" "$MANIFEST"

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
