#!/bin/sh
# The tour of the whole game, headless through scripts/play against the
# local game server: the desktop tour (the machines, the settings and the
# log-out), then the phone tour ("android" with the scripted platform
# bridge: bonuses, shop, offers, VIP, piggy bank, quests, gifts, the
# settings, the lucky wheel), each with
# saved settings of its own. Its pictures, and an index.html that shows them
# in order with their names, are kept in OUT.
#   tour_test.sh PLAY BUILD_DIR SCRIPTS OUT
set -eu
PLAY=$1 BUILD_DIR=$2 SCRIPTS=$3 OUT=$4
mkdir -p "$OUT"
rm -f "$OUT"/*.png "$OUT"/index.html

run() {
  script=$OUT/$(basename "$1")
  shift
  sed "s|\${OUT}|$OUT|g" "$SCRIPTS/$(basename "$script")" >"$script"
  data=$(mktemp -d "${TMPDIR:-/tmp}/tour.XXXXXX")
  status=0
  XDG_DATA_HOME=$data SLOTS_BUILD_DIR=$BUILD_DIR SLOTS_PLAY_NO_BUILD=1 SDL_AUDIODRIVER=dummy \
    "$PLAY" --headless "$@" --script "$script" >/dev/null 2>"$OUT/$(basename "$script" .txt).log" || status=$?
  rm -rf "$data"
  if [ "$status" -ne 0 ]; then
    grep 'slots: ' "$OUT/$(basename "$script" .txt).log" >&2 || true
    echo "tour_test: $(basename "$script") failed (log in $OUT)" >&2
    exit 1
  fi
}

run tour_desktop.txt
run tour_phone.txt --set platform=android --set bridge=fake

# Every picture either script names must be there.
for script in tour_desktop.txt tour_phone.txt; do
  for shot in $(sed -n 's|^screenshot \${OUT}/\(.*\)$|\1|p' "$SCRIPTS/$script"); do
    if [ ! -f "$OUT/$shot" ]; then
      echo "tour_test: the tour wrote no $OUT/$shot" >&2
      exit 1
    fi
  done
done

{
  echo '<!DOCTYPE html>'
  echo '<html><head><meta charset="utf-8"><title>The tour</title>'
  echo '<style>body{font-family:sans-serif;background:#222;color:#eee}figure{display:inline-block;margin:8px}img{width:568px;border:1px solid #555}</style>'
  echo '</head><body><h1>The tour: desktop (d), then phone (p)</h1>'
  for shot in $(ls "$OUT" | grep '\.png$' | sort); do
    name=$(basename "$shot" .png | sed 's/^[dp][0-9]*_//; s/_/ /g')
    echo "<figure><img src=\"$shot\" alt=\"$name\"><figcaption>$shot: $name</figcaption></figure>"
  done
  echo '</body></html>'
} >"$OUT/index.html"
