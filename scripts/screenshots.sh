#!/bin/sh
# Pictures of the main menu and of every level for the README, drawn offscreen (no display
# needed): docs/screenshots/*.png. Run from the repository after building the default preset.
set -e
GAME=${GAME:-build/default/app/rotorhawk}
OUT=${OUT:-docs/screenshots}
QUALITY=${QUALITY:-high}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
mkdir -p "$OUT"
export SDL_VIDEODRIVER=offscreen
shot() {  # name, then the game's arguments
  name=$1
  shift
  "$GAME" --screen 800x450 --quality "$QUALITY" --data-dir "$DATA" --screenshot "$OUT/$name.png" "$@" >/dev/null 2>&1
  echo "$OUT/$name.png"
}
shot menu-profile --scene MainMenu --frames 40
# A player who has made a profile lands on the main panel.
"$GAME" --data-dir "$DATA" --saved --put-int Profile=1 --put-text Name=Ace --put-text AGE=30 >/dev/null
shot menu --scene MainMenu --frames 40
for level in 1 2 3 4 5; do
  shot "level$level" --scene Gameplay --set LevelSelection.LevelNo=$((level - 1)) --frames 140
done
